#include "app/RemoteClient.h"

#include <QDBusError>
#include <QDBusMessage>

namespace tovix {

namespace {

RemoteOutcome problem(const QString& text) {
    return RemoteOutcome{false, text};
}

}  // namespace

RemoteOutcome SendRemoteRequest(QDBusConnection bus, RemoteRequest request, const QString& text,
                                int timeoutMilliseconds) {
    if (!bus.isConnected()) {
        const QString reason = bus.lastError().message();
        return problem(QStringLiteral("cannot reach the session bus") +
                       (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason));
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(RemoteBus::kService), QString::fromLatin1(RemoteBus::kPath),
        QString::fromLatin1(RemoteBus::kInterface), QString::fromLatin1(RemoteMethod(request)));
    // No bus activation: a request never starts a launcher.
    call.setAutoStartService(false);
    if (request == RemoteRequest::Run) {
        call << text;
    }
    const QDBusMessage reply = bus.call(call, QDBus::Block, timeoutMilliseconds);
    if (reply.type() == QDBusMessage::ReplyMessage) {
        return RemoteOutcome{true, QString()};
    }
    const QDBusError error(reply);
    if (error.type() == QDBusError::ServiceUnknown ||
        error.name() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")) {
        return problem(QStringLiteral("no launcher is running (nothing owns ") +
                       QLatin1String(RemoteBus::kService) + QStringLiteral(" on the session bus)"));
    }
    if (error.type() == QDBusError::NoReply || error.type() == QDBusError::Timeout ||
        error.type() == QDBusError::TimedOut) {
        return problem(QStringLiteral("the launcher did not answer"));
    }
    // The launcher's own refusals say what they are; others carry the
    // bus's name for the error too.
    if (error.name().startsWith(QLatin1String(RemoteBus::kService) + QStringLiteral(".Error."))) {
        return problem(error.message());
    }
    return problem(error.message() + QStringLiteral(" (") + error.name() + u')');
}

RemoteOutcome SendRemoteRequest(RemoteRequest request, const QString& text) {
    return SendRemoteRequest(QDBusConnection::sessionBus(), request, text);
}

}  // namespace tovix
