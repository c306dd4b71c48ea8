#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>
#include <deque>
#include <functional>

#include "app/RemoteProtocol.h"

namespace tovix {

// The running launcher's end of the requests other invocations send: one
// object on the user's session bus under the launcher's name. A request is
// judged when it arrives (RefuseRemoteCall: the caller's user as the bus
// tells it, the launcher's state, the text), answered at once, and carried
// out afterwards from the event loop, so a caller never waits on what the
// request opens (a message box, the search window). Command texts run one
// after another in the order they came; the hot keys' requests are carried
// out as they come, as key presses are.
class RemoteService final : public QObject, protected QDBusContext {
    Q_OBJECT
    // RemoteBus::kInterface (moc takes a literal only).
    Q_CLASSINFO("D-Bus Interface", "io.github.tovixlanch.TovixLanch.Remote")

  public:
    // What the service asks of the program.
    struct Launcher {
        std::function<bool()> takesRequests;
        std::function<bool()> modalWindowUp;
        std::function<void(RemoteRequest, const QString&)> carryOut;
    };

    // ownUid: the user whose calls are taken.
    RemoteService(QDBusConnection bus, unsigned ownUid, Launcher launcher);
    // Gives the name up.
    ~RemoteService() override;
    RemoteService(const RemoteService&) = delete;
    RemoteService& operator=(const RemoteService&) = delete;

    // Puts the object on the bus and takes the name, without queueing for
    // it. False when there is no bus, or the object or the name cannot be
    // had (another process owns the name); problem() says which. Nothing is
    // left registered then.
    bool start();
    // Gives the name and the object up; requests find no launcher then.
    void stop();
    const QString& problem() const { return problem_; }

  public Q_SLOTS:
    Q_SCRIPTABLE void ShowHide();
    Q_SCRIPTABLE void SwitchType();
    Q_SCRIPTABLE void ToggleCommandInput();
    Q_SCRIPTABLE void RunCommand(const QString& text);
    Q_SCRIPTABLE void Show();

  private:
    struct Pending {
        RemoteRequest request;
        QString text;
    };
    // Judges the request of the call being answered; when it is taken,
    // carries it out from the event loop.
    void take(RemoteRequest request, const QString& text = QString());
    void runPendingTexts();

    QDBusConnection bus_;
    unsigned ownUid_;
    Launcher launcher_;
    bool objectRegistered_ = false;
    bool nameOwned_ = false;
    QString problem_;
    std::deque<Pending> texts_;
    bool runningTexts_ = false;
};

}  // namespace tovix
