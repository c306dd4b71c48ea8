#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <vector>

namespace tovix {

// A client of the desktop portal's GlobalShortcuts interface
// (org.freedesktop.portal.GlobalShortcuts on org.freedesktop.portal.Desktop):
// the program makes a session, binds its shortcuts in it, and the portal
// tells it (Activated) when the user presses one, whichever window has the
// focus. The session lasts while this object and its bus connection do;
// the portal's backend remembers the keys the user gave. Everything is
// asynchronous: each answer comes from the event loop.
class PortalGlobalShortcuts final : public QObject {
    Q_OBJECT

  public:
    struct Shortcut {
        QString id;
        QString description;
        QString preferredTrigger;  // "CTRL+ALT+a", as the portal names keys
    };
    struct Bound {
        QString id;
        QString trigger;  // the portal's words for the key it gave (may be empty)
    };
    // ok false: problem says why (no portal, the portal refused, the user
    // cancelled, the session ended).
    using BindDone =
        std::function<void(bool ok, const std::vector<Bound>& bound, const QString& problem)>;

    explicit PortalGlobalShortcuts(QDBusConnection bus, QObject* parent = nullptr);
    // Closes the session.
    ~PortalGlobalShortcuts() override;

    // Binds the shortcuts in the session, making the session first when
    // there is none; done is called once, from the event loop. A bind while
    // another is under way fails at once.
    void bind(const std::vector<Shortcut>& shortcuts, BindDone done);
    // Closes the session (nothing when there is none); no Activated comes
    // after it.
    void close();
    bool hasSession() const { return !session_.isEmpty(); }

  Q_SIGNALS:
    // The user pressed the key of the shortcut id.
    void activated(const QString& id);

  private Q_SLOTS:
    void onResponse(uint response, const QVariantMap& results, const QDBusMessage& message);
    void onActivated(const QDBusObjectPath& session, const QString& id, qulonglong timestamp,
                     const QVariantMap& options);
    void onSessionClosed(const QVariantMap& details, const QDBusMessage& message);

  private:
    enum class Step { None, CreatingSession, Binding };

    QString nextToken();
    QString requestPath(const QString& token) const;
    // Calls a portal method that answers through a Request object's
    // Response; false (with problem) when the call itself fails.
    bool startRequest(Step step, const QString& method, const QList<QVariant>& arguments,
                      const QString& token);
    void sendBind();
    void finish(bool ok, const std::vector<Bound>& bound, const QString& problem);
    void forgetRequest();

    QDBusConnection bus_;
    QString session_;
    Step step_ = Step::None;
    QString pendingPath_;
    std::vector<Shortcut> shortcuts_;
    BindDone done_;
    unsigned tokens_ = 0;
};

}  // namespace tovix
