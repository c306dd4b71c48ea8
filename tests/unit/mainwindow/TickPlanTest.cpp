// Which ticks of the main window's timer each job needs, the corners'
// zones the pointer watch follows, and the timer that sleeps through the
// ticks nobody needs while keeping the others on their 300 ms grid.
#include <gtest/gtest.h>

#include <cstdlib>
#include <span>
#include <vector>

#include "ScreenFixtures.h"
#include "mainwindow/CornerWatcher.h"
#include "mainwindow/CornerZones.h"
#include "mainwindow/ResourceDisplay.h"
#include "mainwindow/TickPlan.h"
#include "mainwindow/TickTimer.h"
#include "mainwindow/icons/IconPrefetch.h"

namespace tovix {
namespace {

using namespace screen;

constexpr CornerSettings kOff{0, {0, 0, 0, 0}};
constexpr CornerSettings kEveryCorner{1, {1, 1, 1, 1}};
constexpr CornerSettings kOnlyTopLeft{1, {1, 0, 0, 0}};

// A corner machine over zones and monitors.
using ZoneMachine = CornerStep (*)(std::int16_t, const CornerSettings&, PixelPoint,
                                   std::span<const CornerZone>, std::span<const TwipsRect>);

// One screen, and two monitors side by side (M2 lower than M1) with the
// window on either: the corner zones and the monitors in twips.
struct Desktop {
    const char* name;
    std::vector<CornerZone> zones;
    std::vector<TwipsRect> monitors;
};

std::vector<Desktop> Desktops() {
    const WinRect whole{0, 0, kPixels.width, kPixels.height};
    const std::vector<WinRect> sideBySide{{0, 0, 1280, 800}, {1280, 0, 2304, 768}};
    const std::vector<TwipsRect> sideBySideTwips{{0, 0, 19200, 12000}, {19200, 0, 34560, 11520}};
    return {
        {"one screen", CornerZones({&whole, 1}, 0), {TwipsRect{0, 0, SW, SH}}},
        {"two monitors, the window on the first", CornerZones(sideBySide, 0), sideBySideTwips},
        {"two monitors, the window on the second", CornerZones(sideBySide, 1), sideBySideTwips}};
}

// The zones the watch follows hold exactly where a machine with every
// corner on finds a corner: around each corner of each monitor, at the
// edges and past them, in the corner zones' order.
TEST(CornerZones, TheWatchHoldsWhereTheMachinesFindACorner) {
    for (const Desktop& d : Desktops()) {
        SCOPED_TRACE(d.name);
        const std::vector<PointerZone> watched = PointerZonesOf(d.zones);
        ASSERT_EQ(watched.size(), d.zones.size());
        std::vector<int> xs{-5000, 5000};
        std::vector<int> ys{-5000, 5000};
        for (const CornerZone& zone : d.zones) {
            for (int delta = -3; delta <= 3; ++delta) {
                for (const int x : {zone.pixels.left, zone.pixels.right - 1}) {
                    if (std::abs(x) < 100000) {
                        xs.push_back(x + delta);
                    }
                }
                for (const int y : {zone.pixels.top, zone.pixels.bottom - 1}) {
                    if (std::abs(y) < 100000) {
                        ys.push_back(y + delta);
                    }
                }
            }
        }
        for (const int x : xs) {
            for (const int y : ys) {
                SCOPED_TRACE(testing::Message() << x << "," << y);
                const PixelPoint p{x, y};
                for (const ZoneMachine machine :
                     {ZoneMachine{MainCornerStep}, ZoneMachine{CommandCornerStep}}) {
                    const bool corner =
                        machine(0, kEveryCorner, p, d.zones, d.monitors).enabledCorner;
                    EXPECT_EQ(ZoneOf(watched, p).has_value(), corner);
                }
            }
        }
    }
    // One screen, in the settings' order: top-left, top-right, bottom-left,
    // bottom-right.
    const std::vector<PointerZone> one = PointerZonesOf(Desktops().front().zones);
    EXPECT_EQ(ZoneOf(one, {0, 0}), 0u);
    EXPECT_EQ(ZoneOf(one, {kPixels.width - 1, 0}), 1u);
    EXPECT_EQ(ZoneOf(one, {0, kPixels.height - 1}), 2u);
    EXPECT_EQ(ZoneOf(one, {kPixels.width - 1, kPixels.height - 1}), 3u);
}

TEST(CornerTickNeeded, OnlyWhenAMachineWouldDoSomething) {
    const PixelPoint topLeft{0, 0};
    const PixelPoint bottomRight{kPixels.width - 1, kPixels.height - 1};
    const PixelPoint middle{kPixels.width / 2, kPixels.height / 2};
    struct Case {
        const char* name;
        CornerMachines machines;
        PixelPoint pointer;
        bool needed;
    };
    const Case cases[] = {
        {"both watchers off, in a corner", {0, 0, kOff, kOff}, topLeft, false},
        {"idle in the middle", {0, 0, kEveryCorner, kEveryCorner}, middle, false},
        {"brought, then left: the next tick goes idle", {5, 0, kOnlyTopLeft, kOff}, middle, true},
        {"the command machine armed, then left", {0, 2, kOff, kEveryCorner}, middle, true},
        {"idle in an enabled corner: it arms", {0, 0, kOnlyTopLeft, kOff}, topLeft, true},
        {"armed in its corner: it brings", {1, 0, kOnlyTopLeft, kOff}, topLeft, true},
        {"brought and resting there", {5, 0, kOnlyTopLeft, kOff}, topLeft, false},
        {"a corner that may not bring it keeps the state",
         {5, 0, kOnlyTopLeft, kOff},
         bottomRight,
         false},
        {"armed for another corner: it falls back to idle",
         {1, 0, kEveryCorner, kOff},
         bottomRight,
         true},
        {"the command window is loaded on every tick in its corner",
         {0, 8, kOff, kEveryCorner},
         bottomRight,
         true},
        {"a switch other than 1 runs the machines, which find nothing enabled",
         {0, 0, {2, {1, 1, 1, 1}}, kOff},
         topLeft,
         false},
    };
    const Desktop one = Desktops().front();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CornerTickNeeded(c.machines, c.pointer, one.zones, one.monitors), c.needed);
    }
}

// Against the walk itself: from many counters, the first tick that fetches.
TEST(TickPlan, ThePrefetchWalkIsNeededOnTheTicksThatFetch) {
    std::vector<int> counters;
    for (int c = 0; c <= 10000; c += (c < 620 || c > 9980) ? 1 : 97) {
        counters.push_back(c);
    }
    for (const int c : counters) {
        SCOPED_TRACE(c);
        std::int16_t counter = static_cast<std::int16_t>(c);
        int ticks = 0;
        std::optional<int> slot;
        while (!slot) {
            ++ticks;
            slot = NextPrefetchSlot(counter);
        }
        EXPECT_EQ(TicksToNextPrefetch(static_cast<std::int16_t>(c)), ticks);
    }
    EXPECT_EQ(TicksToNextPrefetch(0), 3);
    EXPECT_EQ(TicksToNextPrefetch(599), 1);
    EXPECT_EQ(TicksToNextPrefetch(600), 10001 - 600 + 3) << "asleep until the walk restarts";
}

TEST(TickPlan, PassedTicksCountAsTheWalkCountsThem) {
    for (const int start : {0, 5, 600, 9990, 10000}) {
        for (const int passed : {0, 1, 7, 9500}) {
            SCOPED_TRACE(testing::Message() << start << " + " << passed);
            std::int16_t counted = static_cast<std::int16_t>(start);
            std::int16_t walked = counted;
            CountPassedTicks(counted, passed);
            for (int i = 0; i < passed; ++i) {
                NextPrefetchSlot(walked);
            }
            EXPECT_EQ(counted, walked);
        }
    }
}

// Against the two-second rule itself: the first tick of the grid that
// finds the display due.
TEST(TickPlan, TheResourceDisplayIsNeededOnTheFirstTickThatFindsItDue) {
    const std::uint32_t now = 50000;
    struct Case {
        const char* name;
        std::optional<std::uint32_t> last;
        int msToNextTick;
    };
    const Case cases[] = {
        {"never shown", std::nullopt, 300},
        {"just shown", now, 300},
        {"shown 1 s ago", now - 1000, 120},
        {"exactly 2 s ago: the coming tick is later", now - 2000, 1},
        {"2001 ms ago", now - 2001, 300},
        {"1701 ms ago, the coming tick in 300", now - 1701, 300},
        {"1700 ms ago, the coming tick in 300", now - 1700, 300},
        {"the counter wrapped since", 0xFFFFFF00u, 300},
        {"half the counter ago", now - 0x80000000u, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int expected = 1;
        while (!ResourceDisplayDue(
            now + static_cast<std::uint32_t>(c.msToNextTick + (expected - 1) * kTickInterval),
            c.last)) {
            ++expected;
        }
        EXPECT_EQ(TicksToResourceDisplay(now, c.last, c.msToNextTick), expected);
    }
    EXPECT_EQ(TicksToResourceDisplay(now, now, 300), 7) << "2100 ms on";
}

TEST(TickPlan, TheEarliestNeedWins) {
    EXPECT_EQ(EarliestTick({std::nullopt, 3, 1, std::nullopt}), 1);
    EXPECT_EQ(EarliestTick({9400, std::nullopt}), 9400);
    EXPECT_EQ(EarliestTick({std::nullopt, std::nullopt}), std::nullopt);
}

// ---------------------------------------------------------------------------
// The timer, on a clock the test moves

struct TimerHarness {
    std::int64_t clock = 1000;
    std::vector<int> ticks;  // the skipped count of each tick that ran
    TickTimer timer{[this] { return clock; }};
    TimerHarness() {
        timer.setTick([this](int skipped) { ticks.push_back(skipped); });
    }
};

TEST(TickTimer, ArmsOneTickOfItsGridAndCountsTheOnesSleptThrough) {
    TimerHarness h;
    EXPECT_FALSE(h.timer.isActive());
    h.timer.plan(1);
    EXPECT_FALSE(h.timer.isArmed()) << "not started";

    h.timer.start();
    EXPECT_TRUE(h.timer.isActive());
    EXPECT_FALSE(h.timer.isArmed()) << "nothing armed before the first plan";
    EXPECT_EQ(h.timer.msToNextTick(), 300) << "the first tick an interval after the start";
    h.timer.plan(1);
    EXPECT_EQ(h.timer.plannedAhead(), 1);

    // 950 ms on, three ticks of the grid have passed unrun.
    h.clock = 1950;
    EXPECT_EQ(h.timer.passedTicks(), 3);
    EXPECT_EQ(h.timer.msToNextTick(), 250) << "the grid keeps its places";
    h.timer.plan(2);  // the tick at 2500
    h.clock = 2500;
    h.timer.fireNow();
    EXPECT_EQ(h.ticks, std::vector<int>{4}) << "the four before it were slept through";
    EXPECT_EQ(h.timer.passedTicks(), 0);
    EXPECT_EQ(h.timer.msToNextTick(), 300);
    EXPECT_FALSE(h.timer.isArmed()) << "one tick per plan";

    // Planned for the coming tick and fired at its time: nothing skipped.
    h.timer.plan(1);
    h.clock = 2800;
    h.timer.fireNow();
    EXPECT_EQ(h.ticks.back(), 0);

    // Nothing planned: asleep, whatever the time.
    h.timer.plan(std::nullopt);
    EXPECT_FALSE(h.timer.isArmed());
    h.clock = 2800 + 3000;
    EXPECT_EQ(h.timer.passedTicks(), 10);

    h.timer.stop();
    EXPECT_FALSE(h.timer.isActive());
    h.timer.plan(1);
    EXPECT_FALSE(h.timer.isArmed());
    EXPECT_EQ(h.timer.passedTicks(), 0);
}

TEST(TickTimer, ALateTickMovesTheGridOnFromItself) {
    TimerHarness h;
    h.timer.start();
    h.timer.plan(1);  // due at 1300
    h.clock = 2000;   // 700 ms late
    h.timer.fireNow();
    EXPECT_EQ(h.ticks, std::vector<int>{0}) << "ticks lost to a busy loop are not counted";
    EXPECT_EQ(h.timer.msToNextTick(), 300);
    // A tick only a little late keeps the grid.
    h.timer.plan(1);  // due at 2300
    h.clock = 2350;
    h.timer.fireNow();
    EXPECT_EQ(h.timer.msToNextTick(), 250);
}

TEST(TickTimer, TicksFiredAheadOfTheirTimeFollowOneAnother) {
    TimerHarness h;
    h.timer.start();
    for (int i = 0; i < 4; ++i) {
        h.timer.plan(3);
        EXPECT_EQ(h.timer.plannedAhead(), 3);
        h.timer.fireNow();  // the clock stands still
    }
    EXPECT_EQ(h.ticks, (std::vector<int>{2, 2, 2, 2}));
}

TEST(TickTimer, StartingAgainLaysANewGrid) {
    TimerHarness h;
    h.timer.start();
    h.clock = 1100;
    h.timer.stop();
    h.clock = 5050;
    h.timer.start();
    EXPECT_EQ(h.timer.msToNextTick(), 300);
    EXPECT_EQ(h.timer.passedTicks(), 0);
}

}  // namespace
}  // namespace tovix
