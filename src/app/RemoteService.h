#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <deque>
#include <functional>

#include "app/RemoteCallRule.h"
#include "app/RemoteProtocol.h"

namespace tovix {

// The running launcher's end of the requests other invocations send: one
// object on the user's session bus under the launcher's name. A request is
// judged when it arrives (RefuseRemoteCall: the caller's user as the bus
// tells it, the launcher's state, the text); a refusal is answered at once.
// A request taken is carried out from the event loop, and answered then,
// just before it is carried out, so a caller never waits on what its
// request opens (a message box, the search window), and the answer that it
// was taken is only ever given to a request that runs: it is judged once
// more at that moment, and what changed meanwhile (the closing began, a
// modal window came up) refuses it then. Command texts run one after
// another in the order they came, a text that waits for an earlier one
// being answered when its turn comes; the hot keys' requests are carried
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
    // Requests taken and not carried out yet, and those already on their
    // way to the name, are refused (the launcher is closing): nothing is
    // carried out after this.
    void stop();
    const QString& problem() const { return problem_; }

  public Q_SLOTS:
    Q_SCRIPTABLE void ShowHide();
    Q_SCRIPTABLE void SwitchType();
    Q_SCRIPTABLE void ToggleCommandInput();
    Q_SCRIPTABLE void RunCommand(const QString& text);

  private:
    // A request taken on arrival, waiting to be carried out and answered.
    struct Pending {
        // As judged on arrival: the request, its text, the caller's user.
        RemoteCall call;
        // The call, to be answered.
        QDBusMessage message;
        // Since the call arrived.
        QElapsedTimer waiting;
    };
    // Judges the request of the call being delivered: a refusal is answered
    // at once, a request taken waits for the event loop.
    void take(RemoteRequest request, const QString& text = QString());
    // The first hot key's request that waits.
    void runPendingKey();
    void runPendingTexts();
    // Judges the request again, as things stand now, and answers: the
    // refusal, or that it is taken, and then carries it out at once.
    void answerAndCarryOut(const Pending& pending);
    // Refuses every request that waits (the launcher is closing).
    void refuseWaiting();

    QDBusConnection bus_;
    unsigned ownUid_;
    Launcher launcher_;
    // Since stop(): every request is refused as the closing's.
    bool stopped_ = false;
    bool objectRegistered_ = false;
    bool nameOwned_ = false;
    QString problem_;
    std::deque<Pending> keys_;
    std::deque<Pending> texts_;
    bool runningTexts_ = false;
};

}  // namespace tovix
