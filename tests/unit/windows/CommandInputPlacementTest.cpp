// Tables for where the command input window opens (each CommandStartPos,
// with a panel on each edge) and where it goes after a move. Screen
// 1024 x 768 pixels at 15 twips per pixel; the window 7230 x 705 twips
// with its frame.
#include <gtest/gtest.h>

#include "ScreenFixtures.h"
#include "windows/commandinput/CommandInputPlacement.h"

namespace tovix {
namespace {

// SW, SH, kPanel and the taskbar rectangles kTopBar, kLeftBar, kBottomBar
// and kRightBar of the test screen.
using namespace screen;

constexpr TwipsSize kSize{7230, 705};
constexpr int W = kSize.width;
constexpr int H = kSize.height;

// A standby main window (2790 x 360) far from every place the command
// window opens at, unless a case puts it elsewhere.
const TwipsRect kMainAway{6000, 5000, 6000 + 2790, 5000 + 360};

CommandStart Start(std::int16_t pos, TwipsRect main = kMainAway) {
    CommandStart s;
    s.CommandStartPos = pos;
    s.size = kSize;
    s.screen = screen::kTwips;
    s.mainWindow = main;
    return s;
}

struct StartCase {
    const char* name;
    std::int16_t pos;
    std::optional<TwipsRect> bar;
    TwipsPoint expected;
};

TEST(CommandLoadPosition, EachCornerWithAPanelOnEachEdge) {
    const StartCase cases[] = {
        {"top-left, no panel", 1, std::nullopt, {0, 0}},
        {"top-left, panel top", 1, kTopBar, {0, kPanel}},
        {"top-left, panel left", 1, kLeftBar, {kPanel, 0}},
        {"top-left, panel bottom", 1, kBottomBar, {0, 0}},
        {"top-left, panel right", 1, kRightBar, {0, 0}},
        {"top-right, no panel", 2, std::nullopt, {SW - W, 0}},
        {"top-right, panel top", 2, kTopBar, {SW - W, kPanel}},
        {"top-right, panel right", 2, kRightBar, {SW - kPanel - W, 0}},
        {"top-right, panel left", 2, kLeftBar, {SW - W, 0}},
        {"bottom-left, no panel", 3, std::nullopt, {0, SH - H}},
        {"bottom-left, panel bottom", 3, kBottomBar, {0, SH - kPanel - H}},
        {"bottom-left, panel left", 3, kLeftBar, {kPanel, SH - H}},
        {"bottom-left, panel top", 3, kTopBar, {0, SH - H}},
        {"bottom-right, no panel", 4, std::nullopt, {SW - W, SH - H}},
        {"bottom-right, panel bottom", 4, kBottomBar, {SW - W, SH - kPanel - H}},
        {"bottom-right, panel right", 4, kRightBar, {SW - kPanel - W, SH - H}},
        {"bottom-right, panel top", 4, kTopBar, {SW - W, SH - H}},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CommandLoadPosition(Start(c.pos), c.bar), c.expected);
    }
}

TEST(CommandLoadPosition, BesideTheMainWindowAlignsTopOrBottomByTheScreenHalf) {
    // Main window in the top half, on the left: aligned tops, then moved to
    // its right (it overlaps the main window at first).
    const TwipsRect upperLeft{0, 1500, 2790, 1500 + 1635};
    EXPECT_EQ(CommandLoadPosition(Start(0, upperLeft), std::nullopt),
              (TwipsPoint{upperLeft.right, 1500}));
    // In the bottom half, on the right: aligned bottoms, moved to its left.
    const TwipsRect lowerRight{SW - 2790, 9000, SW, 9000 + 1635};
    EXPECT_EQ(CommandLoadPosition(Start(0, lowerRight), std::nullopt),
              (TwipsPoint{SW - 2790 - W, lowerRight.bottom - H}));
    // A top exactly on the middle counts as the bottom half.
    const TwipsRect middle{0, SH / 2, 2790, SH / 2 + 360};
    EXPECT_EQ(CommandStartPosition(Start(0, middle)), (TwipsPoint{0, SH / 2 + 360 - H}));
}

TEST(CommandLoadPosition, BesideTheMainWindowKeepsClearOfAPanel) {
    // Main window in the top-left corner beside a left panel: the command
    // window goes to its right; its own left edge is the main window's.
    const TwipsRect main{kPanel, 0, kPanel + 2790, 360};
    EXPECT_EQ(CommandLoadPosition(Start(0, main), kLeftBar), (TwipsPoint{kPanel + 2790, 0}));
    // Under a top panel the top is pushed down first.
    const TwipsRect underTop{0, kPanel, 2790, kPanel + 360};
    EXPECT_EQ(CommandLoadPosition(Start(0, underTop), kTopBar), (TwipsPoint{2790, kPanel}));
}

TEST(CommandLoadPosition, TheSavedPositionOrTheScreenCentre) {
    CommandStart saved = Start(5);
    saved.savedTop = QStringLiteral("3000");
    saved.savedLeft = QStringLiteral("1200");
    EXPECT_EQ(CommandLoadPosition(saved, std::nullopt), (TwipsPoint{1200, 3000}));

    // Never saved: centred, halves rounded to even ((11520 - 705) / 2 =
    // 5407.5 -> 5408).
    EXPECT_EQ(CommandLoadPosition(Start(5), std::nullopt), (TwipsPoint{(SW - W) / 2, 5408}));
    CommandStart odd = Start(5);
    odd.size = {7231, 705};
    odd.screen = {SW, 11521};
    // (15360 - 7231) / 2 = 4064.5 -> 4064; (11521 - 705) / 2 = 5408.
    EXPECT_EQ(CommandStartPosition(odd), (TwipsPoint{4064, 5408}));

    // Stored texts are read as rounded numbers; a text that is no number
    // reads as the default.
    CommandStart fractions = Start(5);
    fractions.savedTop = QStringLiteral("2.5");
    fractions.savedLeft = QStringLiteral("junk");
    EXPECT_EQ(CommandStartPosition(fractions), (TwipsPoint{(SW - W) / 2, 2}));

    // Any value outside 0 to 4 means the saved position.
    CommandStart other = Start(-3);
    other.savedTop = QStringLiteral("15");
    other.savedLeft = QStringLiteral("30");
    EXPECT_EQ(CommandStartPosition(other), (TwipsPoint{30, 15}));
}

TEST(CommandLoadPosition, ASavedPositionOffTheScreenStaysOff) {
    CommandStart far = Start(5);
    far.savedTop = QStringLiteral("-4000");
    far.savedLeft = QStringLiteral("99999");
    EXPECT_EQ(CommandLoadPosition(far, std::nullopt), (TwipsPoint{99999, -4000}));
    // Only the taskbar rule applies: a right panel pulls it back left of it.
    EXPECT_EQ(CommandLoadPosition(far, kRightBar), (TwipsPoint{SW - kPanel - W, -4000}));
}

struct MoveCase {
    const char* name;
    TwipsPoint moved;
    bool haveTaskBar;
    bool DoNotMove;
    std::optional<TwipsRect> bar;
    TwipsPoint expected;
};

TEST(CommandMovedPosition, SnapScreenAndPanel) {
    // Centre lines of the window: left + W / 2 and top + H / 2.
    const int justAboveMiddle = SH / 2 - H / 2 - 15;
    const MoveCase cases[] = {
        {"no snap: stays", {3000, 4000}, true, false, std::nullopt, {3000, 4000}},
        {"snap: just above and left of the middle goes top-left",
         {SW / 2 - W / 2 - 15, justAboveMiddle},
         true,
         true,
         std::nullopt,
         {0, 0}},
        {"snap: off without a known taskbar",
         {3000, 4000},
         false,
         true,
         std::nullopt,
         {3000, 4000}},
        {"snap to the bottom-right above a bottom panel",
         {9000, 9000},
         true,
         true,
         kBottomBar,
         {SW - W, SH - kPanel - H}},
        {"snap to the top-left below a top panel", {10, 10}, true, true, kTopBar, {0, kPanel}},
        {"partly off the left and the top", {-300, -45}, true, false, std::nullopt, {0, 0}},
        {"partly off the right and the bottom",
         {SW - 100, SH - 10},
         true,
         false,
         std::nullopt,
         {SW - W, SH - H}},
        {"on the left panel", {0, 3000}, true, false, kLeftBar, {kPanel, 3000}},
        {"under the right panel", {SW - W, 3000}, true, false, kRightBar, {SW - kPanel - W, 3000}},
        {"without a known taskbar the panel is not avoided",
         {0, 3000},
         false,
         false,
         kLeftBar,
         {0, 3000}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CommandMovedPosition(c.moved, kSize, screen::kTwips, c.haveTaskBar, c.DoNotMove,
                                       c.bar, kMainAway),
                  c.expected);
    }
}

TEST(CommandMovedPosition, ACentreExactlyOnTheMiddleSnapsToTheBottomRight) {
    // An even size, so the centre can lie exactly on both middle lines.
    constexpr TwipsSize even{7230, 704};
    const TwipsPoint centred{SW / 2 - even.width / 2, SH / 2 - even.height / 2};
    EXPECT_EQ(
        CommandMovedPosition(centred, even, screen::kTwips, true, true, std::nullopt, kMainAway),
        (TwipsPoint{SW - even.width, SH - even.height}));
    // One twip above and left of it: the top-left corner.
    const TwipsPoint above{centred.left - 1, centred.top - 1};
    EXPECT_EQ(
        CommandMovedPosition(above, even, screen::kTwips, true, true, std::nullopt, kMainAway),
        (TwipsPoint{0, 0}));
}

TEST(CommandMovedPosition, MovedOntoTheMainWindowGoesBesideIt) {
    // Main window in the left half: the command window goes to its right.
    const TwipsRect leftMain{1500, 3000, 1500 + 2790, 3000 + 1635};
    EXPECT_EQ(CommandMovedPosition({2000, 3500}, kSize, screen::kTwips, true, false, std::nullopt,
                                   leftMain),
              (TwipsPoint{leftMain.right, 3500}));
    // In the right half: to its left.
    const TwipsRect rightMain{SW - 2790, 3000, SW, 3000 + 1635};
    EXPECT_EQ(CommandMovedPosition({SW - W, 3500}, kSize, screen::kTwips, true, false, std::nullopt,
                                   rightMain),
              (TwipsPoint{SW - 2790 - W, 3500}));
    // Beside it happens after the screen rule, so it may leave the screen:
    // a wide main window on the left with less room to its right puts the
    // command window off the left edge.
    const TwipsRect wideMain{0, 0, 9000, 1635};
    EXPECT_EQ(CommandMovedPosition({100, 100}, kSize, screen::kTwips, true, false, std::nullopt,
                                   wideMain),
              (TwipsPoint{-W, 100}));
}

// On several monitors: the rules on one monitor's area. M2 is 1024 x 768
// pixels at 1280, 0 with 30 pixels kept at its bottom (twips below).
TEST(CommandInputPlacementOnMonitors, TheStartRulesRunOnTheMonitorOfTheMainWindow) {
    const ScreenArea m2{{19200, 0}, {15360, 11520}, TwipsRect{-30, 11070, 15390, 11550}};
    const int R = 19200 + 15360;
    const TwipsRect mainOnM2{22500, 4500, 22500 + 2790, 4500 + 360};
    struct Case {
        const char* name;
        std::int16_t pos;
        TwipsPoint expected;
    };
    const Case cases[] = {
        {"top-left", 1, {19200, 0}},
        {"top-right", 2, {R - W, 0}},
        {"bottom-left, above M2's panel", 3, {19200, 11070 - H}},
        {"bottom-right, above M2's panel", 4, {R - W, 11070 - H}},
        // Beside the main window: its left edge and top (it stands in M2's
        // upper half), then clear of it to the roomier side.
        {"beside the main window", 0, {22500 + 2790, 4500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CommandLoadPositionOn(Start(c.pos, mainOnM2), m2, std::nullopt, false),
                  c.expected);
    }
    // Where it was closed: kept on its monitor, pulled onto it when it
    // stands on none (the monitor it was on is gone).
    CommandStart saved = Start(5, mainOnM2);
    saved.savedTop = QStringLiteral("600");
    saved.savedLeft = QStringLiteral("21000");
    EXPECT_EQ(SavedCommandPosition(saved, m2), (TwipsPoint{21000, 600}));
    EXPECT_EQ(CommandLoadPositionOn(saved, m2, TwipsPoint{40000, 600}, true),
              (TwipsPoint{R - W, 600}));
    // Nothing saved: centred on the area.
    saved.savedTop.clear();
    saved.savedLeft.clear();
    EXPECT_EQ(SavedCommandPosition(saved, m2),
              (TwipsPoint{19200 + (15360 - W) / 2, RoundHalfEven((11520 - H) / 2.0)}));
    // The move rules on the area.
    EXPECT_EQ(CommandMovedPositionOn(m2, {30000, 11000}, kSize, true, false, mainOnM2),
              (TwipsPoint{R - W, 11070 - H}));
}

}  // namespace
}  // namespace tovix
