/*
 * Holds a private GIO connection to the session bus and makes blocking method calls on it. The
 * constructor either connects or leaves bus_ null with the reason in problem_. Both name queries
 * go through call() to the bus's own service, so they share its error handling, and a failed query
 * reads as "no". problem_ keeps the latest failure; a later success doesn't clear it.
 */
#include "platform/linux/SessionBusCalls.h"

#include <optional>

#include "platform/linux/SessionBusAddress.h"

namespace tovix {

SessionBusCalls::SessionBusCalls() {
    const std::optional<QByteArray> address = SessionBusAddress();
    if (!address) {
        problem_ =
            QStringLiteral("cannot reach the session bus: ") + QLatin1String(kNoSessionBusReason);
        return;
    }
    GError* error = nullptr;
    // The message-bus flag makes GIO say Hello to the bus and get a unique name, without which the
    // bus would not route calls.
    bus_.reset(g_dbus_connection_new_for_address_sync(
        address->constData(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error));
    if (!bus_) {
        problem_ = QStringLiteral("cannot reach the session bus: ") +
                   QString::fromUtf8(error ? error->message : "no reason given");
    }
    // Takes the error over only after its text has been copied into problem_; null after a
    // success.
    GErrorPtr owned(error);
}

bool SessionBusCalls::serviceOwned(const char* name) {
    const GVariantPtr reply =
        call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
             "NameHasOwner", g_variant_new("(s)", name), G_VARIANT_TYPE("(b)"), false);
    // GLib writes a gboolean, which is wider than a C++ bool, so the target must have that type.
    gboolean owned = FALSE;
    if (reply) {
        g_variant_get(reply.get(), "(b)", &owned);
    }
    return owned;
}

bool SessionBusCalls::serviceAvailable(const char* name) {
    if (serviceOwned(name)) {
        return true;
    }
    const GVariantPtr reply =
        call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
             "ListActivatableNames", nullptr, G_VARIANT_TYPE("(as)"), false);
    if (!reply) {
        return false;
    }
    GVariantIter* names = nullptr;
    g_variant_get(reply.get(), "(as)", &names);
    bool found = false;
    const gchar* each = nullptr;
    // "&s" lends a pointer into the reply, so the strings aren't freed here; the iterator is,
    // after the loop.
    while (!found && g_variant_iter_next(names, "&s", &each)) {
        found = g_strcmp0(each, name) == 0;
    }
    g_variant_iter_free(names);
    return found;
}

GVariantPtr SessionBusCalls::call(const char* service, const char* path, const char* interface,
                                  const char* method, GVariant* parameters,
                                  const GVariantType* replyType, bool startService,
                                  int timeoutMilliseconds) {
    if (!bus_) {
        if (parameters != nullptr) {
            // A call would consume the floating tuple. With no bus it is sunk and released here,
            // so callers hand it over in either case.
            g_variant_unref(g_variant_ref_sink(parameters));
        }
        return nullptr;
    }
    GError* error = nullptr;
    GVariantPtr reply(g_dbus_connection_call_sync(
        bus_.get(), service, path, interface, method, parameters, replyType,
        startService ? G_DBUS_CALL_FLAGS_NONE : G_DBUS_CALL_FLAGS_NO_AUTO_START,
        timeoutMilliseconds, nullptr, &error));
    GErrorPtr owned(error);
    if (!reply) {
        if (error != nullptr) {
            // Removes GDBus's "GDBus.Error:<name>: " prefix, leaving the service's own words.
            // owned holds the same error, which stays valid until the return.
            g_dbus_error_strip_remote_error(error);
        }
        problem_ = QString::fromLatin1(service) + u' ' + QString::fromLatin1(method) +
                   QStringLiteral(": ") + QString::fromUtf8(error ? error->message : "no reply");
    }
    return reply;
}

}  // namespace tovix
