/*
 * Finds out whether Qt's accessibility bridge could get a session bus only by having libdbus start
 * a new one, and in that case creates the bridge while an unreachable address stands in the
 * environment. AvoidAccessibilityAutolaunch takes the X connection from Qt, ReadSessionBusClues
 * turns the environment, the runtime folder and an X selection into flags, and
 * OnlyANewAutolaunchGivesASessionBus judges them. The environment is what passes the address to
 * Qt, so the variable has to be set, read by the bridge and removed in that order.
 */
#include "platform/linux/AccessibilityBus.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QAccessible>
#include <QFile>
#include <QGuiApplication>

#include "platform/linux/XcbReply.h"

namespace tovix {

namespace {

const char kAccessibilityAddress[] = "AT_SPI_BUS_ADDRESS";

// An address of a kind libdbus does not know: connecting fails at once,
// without a fork or a file opened.
const char kUnreachableAddress[] = "unreachable:";

// The first file that yields a non-empty first line wins; one that is missing, unreadable or blank
// there lets the next be tried.
QByteArray MachineId() {
    for (const char* path : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray id = file.readLine().trimmed();
            if (!id.isEmpty()) {
                return id;
            }
        }
    }
    return QByteArray();
}

QByteArray UserName() {
    const passwd* user = ::getpwuid(::getuid());
    return user != nullptr && user->pw_name != nullptr ? QByteArray(user->pw_name) : QByteArray();
}

// Anything but a socket of this user, such as a missing path or another user's socket, counts as
// no bus.
bool IsOwnSocket(const QByteArray& path) {
    struct stat status {};
    return ::stat(path.constData(), &status) == 0 && S_ISSOCK(status.st_mode) &&
           status.st_uid == ::getuid();
}

bool SelectionOwned(xcb_connection_t* connection, const QByteArray& name) {
    // Only an atom that exists can name an owned selection, and asking for
    // it this way creates none.
    const auto atom = xcbReply(
        xcb_intern_atom_reply, connection,
        xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.constData()));
    // No atom means the X server knows no such name, so nobody can own the selection; a missing
    // reply is treated the same way.
    if (!atom || atom->atom == XCB_ATOM_NONE) {
        return false;
    }
    const auto owner = xcbReply(xcb_get_selection_owner_reply, connection,
                                xcb_get_selection_owner(connection, atom->atom));
    return owner && owner->owner != XCB_WINDOW_NONE;
}

}  // namespace

bool OnlyANewAutolaunchGivesASessionBus(const SessionBusClues& clues) {
    return !clues.sessionAddressSet && !clues.accessibilityAddressSet && !clues.userBusSocket &&
           !clues.autolaunchedBus;
}

QByteArray AutolaunchSelectionName(const QByteArray& userName, const QByteArray& machineId) {
    return "_DBUS_SESSION_BUS_SELECTION_" + userName + '_' + machineId;
}

QByteArray AutolaunchSelectionOfThisUser() {
    const QByteArray user = UserName();
    const QByteArray machine = MachineId();
    return user.isEmpty() || machine.isEmpty() ? QByteArray()
                                               : AutolaunchSelectionName(user, machine);
}

SessionBusClues ReadSessionBusClues(xcb_connection_t* connection) {
    SessionBusClues clues;
    // A variable that is set but empty counts as unset here.
    clues.sessionAddressSet = !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
    clues.accessibilityAddressSet = !qEnvironmentVariableIsEmpty(kAccessibilityAddress);
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    clues.userBusSocket = !runtime.isEmpty() && IsOwnSocket(runtime + "/bus");
    // Without a usable connection the flag stays false, which reads as no autolaunched bus.
    if (connection != nullptr && xcb_connection_has_error(connection) == 0) {
        const QByteArray selection = AutolaunchSelectionOfThisUser();
        clues.autolaunchedBus = !selection.isEmpty() && SelectionOwned(connection, selection);
    }
    return clues;
}

void AvoidAccessibilityAutolaunch() {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr) {
        return;
    }
    if (!OnlyANewAutolaunchGivesASessionBus(ReadSessionBusClues(x11->connection()))) {
        return;
    }
    qputenv(kAccessibilityAddress, kUnreachableAddress);
    // The first question about accessibility makes the bridge, which reads
    // the variable then and only then.
    QAccessible::isActive();
    // Removing it loses no earlier setting: the clues have shown that the variable was unset or
    // empty before.
    qunsetenv(kAccessibilityAddress);
}

}  // namespace tovix
