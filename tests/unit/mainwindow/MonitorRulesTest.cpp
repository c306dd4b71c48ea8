// The main window's rules on several monitors: which corners recall it,
// the corner machines on them, and where it goes when a monitor goes and
// comes back. The desktop: M1 1280 x 800 at 0, 0 and M2 1024 x 768 beside
// it at 1280, 0 (in pixels; 15 twips a pixel for the twips cases).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "mainwindow/CornerWatcher.h"
#include "mainwindow/CornerZones.h"
#include "mainwindow/MonitorFollower.h"

namespace tovix {
namespace {

constexpr WinRect kM1{0, 0, 1280, 800};
constexpr WinRect kM2{1280, 0, 2304, 768};
const std::vector<WinRect> kSideBySide{kM1, kM2};
const std::vector<TwipsRect> kSideBySideTwips{{0, 0, 19200, 12000}, {19200, 0, 34560, 11520}};

bool Recalls(const std::vector<CornerZone>& zones, ScreenCorner corner, PixelPoint p,
             std::size_t* monitor = nullptr) {
    for (const CornerZone& zone : zones) {
        if (zone.corner == corner && p.x >= zone.pixels.left && p.x < zone.pixels.right &&
            p.y >= zone.pixels.top && p.y < zone.pixels.bottom) {
            if (monitor) {
                *monitor = zone.monitor;
            }
            return true;
        }
    }
    return false;
}

TEST(CornerZones, TheCornersOfTheOutlineAndOfTheMainWindowsMonitorRecall) {
    struct Case {
        const char* name;
        std::optional<std::size_t> mainMonitor;
        ScreenCorner corner;
        PixelPoint pointer;
        bool recalls;
        std::size_t monitor = 0;
    };
    using C = ScreenCorner;
    const Case cases[] = {
        // The outline's corners, wherever the main window is.
        {"M1 top-left", 1, C::TopLeft, {0, 0}, true, 0},
        {"M1 top-left, second column", 1, C::TopLeft, {1, 1}, true, 0},
        {"M1 top-left, third column", 1, C::TopLeft, {2, 0}, false},
        {"M1 bottom-left", 1, C::BottomLeft, {0, 799}, true, 0},
        {"M1 bottom-right, beside M2's shorter side", 1, C::BottomRight, {1279, 799}, true, 0},
        {"M2 top-right", 0, C::TopRight, {2303, 0}, true, 1},
        {"M2 bottom-right", 0, C::BottomRight, {2303, 767}, true, 1},
        {"M2 bottom-right, one row up", 0, C::BottomRight, {2303, 766}, false},
        // Where the two monitors meet: only the main window's monitor.
        {"M1 top-right, main window on M1", 0, C::TopRight, {1279, 0}, true, 0},
        {"M1 top-right, main window on M2", 1, C::TopRight, {1279, 0}, false},
        {"M2 top-left, main window on M2", 1, C::TopLeft, {1280, 0}, true, 1},
        {"M2 top-left, main window on M1", 0, C::TopLeft, {1280, 0}, false},
        {"M2 bottom-left, main window on M2", 1, C::BottomLeft, {1281, 767}, true, 1},
        {"M2 bottom-left, main window on M1", 0, C::BottomLeft, {1281, 767}, false},
        // The top edge of M2 is no corner (it was, beyond M1's width).
        {"M2 top edge", 1, C::TopRight, {1700, 0}, false},
        {"M2 top edge, left", 1, C::TopLeft, {1700, 0}, false},
        // Past the outline's edge (a pointer reported beyond it) still counts.
        {"beyond M2's right edge", 0, C::TopRight, {2310, 0}, true, 1},
        // Below M2, beside M1: on no monitor.
        {"below M2", 1, C::BottomRight, {2000, 790}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<CornerZone> zones = CornerZones(kSideBySide, c.mainMonitor);
        std::size_t monitor = 99;
        EXPECT_EQ(Recalls(zones, c.corner, c.pointer, &monitor), c.recalls);
        if (c.recalls) {
            EXPECT_EQ(monitor, c.monitor);
        }
    }
}

TEST(CornerZones, OneScreenHasItsFourCornersAsEver) {
    const WinRect screen{0, 0, 1024, 768};
    const std::vector<CornerZone> zones = CornerZones({&screen, 1}, 0);
    ASSERT_EQ(zones.size(), 4u);
    // x <= 1 and y <= 1 at the top left, x >= W - 1 and y >= H - 1 at the
    // bottom right.
    EXPECT_TRUE(Recalls(zones, ScreenCorner::TopLeft, {1, 1}));
    EXPECT_FALSE(Recalls(zones, ScreenCorner::TopLeft, {2, 1}));
    EXPECT_TRUE(Recalls(zones, ScreenCorner::BottomRight, {1023, 767}));
    EXPECT_FALSE(Recalls(zones, ScreenCorner::BottomRight, {1022, 767}));
    EXPECT_TRUE(Recalls(zones, ScreenCorner::TopRight, {1023, 1}));
    EXPECT_FALSE(Recalls(zones, ScreenCorner::TopRight, {1023, 2}));
}

TEST(CornerZones, OnlyTheEnabledCornersAreWatched) {
    const std::vector<CornerZone> zones = CornerZones(kSideBySide, 1);
    const CornerSettings topRightOnly{1, {0, 1, 0, 0}};
    const std::vector<CornerZone> enabled = EnabledCornerZones(zones, topRightOnly);
    ASSERT_FALSE(enabled.empty());
    EXPECT_TRUE(std::all_of(enabled.begin(), enabled.end(), [](const CornerZone& z) {
        return z.corner == ScreenCorner::TopRight;
    }));
    // M2's top-right corner only: M1's meets M2 and the window is on M2.
    EXPECT_EQ(enabled.size(), 1u);
    EXPECT_TRUE(EnabledCornerZones(zones, CornerSettings{0, {1, 1, 1, 1}}).empty());
}

TEST(CornerMachines, OnSeveralMonitorsTheWindowComesToTheZonesMonitor) {
    const std::vector<CornerZone> zones = CornerZones(kSideBySide, 0);
    const CornerSettings every{1, {1, 1, 1, 1}};
    // Two ticks in M2's top-right corner: armed (3), then brought (7) to
    // M2's far edges.
    CornerStep step = MainCornerStep(0, every, {2303, 0}, zones, kSideBySideTwips);
    EXPECT_EQ(step.state, 3);
    EXPECT_FALSE(step.showAt);
    step = MainCornerStep(step.state, every, {2303, 0}, zones, kSideBySideTwips);
    EXPECT_EQ(step.state, 7);
    ASSERT_TRUE(step.showAt);
    EXPECT_EQ(*step.showAt, (TwipsPoint{34560, 0}));
    EXPECT_EQ(step.monitor, 1u);
    // The command window's machine numbers the corners its own way.
    step = CommandCornerStep(3, every, {1280, 767}, CornerZones(kSideBySide, 1), kSideBySideTwips);
    EXPECT_EQ(step.state, 7);
    ASSERT_TRUE(step.showAt);
    EXPECT_EQ(*step.showAt, (TwipsPoint{19200, 11520}));
}

// ---------------------------------------------------------------------------
// A monitor that goes and comes back

const MonitorIdentity kLeft{QStringLiteral("DP-1"), QStringLiteral("ABC"), QStringLiteral("1234"),
                            QStringLiteral("S1")};
const MonitorIdentity kRight{QStringLiteral("HDMI-1"), QStringLiteral("XYZ"),
                             QStringLiteral("0042"), QStringLiteral("S2")};
const MonitorPlace kLeftPlace{kLeft, {0, 0, 19200, 12000}};
const MonitorPlace kRightPlace{kRight, {19200, 0, 34560, 11520}};
// The standby window, 186 x 24 pixels.
TwipsRect Window(int left, int top) {
    return {left, top, left + 2790, top + 360};
}

TEST(MonitorFollower, AWindowOnAMonitorThatGoesKeepsItsCornerOnAnotherAndComesBack) {
    const std::vector<MonitorPlace> both{kLeftPlace, kRightPlace};
    const std::vector<MonitorPlace> leftOnly{kLeftPlace};
    struct Case {
        const char* name;
        TwipsRect window;
        TwipsPoint movedTo;
    };
    const Case cases[] = {
        // Near M2's top-left: as far from M1's top-left.
        {"top-left part", Window(22500, 4500), {3300, 4500}},
        // In M2's bottom-right corner: in M1's bottom-right corner.
        {"bottom-right corner", Window(34560 - 2790, 11520 - 360), {19200 - 2790, 12000 - 360}},
        // Right half, top: as far from M1's right edge.
        {"top-right part", Window(30000, 300), {19200 - 4560, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MonitorFollow gone = FollowMonitors(both, leftOnly, c.window, std::nullopt, {});
        ASSERT_EQ(gone.step, MonitorFollow::Step::MoveOff);
        EXPECT_EQ(gone.moveTo, c.movedTo);
        ASSERT_TRUE(gone.from);
        EXPECT_EQ(gone.from->monitor, kRight);
        EXPECT_EQ(gone.from->before, (TwipsPoint{c.window.left, c.window.top}));
        // Placed there; the monitor comes back (listed first this time:
        // the order does not matter).
        const DisplacedWindow memory{kRight, gone.from->before, c.movedTo};
        const std::vector<MonitorPlace> backFirst{kRightPlace, kLeftPlace};
        const TwipsRect standing{c.movedTo.left, c.movedTo.top, c.movedTo.left + 2790,
                                 c.movedTo.top + 360};
        const MonitorFollow back = FollowMonitors(leftOnly, backFirst, standing, standing, memory);
        EXPECT_EQ(back.step, MonitorFollow::Step::Return);
        EXPECT_EQ(back.moveTo, memory.before);
        EXPECT_FALSE(back.memory);
    }
}

TEST(MonitorFollower, WhatTheUserOrTheDesktopDidMeanwhileIsKept) {
    const std::vector<MonitorPlace> both{kLeftPlace, kRightPlace};
    const std::vector<MonitorPlace> leftOnly{kLeftPlace};
    const DisplacedWindow memory{kRight, {22500, 4500}, {3300, 4500}};
    // Moved by the user while M2 was away: stays, the memory goes.
    const MonitorFollow moved =
        FollowMonitors(leftOnly, both, Window(9000, 7500), Window(9000, 7500), memory);
    EXPECT_EQ(moved.step, MonitorFollow::Step::Stay);
    EXPECT_FALSE(moved.memory);
    // Another monitor of the same name but another maker is not M2.
    MonitorPlace impostor = kRightPlace;
    impostor.identity.maker = QStringLiteral("QQQ");
    const std::vector<MonitorPlace> withImpostor{kLeftPlace, impostor};
    const MonitorFollow other =
        FollowMonitors(leftOnly, withImpostor, Window(3300, 4500), Window(3300, 4500), memory);
    EXPECT_EQ(other.step, MonitorFollow::Step::Stay);
    EXPECT_EQ(other.memory, memory);
    // The panel changes just after the move off, while the X server still
    // has the window where the window manager had pushed it: it was placed
    // where it was moved, and the memory stays.
    const MonitorFollow onItsWay =
        FollowMonitors(leftOnly, leftOnly, Window(18930, 4500), Window(3300, 4500), memory);
    EXPECT_EQ(onItsWay.step, MonitorFollow::Step::Stay);
    EXPECT_EQ(onItsWay.memory, memory);
    // The window manager pushed the window to M2's edge before the
    // program heard of the change: it is taken from where it was placed.
    const MonitorFollow pushed =
        FollowMonitors(both, leftOnly, Window(18930, 4500), Window(22500, 4500), std::nullopt);
    ASSERT_EQ(pushed.step, MonitorFollow::Step::MoveOff);
    EXPECT_EQ(pushed.moveTo, (TwipsPoint{3300, 4500}));
    EXPECT_EQ(pushed.from->before, (TwipsPoint{22500, 4500}));
    // Its monitor stays: nothing moves. No monitors at all: nothing moves.
    EXPECT_EQ(FollowMonitors(both, leftOnly, Window(300, 300), std::nullopt, {}).step,
              MonitorFollow::Step::Stay);
    EXPECT_EQ(FollowMonitors(both, {}, Window(22500, 300), std::nullopt, {}).step,
              MonitorFollow::Step::Stay);
}

}  // namespace
}  // namespace tovix
