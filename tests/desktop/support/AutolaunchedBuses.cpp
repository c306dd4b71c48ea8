/*
 * Starts a session bus through dbus-launch on the test's display, tells whether one runs, and ends
 * it again. The constructor reads the bus's address and process id from the launcher's shell
 * output. Whether a bus runs is judged separately, by the owner of an X selection, and the
 * launcher processes are found through /proc. The destructor signals both processes, then polls
 * those same two checks until neither finds anything.
 */
#include "AutolaunchedBuses.h"

#include <signal.h>
#include <xcb/xcb.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include "WaitUntil.h"
#include "X11TestClient.h"
#include "platform/linux/AccessibilityBus.h"
#include "platform/linux/XcbReply.h"

namespace tovix {

namespace {

// connectedProcesses opens its connection under this name and the destructor closes it by the same
// name.
const char kConnectionName[] = "tovix-test-autolaunched-bus";

// The machine id in the selection's name.
QByteArray MachineIdOfSelection() {
    const QByteArray selection = AutolaunchSelectionOfThisUser();
    // Cut at the last underscore, since a user name may hold some: "..._SELECTION_a_b_12ef" gives
    // "12ef".
    return selection.mid(selection.lastIndexOf('_') + 1);
}

}  // namespace

std::optional<QString> MachineDbusLaunch() {
    const QString path = QStringLiteral("/usr/bin/dbus-launch");
    return QFileInfo(path).isExecutable() ? std::optional<QString>(path) : std::nullopt;
}

bool AutolaunchedBusRuns(X11TestClient& x) {
    const QByteArray name = AutolaunchSelectionOfThisUser();
    xcb_connection_t* c = x.connection();
    if (name.isEmpty() || c == nullptr) {
        return false;
    }
    // The 1 asks for an existing atom only, so looking does not create the name; no atom means no
    // owner either.
    const auto atom =
        xcbReply(xcb_intern_atom_reply, c,
                 xcb_intern_atom(c, 1, static_cast<std::uint16_t>(name.size()), name.constData()));
    if (!atom || atom->atom == XCB_ATOM_NONE) {
        return false;
    }
    const auto owner =
        xcbReply(xcb_get_selection_owner_reply, c, xcb_get_selection_owner(c, atom->atom));
    return owner && owner->owner != XCB_WINDOW_NONE;
}

QStringList DbusLaunchesOfThisTest() {
    // Compared with whole NUL-separated entries, so a root /tmp/a does not match a process of
    // /tmp/ab.
    const QByteArray mark = "TOVIX_TEST_ROOT=" + qgetenv("TOVIX_TEST_ROOT");
    QStringList found;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile comm(QStringLiteral("/proc/") + pid + QStringLiteral("/comm"));
        QFile environ(QStringLiteral("/proc/") + pid + QStringLiteral("/environ"));
        // Folders that are no process, and processes that have just ended, fail to open and are
        // skipped.
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "dbus-launch" &&
            environ.open(QIODevice::ReadOnly) && environ.readAll().split('\0').contains(mark)) {
            found.append(pid);
        }
    }
    return found;
}

AutolaunchedBus::AutolaunchedBus(X11TestClient& x) : x_(x) {
    const std::optional<QString> program = MachineDbusLaunch();
    if (!program) {
        return;
    }
    QProcess launch;
    launch.start(*program,
                 {QStringLiteral("--autolaunch=") + QString::fromLatin1(MachineIdOfSelection()),
                  QStringLiteral("--sh-syntax"), QStringLiteral("--close-stderr")});
    // On failure the address stays empty and the pid 0, which the destructor checks.
    if (!launch.waitForFinished(15000) || launch.exitCode() != 0) {
        return;
    }
    const QString said = QString::fromUtf8(launch.readAllStandardOutput());
    const QRegularExpressionMatch address =
        QRegularExpression(QStringLiteral("DBUS_SESSION_BUS_ADDRESS='([^']*)'")).match(said);
    const QRegularExpressionMatch pid =
        QRegularExpression(QStringLiteral("DBUS_SESSION_BUS_PID=([0-9]+)")).match(said);
    if (address.hasMatch() && pid.hasMatch()) {
        address_ = address.captured(1);
        busPid_ = pid.captured(1).toLongLong();
    }
}

AutolaunchedBus::~AutolaunchedBus() {
    QDBusConnection::disconnectFromBus(QLatin1String(kConnectionName));
    // kill with pid 0 would signal the test's own process group.
    if (busPid_ > 0) {
        ::kill(static_cast<pid_t>(busPid_), SIGTERM);
    }
    // The watcher owns the selection with a window of its own, which goes
    // with its connection. It looks at SIGTERM only now and then.
    for (const QString& pid : DbusLaunchesOfThisTest()) {
        ::kill(static_cast<pid_t>(pid.toLongLong()), SIGKILL);
    }
    // Uses the X client again, so that must outlive this object.
    WaitUntil([&] { return !AutolaunchedBusRuns(x_) && DbusLaunchesOfThisTest().isEmpty(); });
}

QList<uint> AutolaunchedBus::connectedProcesses() const {
    QList<uint> processes;
    QDBusConnection bus = QDBusConnection::connectToBus(address_, QLatin1String(kConnectionName));
    if (!bus.isConnected()) {
        return processes;
    }
    const QDBusReply<QStringList> names = bus.interface()->registeredServiceNames();
    for (const QString& name : names.value()) {
        // Unique names start with a colon; counting well-known names too would list their owners
        // twice. A process with two connections still appears twice.
        if (!name.startsWith(u':') || name == bus.baseService()) {
            continue;
        }
        const QDBusReply<uint> pid = bus.interface()->servicePid(name);
        // A connection may close between the listing and this question.
        if (pid.isValid()) {
            processes.append(pid.value());
        }
    }
    return processes;
}

}  // namespace tovix
