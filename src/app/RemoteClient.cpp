/*
 * Sends one request to a running launcher over the session bus and waits for the answer. The path
 * is linear: find the bus address, open a connection, make one blocking call, then sort a failure
 * from the specific kinds to the general one. The caller gets success with an empty text, or
 * failure with a sentence that can be printed.
 */
#include "app/RemoteClient.h"

#include <gio/gio.h>

#include <memory>

#include "platform/linux/GioHandles.h"
#include "platform/linux/SessionBusAddress.h"

namespace tovix {

namespace {

RemoteOutcome problem(const QString& text) {
    return RemoteOutcome{false, text};
}

QString messageOf(const GError* error) {
    return error ? QString::fromUtf8(error->message) : QString();
}

}  // namespace

RemoteOutcome SendRemoteRequest(RemoteRequest request, const QString& text,
                                int timeoutMilliseconds) {
    // Only the bus the launcher takes requests on (SessionBusAddress), never
    // one that GIO's autolaunch would start.
    const std::optional<QByteArray> address = SessionBusAddress();
    if (!address) {
        return problem(QStringLiteral("cannot reach the session bus: ") +
                       QLatin1String(kNoSessionBusReason));
    }
    GError* rawError = nullptr;
    // This opens a connection of its own, not GIO's shared one. The message bus flag makes GIO
    // register with the bus, which routes no calls for a client that has not done so.
    const GObjectPtr<GDBusConnection> bus(g_dbus_connection_new_for_address_sync(
        address->constData(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &rawError));
    GErrorPtr error(rawError);
    if (!bus) {
        const QString reason = messageOf(error.get());
        return problem(QStringLiteral("cannot reach the session bus") +
                       (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason));
    }
    // Null stands for no arguments. The variant for Run copies the UTF-8 bytes, so the temporary
    // may go, and its floating reference is taken over by the call below.
    GVariant* parameters = nullptr;
    if (request == RemoteRequest::Run) {
        parameters = g_variant_new("(s)", text.toUtf8().constData());
    }
    // No bus activation: a request never starts a launcher.
    rawError = nullptr;
    const GVariantPtr reply(g_dbus_connection_call_sync(
        bus.get(), RemoteBus::kService, RemoteBus::kPath, RemoteBus::kInterface,
        RemoteMethod(request), parameters, nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START,
        timeoutMilliseconds, nullptr, &rawError));
    error.reset(rawError);
    if (reply) {
        return RemoteOutcome{true, QString()};
    }
    if (g_error_matches(error.get(), G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
        g_error_matches(error.get(), G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER)) {
        return problem(QStringLiteral("no launcher is running (nothing owns ") +
                       QLatin1String(RemoteBus::kService) + QStringLiteral(" on the session bus)"));
    }
    // No answer does not prove that the request was not carried out.
    if (g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_TIMED_OUT) ||
        g_error_matches(error.get(), G_DBUS_ERROR, G_DBUS_ERROR_NO_REPLY) ||
        g_error_matches(error.get(), G_DBUS_ERROR, G_DBUS_ERROR_TIMEOUT) ||
        g_error_matches(error.get(), G_DBUS_ERROR, G_DBUS_ERROR_TIMED_OUT)) {
        return problem(QStringLiteral("the launcher did not answer"));
    }
    // The error's name on the bus, and its message without GIO's prefix.
    const GCharPtr remoteName(error ? g_dbus_error_get_remote_error(error.get()) : nullptr);
    const QString name = remoteName ? QString::fromUtf8(remoteName.get()) : QString();
    // The name has to be read before this, as stripping cuts it from the message:
    // "GDBus.Error:a.b.C: text" becomes "text".
    if (error) {
        g_dbus_error_strip_remote_error(error.get());
    }
    const QString message = messageOf(error.get());
    // The launcher's own refusals say what they are; others carry the
    // bus's name for the error too.
    if (name.isEmpty() ||
        name.startsWith(QLatin1String(RemoteBus::kService) + QStringLiteral(".Error."))) {
        return problem(message);
    }
    // RefuseRemoteCall's InvalidArgs refusals end here too, with "
    // (org.freedesktop.DBus.Error.InvalidArgs)" after their message.
    return problem(message + QStringLiteral(" (") + name + u')');
}

}  // namespace tovix
