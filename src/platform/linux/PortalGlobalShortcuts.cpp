/*
 * Binds global shortcuts through the desktop portal over D-Bus, one request at a time. bind keeps
 * the shortcuts and the callback, then startRequest sends CreateSession and, once onResponse has
 * the session's path, BindShortcuts; with a session already open only the second is sent. step_
 * and pendingPath_ describe the request under way and are reset together by forgetRequest, while
 * session_ outlives it and decides which Activated signals count. finish hands the outcome of a
 * request to the callback.
 */
#include "platform/linux/PortalGlobalShortcuts.h"

#include <unistd.h>

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace tovix::portal {

// One shortcut as the portal carries it: its id and a{sv} of properties.
struct ShortcutEntry {
    QString id;
    // Sent with a description and perhaps a preferred_trigger; in the answer the
    // trigger_description is read from it.
    QVariantMap properties;
};

}  // namespace tovix::portal

// The macro specialises a Qt template and has to stand outside the namespaces, which is why portal
// is closed and opened again around it.
Q_DECLARE_METATYPE(tovix::portal::ShortcutEntry)

namespace tovix::portal {

// The order of the fields fixes the D-Bus type (sa{sv}), so it must stay the same here and in the
// reading operator. Both live in the namespace of ShortcutEntry, where Qt's templates find them by
// argument type.
QDBusArgument& operator<<(QDBusArgument& argument, const ShortcutEntry& entry) {
    argument.beginStructure();
    argument << entry.id << entry.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ShortcutEntry& entry) {
    argument.beginStructure();
    argument >> entry.id >> entry.properties;
    argument.endStructure();
    return argument;
}

}  // namespace tovix::portal

namespace tovix {
namespace {

using portal::ShortcutEntry;

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kObjectPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString kSessionInterface = QStringLiteral("org.freedesktop.portal.Session");

// The Response codes of a Request.
constexpr uint kResponseSuccess = 0;
constexpr uint kResponseCancelled = 1;

void registerTypes() {
    // A local static is initialised once, so further objects do not register the types again.
    static const bool registered = [] {
        // The slots are connected by their signatures' type names, which
        // must be known before the first connection.
        qRegisterMetaType<QDBusObjectPath>();
        qRegisterMetaType<QDBusMessage>();
        qDBusRegisterMetaType<ShortcutEntry>();
        qDBusRegisterMetaType<QList<ShortcutEntry>>();
        return true;
    }();
    (void)registered;
}

}  // namespace

PortalGlobalShortcuts::PortalGlobalShortcuts(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {
    registerTypes();
    // The signal comes from the portal's common object and not from the session's own path, so
    // onActivated has to compare the session itself.
    bus_.connect(kService, kObjectPath, kInterface, QStringLiteral("Activated"), this,
                 SLOT(onActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
}

PortalGlobalShortcuts::~PortalGlobalShortcuts() {
    close();
}

QString PortalGlobalShortcuts::nextToken() {
    // The counter goes up with each call, so a request and the session it asks for get different
    // tokens: process 4242 starts with tovixlanch_4242_1 and tovixlanch_4242_2.
    return QStringLiteral("tovixlanch_%1_%2").arg(::getpid()).arg(++tokens_);
}

// The path the portal gives a request of this connection with the token:
// the connection's unique name without its colon, dots as underscores.
QString PortalGlobalShortcuts::requestPath(const QString& token) const {
    // A connection named :1.42 becomes 1_42, which gives
    // /org/freedesktop/portal/desktop/request/1_42/ followed by the token.
    QString sender = bus_.baseService().mid(1);
    sender.replace(u'.', u'_');
    return kObjectPath + QStringLiteral("/request/") + sender + u'/' + token;
}

void PortalGlobalShortcuts::bind(const std::vector<Shortcut>& shortcuts, BindDone done) {
    // The new callback is called directly and not stored, so the one belonging to the bind under
    // way stays in place.
    if (step_ != Step::None) {
        done(false, {}, QStringLiteral("a bind is under way already"));
        return;
    }
    if (!bus_.isConnected()) {
        done(false, {}, QStringLiteral("no session bus"));
        return;
    }
    // Kept in members because sendBind may run only after the portal has answered CreateSession.
    shortcuts_ = shortcuts;
    done_ = std::move(done);
    if (hasSession()) {
        sendBind();
        return;
    }
    // The same token must go into the options and to startRequest, which works out from it the
    // path to listen on.
    const QString token = nextToken();
    QVariantMap options;
    options.insert(QStringLiteral("handle_token"), token);
    options.insert(QStringLiteral("session_handle_token"), nextToken());
    startRequest(Step::CreatingSession, QStringLiteral("CreateSession"), {options}, token);
}

void PortalGlobalShortcuts::sendBind() {
    QList<ShortcutEntry> entries;
    for (const Shortcut& shortcut : shortcuts_) {
        ShortcutEntry entry;
        entry.id = shortcut.id;
        entry.properties.insert(QStringLiteral("description"), shortcut.description);
        if (!shortcut.preferredTrigger.isEmpty()) {
            entry.properties.insert(QStringLiteral("preferred_trigger"), shortcut.preferredTrigger);
        }
        entries.push_back(entry);
    }
    // A fresh token gives this request its own path, so its answer cannot be mistaken for that of
    // CreateSession.
    const QString token = nextToken();
    QVariantMap options;
    options.insert(QStringLiteral("handle_token"), token);
    startRequest(Step::Binding, QStringLiteral("BindShortcuts"),
                 {QVariant::fromValue(QDBusObjectPath(session_)), QVariant::fromValue(entries),
                  QString(), options},
                 token);
}

bool PortalGlobalShortcuts::startRequest(Step step, const QString& method,
                                         const QList<QVariant>& arguments, const QString& token) {
    step_ = step;
    // Listening before the call: the answer may come before the reply.
    pendingPath_ = requestPath(token);
    bus_.connect(kService, pendingPath_, kRequestInterface, QStringLiteral("Response"), this,
                 SLOT(onResponse(uint, QVariantMap, QDBusMessage)));
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kObjectPath, kInterface, method);
    call.setArguments(arguments);
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    // The reply may be handled after the Response, when pendingPath_ is already empty or belongs
    // to the next request. The copy lets the handler recognise that.
    const QString expected = pendingPath_;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, method, expected] {
        watcher->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
        if (reply.isError()) {
            finish(false, {},
                   QStringLiteral("the portal's ") + method + QStringLiteral(" failed: ") +
                       reply.error().message());
            return;
        }
        // An older portal names the request differently.
        const QString path = reply.value().path();
        // Moves the listening to the path the portal returned, but only while this request is
        // still the pending one; otherwise the next request would lose its path.
        if (pendingPath_ == expected && path != expected) {
            bus_.disconnect(kService, pendingPath_, kRequestInterface, QStringLiteral("Response"),
                            this, SLOT(onResponse(uint, QVariantMap, QDBusMessage)));
            pendingPath_ = path;
            bus_.connect(kService, pendingPath_, kRequestInterface, QStringLiteral("Response"),
                         this, SLOT(onResponse(uint, QVariantMap, QDBusMessage)));
        }
    });
    return true;
}

void PortalGlobalShortcuts::onResponse(uint response, const QVariantMap& results,
                                       const QDBusMessage& message) {
    // Drops answers that belong to no request or to an earlier one.
    if (step_ == Step::None || message.path() != pendingPath_) {
        return;
    }
    // Copied first because forgetRequest sets step_ back to None. The request is forgotten before
    // anything else happens, so that sendBind can start the next one from here.
    const Step step = step_;
    forgetRequest();
    if (response != kResponseSuccess) {
        finish(false, {},
               response == kResponseCancelled
                   ? QStringLiteral("the request was cancelled")
                   : QStringLiteral("the portal refused the request (response %1)").arg(response));
        return;
    }
    if (step == Step::CreatingSession) {
        const QVariant handle = results.value(QStringLiteral("session_handle"));
        // The handle is accepted as an object path or as a string. A missing one gives an empty
        // text and ends the bind as a failure.
        session_ = handle.canConvert<QDBusObjectPath>() && handle.userType() != QMetaType::QString
                       ? handle.value<QDBusObjectPath>().path()
                       : handle.toString();
        if (session_.isEmpty()) {
            finish(false, {}, QStringLiteral("the portal made no session"));
            return;
        }
        bus_.connect(kService, session_, kSessionInterface, QStringLiteral("Closed"), this,
                     SLOT(onSessionClosed(QVariantMap, QDBusMessage)));
        sendBind();
        return;
    }
    std::vector<Bound> bound;
    // A missing list reads as empty and the bind still succeeds, so a caller learns which
    // shortcuts were bound from the entries, not from ok alone.
    const QList<ShortcutEntry> entries =
        qdbus_cast<QList<ShortcutEntry>>(results.value(QStringLiteral("shortcuts")));
    for (const ShortcutEntry& entry : entries) {
        bound.push_back(
            {entry.id, entry.properties.value(QStringLiteral("trigger_description")).toString()});
    }
    finish(true, bound, QString());
}

void PortalGlobalShortcuts::onActivated(const QDBusObjectPath& session, const QString& id,
                                        qulonglong, const QVariantMap&) {
    // With no session, or another one's path, the signal is dropped; this also covers an Activated
    // that was still on its way when close ran.
    if (hasSession() && session.path() == session_) {
        Q_EMIT activated(id);
    }
}

void PortalGlobalShortcuts::onSessionClosed(const QVariantMap&, const QDBusMessage& message) {
    if (message.path() == session_) {
        // The path is needed to disconnect, so it is cleared afterwards. With session_ empty, the
        // next bind makes a new session.
        bus_.disconnect(kService, session_, kSessionInterface, QStringLiteral("Closed"), this,
                        SLOT(onSessionClosed(QVariantMap, QDBusMessage)));
        session_.clear();
    }
}

// Stops listening for Closed before asking for the end, and does not wait for the reply. Since
// session_ is cleared, a second call, such as the destructor's after an explicit close, does
// nothing.
void PortalGlobalShortcuts::close() {
    if (!hasSession()) {
        return;
    }
    bus_.disconnect(kService, session_, kSessionInterface, QStringLiteral("Closed"), this,
                    SLOT(onSessionClosed(QVariantMap, QDBusMessage)));
    bus_.asyncCall(QDBusMessage::createMethodCall(kService, session_, kSessionInterface,
                                                  QStringLiteral("Close")));
    session_.clear();
}

void PortalGlobalShortcuts::forgetRequest() {
    // Must run while pendingPath_ still holds the path that was connected.
    bus_.disconnect(kService, pendingPath_, kRequestInterface, QStringLiteral("Response"), this,
                    SLOT(onResponse(uint, QVariantMap, QDBusMessage)));
    pendingPath_.clear();
    step_ = Step::None;
}

void PortalGlobalShortcuts::finish(bool ok, const std::vector<Bound>& bound,
                                   const QString& problem) {
    // True when the method call itself failed; coming from onResponse, the request is already
    // forgotten.
    if (step_ != Step::None) {
        forgetRequest();
    }
    // Moved out before the call, so the callback may start another bind, which stores its own
    // done_, without replacing the function that is running. The reset is needed because a
    // moved-from std::function has no specified content.
    BindDone done = std::move(done_);
    done_ = nullptr;
    if (done) {
        done(ok, bound, problem);
    }
}

}  // namespace tovix
