// The corner watcher's two machines, tick by tick, on the test screen
// (1024 x 768 pixels, 15360 x 11520 twips).
#include <gtest/gtest.h>

#include <vector>

#include "ScreenFixtures.h"
#include "mainwindow/CornerWatcher.h"

namespace tovix {
namespace {

using namespace screen;

using Machine = CornerStep (*)(std::int16_t, const CornerSettings&, PixelPoint, PixelSize,
                               TwipsSize);

// Pointer positions: the four corners and the middle of the screen.
constexpr PixelPoint kTopLeft{0, 0};
// The last pixel column is 1024 - 1 = 1023, and the last row 768 - 1 = 767.
constexpr PixelPoint kTopRight{1023, 0};
constexpr PixelPoint kBottomLeft{0, 767};
constexpr PixelPoint kBottomRight{1023, 767};
constexpr PixelPoint kMiddle{512, 384};

// Where each corner brings a window (twips).
constexpr TwipsPoint kToTopLeft{0, 0};
constexpr TwipsPoint kToTopRight{SW, 0};
constexpr TwipsPoint kToBottomLeft{0, SH};
constexpr TwipsPoint kToBottomRight{SW, SH};

// One tick: where the pointer stands, the state afterwards and where the
// window is brought on it, if anywhere.
struct Tick {
    PixelPoint pointer;
    // 0 is idle, 1 to 4 mean armed in a corner and 5 to 8 mean the window was brought from it. The
    // second group is the first plus 4, so armed 3 becomes 7.
    std::int16_t state;
    // Left out, it demands that the window is not brought on this tick, so a needless second show
    // fails the case.
    std::optional<TwipsPoint> show = std::nullopt;
};

struct Case {
    const char* name;
    // A function pointer lets one table run both machines, which take the same arguments but
    // number two of the corners differently.
    Machine machine;
    CornerSettings settings;
    std::vector<Tick> ticks;
};

// The first number switches the whole watcher on; the four in braces are the corner flags,
// beginning with top-left. Any value but 1 counts as off, as the cases with 2 show.
constexpr CornerSettings kOnlyTopLeft{1, {1, 0, 0, 0}};
constexpr CornerSettings kEveryCorner{1, {1, 1, 1, 1}};

// The cases follow one path: idle, armed on the first tick in an enabled corner, brought on the
// next. A disabled corner freezes the state, while the open screen or another enabled corner
// resets it to 0. Going from top-left, brought, to bottom-right therefore runs 5, 0, 4, 8. The
// edges are uneven: x = 0 and x = 1 both count as left, but on the right only 1023 and beyond do,
// and the same holds for top and bottom.
TEST(CornerMachine, TickByTick) {
    const Case cases[] = {
        {"the first tick arms, the second brings, staying does nothing",
         MainCornerStep,
         kOnlyTopLeft,
         {{kTopLeft, 1}, {kTopLeft, 5, kToTopLeft}, {kTopLeft, 5}, {kTopLeft, 5}}},
        {"leaving and coming back brings the window again",
         MainCornerStep,
         kOnlyTopLeft,
         {{kTopLeft, 1},
          {kTopLeft, 5, kToTopLeft},
          {kMiddle, 0},
          {kTopLeft, 1},
          {kTopLeft, 5, kToTopLeft}}},
        {"a disabled corner keeps an armed state, the armed corner brings at once",
         MainCornerStep,
         kOnlyTopLeft,
         {{kTopLeft, 1}, {kTopRight, 1}, {kBottomRight, 1}, {kTopLeft, 5, kToTopLeft}}},
        {"a disabled corner keeps a shown state: no second visit",
         MainCornerStep,
         kOnlyTopLeft,
         {{kTopLeft, 1}, {kTopLeft, 5, kToTopLeft}, {kTopRight, 5}, {kTopLeft, 5}}},
        {"corner to corner takes one extra tick",
         MainCornerStep,
         kEveryCorner,
         {{kTopLeft, 1},
          {kTopLeft, 5, kToTopLeft},
          {kBottomRight, 0},
          {kBottomRight, 4},
          {kBottomRight, 8, kToBottomRight}}},
        {"armed in one corner, the pointer in another: back to idle first",
         MainCornerStep,
         kEveryCorner,
         {{kTopLeft, 1}, {kBottomLeft, 0}, {kBottomLeft, 2}, {kBottomLeft, 6, kToBottomLeft}}},
        {"MouseView 0 with MouseViewPos_0 1 does nothing",
         MainCornerStep,
         {0, {1, 0, 0, 0}},
         {{kTopLeft, 0}, {kTopLeft, 0}, {kTopLeft, 0}}},
        {"only MouseView 1 switches the watcher on",
         MainCornerStep,
         {2, {1, 1, 1, 1}},
         {{kTopLeft, 0}, {kTopLeft, 0}}},
        {"only a corner flag of 1 enables it",
         MainCornerStep,
         {1, {2, 0, 0, 0}},
         {{kTopLeft, 0}, {kTopLeft, 0}}},
        {"x = 1, y = 1 is still the top-left corner",
         MainCornerStep,
         kEveryCorner,
         {{{1, 1}, 1}, {{0, 1}, 5, kToTopLeft}}},
        {"x = W - 2 is not the right edge, x = W - 1 is",
         MainCornerStep,
         kEveryCorner,
         {{{1022, 0}, 0}, {{1022, 0}, 0}, {{1023, 0}, 3}, {{1023, 1}, 7, kToTopRight}}},
        {"x = 2 is not the left edge",
         MainCornerStep,
         kEveryCorner,
         {{kTopLeft, 1}, {{2, 0}, 0}, {{2, 0}, 0}}},
        {"y = H - 2 is not the bottom edge, y = H - 1 is",
         MainCornerStep,
         kEveryCorner,
         {{{0, 766}, 0}, {{0, 767}, 2}, {{1, 767}, 6, kToBottomLeft}}},
        {"beyond the screen's edges still counts",
         MainCornerStep,
         kEveryCorner,
         {{{-4, -4}, 1},
          {{-4, -4}, 5, kToTopLeft},
          {{1030, 800}, 0},
          {{1030, 800}, 4},
          {{1024, 768}, 8, kToBottomRight}}},
        {"the main window numbers top-right 3 and bottom-left 2",
         MainCornerStep,
         kEveryCorner,
         {{kTopRight, 3},
          {kTopRight, 7, kToTopRight},
          {kMiddle, 0},
          {kBottomLeft, 2},
          {kBottomLeft, 6, kToBottomLeft}}},
        {"the command window numbers top-right 2 and bottom-left 3",
         CommandCornerStep,
         kEveryCorner,
         {{kTopRight, 2},
          {kTopRight, 6, kToTopRight},
          {kMiddle, 0},
          {kBottomLeft, 3},
          {kBottomLeft, 7, kToBottomLeft},
          {kMiddle, 0},
          {kBottomRight, 4},
          {kBottomRight, 8, kToBottomRight}}},
        {"the command window's corner flags follow the settings' order",
         CommandCornerStep,
         {1, {0, 0, 1, 0}},
         {{kTopRight, 0}, {kTopRight, 0}, {kBottomLeft, 3}, {kBottomLeft, 7, kToBottomLeft}}},
        {"CommandMouseView 0 does nothing for the command window",
         CommandCornerStep,
         {0, {1, 1, 1, 1}},
         {{kTopLeft, 0}, {kTopLeft, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins idle, so its first tick in an enabled corner can arm but not bring.
        std::int16_t state = 0;
        for (std::size_t t = 0; t < c.ticks.size(); ++t) {
            // Counted from 1, so the number in a failure matches the position in the case's list.
            SCOPED_TRACE(testing::Message() << "tick " << t + 1);
            const Tick& tick = c.ticks[t];
            // The pointer is compared in pixels but the window is placed in twips, so the step
            // needs the screen size in both units.
            const CornerStep step = c.machine(state, c.settings, tick.pointer, kPixels, kTwips);
            EXPECT_EQ(step.state, tick.state);
            EXPECT_EQ(step.showAt, tick.show);
            // The state that came back is carried on, not the expected one. After one wrong tick
            // the later ones may fail as a consequence, so read the first failure.
            state = step.state;
        }
    }
}

// The command window is loaded on every tick in a corner that may bring
// it, armed or not; nowhere else.
TEST(CornerMachine, EnabledCornerIsReportedOnEveryTickThere) {
    struct Check {
        const char* name;
        CornerSettings settings;
        // Set directly instead of being reached through ticks, so a check can begin in any state.
        std::int16_t state;
        PixelPoint pointer;
        bool enabled;
    };
    // The answer depends on the pointer and the settings, not on the state: 0, 1 and 5 all give
    // true in the same enabled corner, and so does 3, which was armed in a different one. With the
    // watcher off, four enabled flags still give false.
    const Check checks[] = {
        {"idle in an enabled corner", kOnlyTopLeft, 0, kTopLeft, true},
        {"armed there", kOnlyTopLeft, 1, kTopLeft, true},
        {"brought from there", kOnlyTopLeft, 5, kTopLeft, true},
        {"armed elsewhere, in an enabled corner", kEveryCorner, 3, kTopLeft, true},
        {"a disabled corner", kOnlyTopLeft, 0, kTopRight, false},
        {"the watcher switched off", {0, {1, 1, 1, 1}}, 0, kTopLeft, false},
        {"no corner", kEveryCorner, 1, kMiddle, false},
    };
    for (const Check& c : checks) {
        SCOPED_TRACE(c.name);
        // Only this field is compared here; the state and the place to show are left to the table
        // above.
        EXPECT_EQ(CommandCornerStep(c.state, c.settings, c.pointer, kPixels, kTwips).enabledCorner,
                  c.enabled);
    }
}

}  // namespace
}  // namespace tovix
