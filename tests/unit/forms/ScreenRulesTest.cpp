// Tables for the screen rules every form follows: the taskbar, the command
// window beside the main window, the move snap and display changes. Screen
// 1024 x 768 pixels at 15 twips per pixel.
#include <gtest/gtest.h>

#include "ScreenFixtures.h"
#include "forms/MoveRules.h"
#include "forms/TaskBarAvoidance.h"
#include "forms/Twips.h"

namespace tovix {
namespace {

// SW, SH, kPanel and the taskbar rectangles kTopBar, kLeftBar, kBottomBar
// and kRightBar of the test screen.
using namespace screen;

// Checks the placing rules as plain arithmetic on twips, with no real window. A position, a size,
// the screen and an optional taskbar rectangle go in; AvoidTaskBar and PlaceBesideMainWindow
// change the point they are given, while FormMovedPosition and ChengeDisplayPosition return a new
// one. The panel's side, as ClassifyTaskBar names it, decides which edge of the screen is taken
// away. Later tables combine this avoidance with snapping to corners, pulling into the screen and
// a change of display size.
TEST(AvoidTaskBar, PushesThePositionOffThePanelOnEachSide) {
    constexpr TwipsSize size{2790, 1635};
    struct Case {
        const char* name;
        std::optional<TwipsRect> bar;
        TwipsPoint position;
        TwipsPoint expected;
    };
    // The push runs along one axis, up to the panel's inner edge: under the bottom panel the top
    // goes from SH - 1635 to SH - kPanel - 1635 and the left stays 3000. A window clear of the
    // panel is left alone, and so is one over a bar that touches no edge of the screen.
    const Case cases[] = {
        {"top, under it", kTopBar, {3000, 0}, {3000, kPanel}},
        {"top, clear of it", kTopBar, {3000, 900}, {3000, 900}},
        {"left, under it", kLeftBar, {0, 3000}, {kPanel, 3000}},
        {"left, clear of it", kLeftBar, {600, 3000}, {600, 3000}},
        {"bottom, under it", kBottomBar, {3000, SH - 1635}, {3000, SH - kPanel - 1635}},
        {"bottom, clear of it", kBottomBar, {3000, 0}, {3000, 0}},
        {"right, under it", kRightBar, {SW - 2790, 3000}, {SW - kPanel - 2790, 3000}},
        {"right, clear of it", kRightBar, {0, 3000}, {0, 3000}},
        {"floating inside the screen",
         TwipsRect{1500, 1500, 4500, 2000},
         {2000, 1600},
         {2000, 1600}},
        {"no taskbar", std::nullopt, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The function writes into its argument, so each row works on a copy.
        TwipsPoint p = c.position;
        AvoidTaskBar(p, size, screen::kTwips, c.bar);
        EXPECT_EQ(p, c.expected);
    }
}

TEST(AvoidTaskBar, ClassifiesThePanelShapes) {
    EXPECT_EQ(ClassifyTaskBar(kTopBar, screen::kTwips), TaskBarSide::Top);
    EXPECT_EQ(ClassifyTaskBar(kLeftBar, screen::kTwips), TaskBarSide::Left);
    EXPECT_EQ(ClassifyTaskBar(kBottomBar, screen::kTwips), TaskBarSide::Bottom);
    EXPECT_EQ(ClassifyTaskBar(kRightBar, screen::kTwips), TaskBarSide::Right);
    // An empty rectangle has no side, so a taskbar without an area takes nothing from the screen.
    EXPECT_EQ(ClassifyTaskBar(TwipsRect{0, 0, 0, 0}, screen::kTwips), TaskBarSide::None);
}

// The command window moves only if it overlaps the main window, and then sits flush against its
// right or left edge. The side comes from comparing half the free width with the main window's
// centre.
TEST(PlaceBesideMainWindow, MovesAnOverlappingCommandWindowToTheRoomierSide) {
    constexpr TwipsSize command{4500, 450};
    constexpr TwipsSize wide{12000, 450};
    struct Case {
        const char* name;
        TwipsRect main;
        TwipsPoint position;
        TwipsSize size;
        std::optional<TwipsRect> bar;
        int expectedLeft;
    };
    // For a main window from 4800 to 7590 the free width is 15360 - 2790 = 12570, half of it 6285,
    // and the centre 4800 + 1395 = 6195, so the right side wins. The right panel shrinks the free
    // width until the left side wins. The result is not pulled into the screen: 7590 + 12000
    // passes the right edge, and 4800 - 12000 is negative.
    const Case cases[] = {
        {"main window in the left half", {0, 0, 2790, 1635}, {0, 0}, command, std::nullopt, 2790},
        {"main window in the right half",
         {SW - 2790, 0, SW, 1635},
         {SW - 4500, 0},
         command,
         std::nullopt,
         SW - 2790 - 4500},
        {"no overlap", {0, 0, 2790, 1635}, {0, 3000}, command, std::nullopt, 0},
        {"just touching is no overlap", {0, 0, 2790, 1635}, {2790, 0}, command, std::nullopt, 2790},
        // half the free width (6285) is more than the main window's centre (6195)
        {"more room right of the main window",
         {4800, 0, 7590, 1635},
         {4800, 0},
         wide,
         std::nullopt,
         7590},
        // a right panel under the command window ends the usable range at the panel
        {"a right panel takes room away",
         {4800, 0, 7590, 1635},
         {4800, 0},
         wide,
         kRightBar,
         4800 - 12000},
        {"a left panel",
         {kPanel, 0, kPanel + 2790, 1635},
         {0, 0},
         command,
         kLeftBar,
         kPanel + 2790},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwipsPoint p = c.position;
        PlaceBesideMainWindow(p, c.size, screen::kTwips, c.main, c.bar);
        EXPECT_EQ(p.left, c.expectedLeft);
        // The move is sideways in every row; the top must come back as it went in.
        EXPECT_EQ(p.top, c.position.top);
    }
}

TEST(FormMovedPosition, SnapsPullsAndAvoids) {
    constexpr TwipsSize size{2790, 360};
    struct Case {
        const char* name;
        TwipsPoint position;
        bool haveTaskBar;
        // In the rows with a taskbar, true sends the window to a corner; false leaves it where it
        // is, apart from pulling it into the screen and off the panel.
        bool DoNotMove;
        std::optional<TwipsRect> bar;
        TwipsPoint expected;
    };
    // 15360 / 2 - 2790 / 2 = 7680 - 1395 = 6285, and for the top 5760 - 180 = 5580. One pixel is
    // 15 twips, so subtracting 15 puts the centre just short of the middle line.
    const int centreLeft = SW / 2 - 2790 / 2;  // 6285: the centre is on the middle line
    const int centreTop = SH / 2 - 360 / 2;
    // A centre exactly on a middle line belongs to the right or bottom half: 6285, 5580 snaps to
    // 12570, 11160, and one pixel less on both axes snaps to 0, 0. When haveTaskBar is false the
    // bar passed along is ignored as well, so the last row ends at SH - 360, over the bottom
    // panel's place.
    const Case cases[] = {
        {"centre just above and left of the middle",
         {centreLeft - 15, centreTop - 15},
         true,
         true,
         std::nullopt,
         {0, 0}},
        {"centre exactly on both middle lines",
         {centreLeft, centreTop},
         true,
         true,
         std::nullopt,
         {SW - 2790, SH - 360}},
        {"bottom corner above a bottom panel",
         {9000, 9000},
         true,
         true,
         kBottomBar,
         {SW - 2790, SH - kPanel - 360}},
        {"a top panel keeps a top corner below it", {10, 10}, true, true, kTopBar, {0, kPanel}},
        {"a left panel moves a window at left 0", {0, 3000}, true, false, kLeftBar, {kPanel, 3000}},
        {"partly beyond the right edge",
         {SW - 1000, 3000},
         true,
         false,
         std::nullopt,
         {SW - 2790, 3000}},
        {"above and left of the screen", {-400, -400}, true, false, std::nullopt, {0, 0}},
        {"without a taskbar no snap",
         {centreLeft, centreTop},
         false,
         true,
         kBottomBar,
         {centreLeft, centreTop}},
        {"without a taskbar still pulled in",
         {SW, SH},
         false,
         true,
         kBottomBar,
         {SW - 2790, SH - 360}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            FormMovedPosition(c.position, size, screen::kTwips, c.haveTaskBar, c.DoNotMove, c.bar),
            c.expected);
    }
}

TEST(ChengeDisplayPosition, KeepsTheDistanceToTheFarEdgesOfAWiderDisplay) {
    const TwipsScale scale;
    // At the default 15 twips a pixel this is 9600 x 7200, and the larger display below is 12000 x
    // 9000.
    const TwipsSize old640{scale.toTwipsX(640), scale.toTwipsY(480)};
    const TwipsSize new800{scale.toTwipsX(800), scale.toTwipsY(600)};
    const TwipsSize only480{scale.toTwipsX(800), scale.toTwipsY(480)};
    constexpr TwipsSize size{2790, 360};
    struct Case {
        const char* name;
        TwipsSize from;
        TwipsSize to;
        TwipsPoint position;
        // Holds nothing when the change of display calls for no new position, as when the width
        // stays the same.
        std::optional<TwipsPoint> expected;
    };
    // At left 8640 the distance to the old right edge is 9600 - 8640 = 960, so the new left is
    // 12000 - 960 = 11040. Likewise top 6840 is 360 from the bottom and becomes 8640. A top of
    // exactly 5400, three quarters of 7200, is not yet in the bottom quarter and stays.
    const Case cases[] = {
        {"width 640 -> 800, left at 90 %", old640, new800, {8640, 0}, TwipsPoint{11040, 0}},
        {"width 640 -> 800, left at 50 %", old640, new800, {4800, 0}, TwipsPoint{4800, 0}},
        {"width 640 -> 800, top in the bottom quarter",
         old640,
         new800,
         {0, 6840},
         TwipsPoint{0, 8640}},
        {"width 640 -> 800, top at three quarters exactly",
         old640,
         new800,
         {0, 5400},
         TwipsPoint{0, 5400}},
        {"shrink 800 -> 640 pulls the window in",
         new800,
         old640,
         {11000, 8640},
         TwipsPoint{9600 - 2790, 7200 - 360}},
        {"shrink with the window inside", new800, old640, {1500, 1500}, TwipsPoint{1500, 1500}},
        {"height only", new800, only480, {11000, 8640}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChengeDisplayPosition(c.position, size, c.from, c.to, std::nullopt), c.expected);
    }
}

TEST(ChengeDisplayPosition, AvoidsTheTaskBarAgainstTheOldScreen) {
    const TwipsSize from{9600, 7200};
    const TwipsSize to{12000, 9000};
    // A bottom panel as measured on the new display reaches beyond the old
    // screen's bottom, so it still counts as a bottom panel.
    const TwipsRect bar{-30, 9000 - kPanel, 12030, 9030};
    // Top 6840 keeps its distance of 360 to the bottom and becomes 8640, which ends at 9000, on
    // the panel. The push then lifts the window by the panel's height.
    const auto p = ChengeDisplayPosition({0, 6840}, {2790, 360}, from, to, bar);
    // Stops before the next line reads through an empty optional.
    ASSERT_TRUE(p);
    EXPECT_EQ(p->top, 9000 - kPanel - 360);
}

}  // namespace
}  // namespace tovix
