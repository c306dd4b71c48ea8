#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QDBusConnection>
#include <optional>

namespace tovix {

// Why SessionBusAddress found no bus, for a message.
inline constexpr const char kNoSessionBusReason[] =
    "DBUS_SESSION_BUS_ADDRESS is not set and there is no user bus in $XDG_RUNTIME_DIR";

// Where the user's session bus is, found without ever starting one. Both
// ends of the requests to the launcher (the launcher taking them, another
// invocation sending one) connect there, and only there:
// - the address the environment names (environmentAddress, from
//   DBUS_SESSION_BUS_ADDRESS), as it stands;
// - else the user bus, the socket "bus" in the user's runtime folder, when
//   the folder is absolute and private (PrivateRuntimeFolder) and the
//   socket itself (not a link to one) is the user's;
// - else nothing. libdbus and GIO would then autolaunch: start dbus-launch,
//   which starts a bus of its own for the display, one that no launcher
//   listens on and that outlives the request.
std::optional<QByteArray> SessionBusAddress(const QByteArray& environmentAddress,
                                            const QString& runtimeFolder, uid_t user);
// The same for this process: its environment, $XDG_RUNTIME_DIR and its real
// user.
std::optional<QByteArray> SessionBusAddress();

// The launcher's one Qt D-Bus connection to that bus (by the name
// kSessionBusConnectionName, made at the first call): every service and
// call of the running launcher goes through it, none through
// QDBusConnection::sessionBus(), which would autolaunch. A connection that
// is not connected when there is no bus.
inline constexpr char kSessionBusConnectionName[] = "tovixlanch-session";
QDBusConnection SessionBusConnection();

}  // namespace tovix
