// The launcher's own D-Bus calls without a session bus: opening a folder
// and asking for the desktop's leave dialog find no bus and start none,
// not even where dbus-launch is installed (dbus-x11, as on most X11
// desktops), which libdbus would run to autolaunch one for the display.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "AutolaunchedBuses.h"
#include "X11TestClient.h"
#include "platform/linux/LinuxFileManager.h"
#include "platform/linux/LinuxSession.h"
#include "platform/linux/SessionBusAddress.h"

namespace tovix {
namespace {

TEST(SessionBus, WithoutABusTheLaunchersOwnCallsStartNone) {
    X11TestClient x;
    ASSERT_TRUE(x.connected());
    ASSERT_TRUE(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"));
    ASSERT_FALSE(SessionBusAddress().has_value());
    if (!MachineDbusLaunch()) {
        std::puts("dbus-launch is not installed: nothing could autolaunch a bus here");
    }
    // Nothing on PATH either: the calls' fallbacks (xdg-open, the desktops'
    // leave commands) find nothing to start.
    QTemporaryDir emptyPath;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(emptyPath.path()));
    QTemporaryDir folder;

    LinuxFileManager files;
    files.showFolder(folder.path());
    LinuxSession session;
    EXPECT_FALSE(session.requestLeaveDialog());

    qputenv("PATH", path);
    EXPECT_FALSE(SessionBusConnection().isConnected());
    EXPECT_FALSE(AutolaunchedBusRuns(x));
    EXPECT_TRUE(DbusLaunchesOfThisTest().isEmpty());
}

}  // namespace
}  // namespace tovix
