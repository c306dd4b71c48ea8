// Tables for the main window's type switching: sizes, placement and the
// corner snap of each switch. Screen 1024 x 768 pixels at 15 twips per
// pixel.
#include <gtest/gtest.h>

#include "ScreenFixtures.h"
#include "forms/Twips.h"
#include "mainwindow/TypeSwitch.h"

namespace tovix {
namespace {

// SW, SH, kPanel and the taskbar rectangles kTopBar, kLeftBar, kBottomBar
// and kRightBar of the test screen.
using namespace screen;

// Standby 2790 x 360, compact launcher 2790 x 1635.
constexpr WindowSizes kSizes{2790, 360, 2790, 1635};

// The window as the desktop holds it: whole pixels.
struct SimulatedWindow {
    // A new window stands in the top left corner in the standby type and size, so a test sets only
    // what differs from that.
    int left = 0;
    int top = 0;
    int width = kSizes.StandbyWidth;
    int height = kSizes.StandbyHeight;
    std::int16_t WindowMode = kWindowModeStandby;
    TypeSwitchMemory memory;
};

// The same composition the main window runs: fill the record, switch,
// correct, place on whole pixels, remember where the launcher stands.
TypeSwitchKind Switch(SimulatedWindow& w, std::int16_t mode, bool DoNotMove,
                      std::optional<TwipsRect> bar) {
    // BeginTypeSwitch works on its arguments in place: it changes the placement, the window's type
    // and the memory. The record therefore has to hold the present position and size before the
    // call, and the result is read back from it afterwards.
    MainPlacement p{w.left, w.top, SW, SH, w.width, w.height};
    const TypeSwitchKind kind = BeginTypeSwitch(mode, w.WindowMode, p, w.memory, kSizes);
    // An unchanged type leaves before the correction and the write-back. Going on would let
    // DoNotMove or a taskbar shift a window whose type did not change.
    if (kind == TypeSwitchKind::Unchanged) {
        return kind;
    }
    CorrectMainPlacement(p, DoNotMove, bar);
    const TwipsScale scale;
    // Going to pixels and back puts the position on a multiple of 15 twips, rounded to the nearest
    // pixel: 3862 / 15 = 257.5 less a little, so pixel 257 and 3855 twips. The sizes in kSizes are
    // whole pixels already and are copied as they are.
    w.left = scale.toTwipsX(scale.toPixelsX(p.left));
    w.top = scale.toTwipsY(scale.toPixelsY(p.top));
    w.width = p.width;
    w.height = p.height;
    // The position is remembered after the pixel rounding, because the switch back compares it
    // with where the window then stands. Remembering 3862 for a launcher placed at 3855 would make
    // an untouched window look as if it had been dragged. The type tested here is the one after
    // the switch, so a return to standby leaves the memory alone.
    if (w.WindowMode != kWindowModeStandby) {
        w.memory.TypeSwitchLeft = w.left;
        w.memory.TypeSwitchTop = w.top;
    }
    return kind;
}

// Growing or shrinking around the centre rounds the new edge as a whole
// (halves to even), not the half difference: with the odd height difference
// of the compact style (1275) the two differ by one twip at an odd top.
TEST(ChangeWindowTypePlacement, TheCentredEdgeIsRoundedAsAWhole) {
    // Shrink: 15 + 637.5 = 652.5 -> 652; grow: 3015 - 637.5 = 2377.5 -> 2378.
    MainPlacement shrink{0, 15, SW, SH, kSizes.LauncherWidth, kSizes.LauncherHeight};
    std::int16_t mode = kWindowModeLauncher;
    TypeSwitchMemory memory;
    ASSERT_EQ(BeginTypeSwitch(kWindowModeStandby, mode, shrink, memory, kSizes),
              TypeSwitchKind::ToStandby);
    EXPECT_EQ(shrink.top, 652);

    MainPlacement grow{0, 3015, SW, SH, kSizes.StandbyWidth, kSizes.StandbyHeight};
    // The type is an in and out argument of BeginTypeSwitch, so it is set again here to make the
    // second half start from standby whatever the first call left in it.
    mode = kWindowModeStandby;
    ASSERT_EQ(BeginTypeSwitch(kWindowModeLauncher, mode, grow, memory, kSizes),
              TypeSwitchKind::ToLauncher);
    EXPECT_EQ(grow.top, 2378);
}

TEST(ChangeWindowTypePlacement, SwitchToTheCurrentTypeChangesNothing) {
    for (std::int16_t mode : {kWindowModeStandby, kWindowModeLauncher}) {
        SimulatedWindow w;
        w.left = 4500;
        w.top = 3000;
        // The window starts in standby, so the launcher round needs a real switch first. The state
        // to compare with is taken after it.
        if (mode == kWindowModeLauncher) {
            Switch(w, kWindowModeLauncher, false, std::nullopt);
        }
        const SimulatedWindow before = w;
        // DoNotMove and a bottom panel are passed on purpose. If the correction ran, a left edge
        // of 4500 would be sent to the corner at 0, so equal positions show that the switch ended
        // early.
        EXPECT_EQ(Switch(w, mode, true, kBottomBar), TypeSwitchKind::Unchanged);
        EXPECT_EQ(w.left, before.left);
        EXPECT_EQ(w.top, before.top);
        EXPECT_EQ(w.height, before.height);
        EXPECT_EQ(w.memory, before.memory);
        EXPECT_EQ(w.WindowMode, mode);
    }
}

TEST(ChangeWindowTypePlacement, RoundTripWithoutAMoveReturnsExactly) {
    struct Case {
        const char* name;
        TwipsPoint standby;
        std::optional<TwipsRect> bar;
    };
    const Case cases[] = {
        {"free space", {6000, 4500}, std::nullopt},
        {"pulled onto the screen at the top", {0, 0}, std::nullopt},
        {"pulled onto the screen at the bottom", {SW - 2790, SH - 360}, std::nullopt},
        {"off a bottom panel", {3000, SH - kPanel - 360}, kBottomBar},
        {"off a top panel", {3000, kPanel}, kTopBar},
        {"off a left panel", {kPanel, 3000}, kLeftBar},
        {"off a right panel", {SW - kPanel - 2790, 3000}, kRightBar},
    };
    // An exact return needs the remembered standby position; centring alone would miss it. At the
    // bottom of the screen standby stands at 11160. Growing gives 10522, whose lower edge 12157 is
    // beyond 11520, so the launcher is pulled up to 9885. Centring from there would lead back to
    // about 10522, not 11160. The panel rows rest on the same memory, with the panel as the cause
    // of the shift.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedWindow w;
        w.left = c.standby.left;
        w.top = c.standby.top;
        EXPECT_EQ(Switch(w, kWindowModeLauncher, false, c.bar), TypeSwitchKind::ToLauncher);
        EXPECT_EQ(w.height, kSizes.LauncherHeight);
        EXPECT_EQ(Switch(w, kWindowModeStandby, false, c.bar), TypeSwitchKind::ToStandby);
        EXPECT_EQ(w.left, c.standby.left);
        EXPECT_EQ(w.top, c.standby.top);
        EXPECT_EQ(w.height, kSizes.StandbyHeight);
    }
}

TEST(ChangeWindowTypePlacement, GrowsAroundItsCentre) {
    SimulatedWindow w;
    w.left = 6000;
    w.top = 4500;
    Switch(w, kWindowModeLauncher, false, std::nullopt);
    // (1635 - 360) / 2 = 637.5, rounded to the even 638.
    EXPECT_EQ(w.top, 4500 - 645);  // placed on a whole pixel: 3862 -> 257 px -> 3855
    // Both types are 2790 wide, so growing around the centre leaves the left edge where it is.
    EXPECT_EQ(w.left, 6000);
    // The memory keeps the standby position from before the growth, not the launcher's, and that
    // is what an undisturbed switch back returns to.
    EXPECT_EQ(w.memory.StandbyLeft, 6000);
    EXPECT_EQ(w.memory.StandbyTop, 4500);
}

TEST(ChangeWindowTypePlacement, AfterAMoveTheStandbyWindowIsCentredOnTheLauncher) {
    SimulatedWindow w;
    w.left = 6000;
    w.top = 4500;
    Switch(w, kWindowModeLauncher, false, std::nullopt);
    // The memory still says 6000, 3855 for the launcher. The mismatch with the new position marks
    // the window as moved, so the stored standby position no longer applies and the standby window
    // is centred on the launcher instead.
    w.left = 1500;  // dragged elsewhere
    w.top = 3000;
    Switch(w, kWindowModeStandby, false, std::nullopt);
    EXPECT_EQ(w.left, 1500);
    // 3000 + 638 = 3638 twips, placed on pixel 243 (3645 twips).
    EXPECT_EQ(w.top, 3645);
}

TEST(ChangeWindowTypePlacement, DoNotMoveSendsTheWindowToTheNearerCorner) {
    struct Case {
        const char* name;
        int left;
        int expectedLeft;
    };
    // Here the left edge is compared with the middle line at 7680, not the window's centre. 7665
    // goes left although the centre of the 2790 wide window, at 9060, is well past the middle;
    // 7680 itself already goes right. A top of 1500 is in the upper half, hence the top corners.
    const Case cases[] = {
        {"just left of the middle", SW / 2 - 15, 0},
        {"just right of the middle", SW / 2, SW - 2790},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedWindow w;
        w.left = c.left;
        w.top = 1500;
        Switch(w, kWindowModeLauncher, true, std::nullopt);
        EXPECT_EQ(w.left, c.expectedLeft);
        EXPECT_EQ(w.top, 0);
    }
}

TEST(ChangeWindowTypePlacement, UnknownTypeOnlyPlaces) {
    SimulatedWindow w;
    w.left = -3000;
    w.top = SH;
    // A type number that is neither standby nor launcher keeps type and size, yet the correction
    // still runs: left -3000 is pulled to 0, and top 11520 is pulled onto the screen and then
    // above the bottom panel.
    EXPECT_EQ(Switch(w, 3, false, kBottomBar), TypeSwitchKind::PlaceOnly);
    EXPECT_EQ(w.WindowMode, kWindowModeStandby);
    EXPECT_EQ(w.left, 0);
    EXPECT_EQ(w.top, SH - kPanel - 360);
    EXPECT_EQ(w.height, kSizes.StandbyHeight);
}

TEST(ChangeWindowTypePlacement, FirstSwitchFromNoTypeGivesTheStandbySize) {
    SimulatedWindow w;
    w.WindowMode = kWindowModeNone;
    // A window without a type has a size that belongs to neither style. The switch must set the
    // standby size outright, as it has no launcher size to shrink from.
    w.width = 100;
    w.height = 100;
    EXPECT_EQ(Switch(w, kWindowModeStandby, true, std::nullopt), TypeSwitchKind::ToStandby);
    EXPECT_EQ(w.WindowMode, kWindowModeStandby);
    EXPECT_EQ(w.width, kSizes.StandbyWidth);
    EXPECT_EQ(w.height, kSizes.StandbyHeight);
}

}  // namespace
}  // namespace tovix
