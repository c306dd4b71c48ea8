/*
 * Works out the address of the user's session bus and keeps one named Qt connection to it. An
 * address in the environment wins without being examined; otherwise a socket in the runtime folder
 * is used after its type and owner are checked. SessionBusConnection() asks for the address when
 * no live connection has its name yet.
 */
#include "platform/linux/SessionBusAddress.h"

#include <gio/gio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "platform/linux/GioHandles.h"
#include "platform/linux/RuntimeFolder.h"

namespace tovix {

std::optional<QByteArray> SessionBusAddress(const QByteArray& environmentAddress,
                                            const QString& runtimeFolder, uid_t user) {
    if (!environmentAddress.isEmpty()) {
        return environmentAddress;
    }
    const QString folder = PrivateRuntimeFolder(runtimeFolder, user);
    if (folder.isEmpty()) {
        return std::nullopt;
    }
    const QByteArray socket = QFile::encodeName(folder) + "/bus";
    struct stat status;
    if (::lstat(socket.constData(), &status) != 0 || !S_ISSOCK(status.st_mode) ||
        status.st_uid != user) {
        return std::nullopt;
    }
    // The path as a value of a D-Bus address (a blank, a comma or a
    // non-ASCII byte is escaped).
    const GCharPtr escaped(g_dbus_address_escape_value(socket.constData()));
    // The folder "/run/user/1000" gives "unix:path=/run/user/1000/bus".
    return QByteArray("unix:path=") + escaped.get();
}

std::optional<QByteArray> SessionBusAddress() {
    const QByteArray named = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (!named.isEmpty()) {
        return named;
    }
    const QString runtime = PrivateRuntimeFolder();
    // The empty first argument steers the other form to its socket branch, as the environment was
    // already found empty.
    return runtime.isEmpty() ? std::nullopt : SessionBusAddress(QByteArray(), runtime, ::getuid());
}

QDBusConnection SessionBusConnection() {
    const QString name = QLatin1String(kSessionBusConnectionName);
    if (const QDBusConnection made(name); made.isConnected()) {
        return made;
    }
    const std::optional<QByteArray> address = SessionBusAddress();
    if (!address) {
        // Naming a connection that was never made gives an unconnected object and registers
        // nothing, so a later call looks for the bus again.
        return QDBusConnection(name);
    }
    return QDBusConnection::connectToBus(QString::fromUtf8(*address), name);
}

}  // namespace tovix
