// The real program on a test desktop without a session bus: Qt's
// accessibility bridge no longer starts dbus-launch for a bus nobody
// listens on, but still asks for one when dbus-launch already runs a bus
// for the display; the marker it uses for that is gone before anything is
// started. Where the machine has no dbus-launch, a stand-in first on PATH
// notes each start; where it has one (dbus-x11, on most X11 desktops),
// libdbus starts that one, and what it leaves shows whether it was asked.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "AutolaunchedBuses.h"
#include "ProgramStore.h"
#include "RunningProgram.h"
#include "WaitUntil.h"
#include "X11TestClient.h"
#include "platform/linux/AccessibilityBus.h"
#include "platform/linux/XcbReply.h"

namespace tovix {
namespace {

// Owns dbus-launch's selection of this user while it lives, as a running
// autolaunched bus does.
class AutolaunchedBusStandIn {
  public:
    explicit AutolaunchedBusStandIn(X11TestClient& x) : x_(x) {
        xcb_connection_t* c = x.connection();
        const QByteArray name = AutolaunchSelectionOfThisUser();
        const auto atom = xcbReply(
            xcb_intern_atom_reply, c,
            xcb_intern_atom(c, 0, static_cast<std::uint16_t>(name.size()), name.constData()));
        if (!atom) {
            return;
        }
        selection_ = atom->atom;
        window_ = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window_, x.root(), 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_set_selection_owner(c, window_, selection_, XCB_CURRENT_TIME);
        x.sync();
    }
    ~AutolaunchedBusStandIn() {
        if (window_ != 0) {
            xcb_destroy_window(x_.connection(), window_);
            x_.sync();
        }
    }
    AutolaunchedBusStandIn(const AutolaunchedBusStandIn&) = delete;
    AutolaunchedBusStandIn& operator=(const AutolaunchedBusStandIn&) = delete;

  private:
    X11TestClient& x_;
    xcb_atom_t selection_ = XCB_ATOM_NONE;
    xcb_window_t window_ = 0;
};

struct ProgramAccessibilityBus : ::testing::Test {
    X11TestClient x;
    QTemporaryDir tools{QDir::tempPath() + QStringLiteral("/tools-XXXXXX")};
    QString marker;
    // libdbus tries its own folder's dbus-launch first, and a stand-in on
    // PATH only where that one is missing.
    const bool machineDbusLaunch = MachineDbusLaunch().has_value();

    void SetUp() override {
        ASSERT_TRUE(x.connected());
        ASSERT_TRUE(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"));
        ASSERT_FALSE(AutolaunchSelectionOfThisUser().isEmpty());
        ASSERT_FALSE(AutolaunchedBusRuns(x));
        // A dbus-launch that notes each start and finds no bus, first on
        // PATH.
        marker = tools.filePath(QStringLiteral("started"));
        const QString script = tools.filePath(QStringLiteral("dbus-launch"));
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\necho \"$@\" >>'" + QFile::encodeName(marker) + "'\nexit 1\n");
        file.close();
        ASSERT_TRUE(
            QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        SeedStore("[Password]\nVersion=1.10\n");
    }

    RunningProgram::Environment withToolsFirst() const {
        return {{QStringLiteral("PATH"), tools.path() + u':' + qEnvironmentVariable("PATH")}};
    }
};

TEST_F(ProgramAccessibilityBus, DbusLaunchOnlyWhenItAlreadyRunsABusForTheDisplay) {
    const struct {
        const char* name;
        bool autolaunchedBus;
    } cases[] = {{"no bus anywhere", false}, {"a bus autolaunched for the display", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(marker);
        // With the machine's dbus-launch, a real bus for the display; with
        // the stand-in, only the selection such a bus owns.
        std::optional<AutolaunchedBusStandIn> standIn;
        std::optional<AutolaunchedBus> bus;
        if (c.autolaunchedBus && machineDbusLaunch) {
            bus.emplace(x);
            ASSERT_FALSE(bus->address().isEmpty());
        } else if (c.autolaunchedBus) {
            standIn.emplace(x);
        }
        RunningProgram program;
        ASSERT_TRUE(program.start(withToolsFirst()));
        // The bridge asks before the window shows.
        ASSERT_TRUE(program.waitForWindow(x)) << program.describe();
        if (!machineDbusLaunch) {
            EXPECT_EQ(QFileInfo::exists(marker), c.autolaunchedBus);
        } else if (c.autolaunchedBus) {
            // dbus-launch found the bus for libdbus, and the bridge is on it.
            EXPECT_TRUE(WaitUntil([&] {
                return bus->connectedProcesses().contains(static_cast<uint>(program.pid()));
            }));
        } else {
            // One started would have started a bus and stayed to watch the
            // display.
            EXPECT_FALSE(AutolaunchedBusRuns(x));
            EXPECT_EQ(DbusLaunchesOfThisTest(), QStringList());
        }
        EXPECT_TRUE(program.terminate()) << program.describe();
    }
}

TEST_F(ProgramAccessibilityBus, TheBridgeStaysOffAndNothingIsLeftInTheEnvironment) {
    qputenv("PATH", QFile::encodeName(withToolsFirst().front().second));
    AvoidAccessibilityAutolaunch();
    EXPECT_FALSE(qEnvironmentVariableIsSet("AT_SPI_BUS_ADDRESS"));
    EXPECT_FALSE(QAccessible::isActive());
    EXPECT_FALSE(QFileInfo::exists(marker));
    EXPECT_FALSE(AutolaunchedBusRuns(x));
    EXPECT_EQ(DbusLaunchesOfThisTest(), QStringList());
}

}  // namespace
}  // namespace tovix
