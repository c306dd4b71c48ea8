// Tables for the twips helper, the window sizes, the start position, the
// compact style's page label and the drive menu.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "forms/DriveMenu.h"
#include "forms/Twips.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/PageTurning.h"
#include "mainwindow/StartPosition.h"
#include "mainwindow/WindowSizes.h"

namespace tovix {
namespace {

// Checks the arithmetic under the main window's layout and the rules built on it. RoundHalfEven
// comes first because the later tables depend on it: TwipsScale rounds and clamps the same way in
// both directions, and the window sizes are sums of control sizes that may end on half a twip. The
// start position, the page label and the drive menu are checked as plain functions of their
// arguments, with no window open.
TEST(Twips, RoundsHalvesToEven) {
    const std::pair<double, int> cases[] = {{0.5, 0},     {1.5, 2},      {2.5, 2},    {3.5, 4},
                                            {-0.5, 0},    {-1.5, -2},    {2.4999, 2}, {2.5001, 3},
                                            {637.5, 638}, {-637.5, -638}};
    for (auto [value, expected] : cases) {
        EXPECT_EQ(RoundHalfEven(value), expected) << value;
    }
}

// A stored position no int holds (1e10 twips, say) is clamped before it is
// converted, which would be undefined. Every result stays within a billion,
// so that the placement rules can add or subtract two of them.
TEST(Twips, NumbersBeyondAnyScreenAreClampedBeforeConversion) {
    // Two such limits add up to 2,000,000,000, still below the largest int of 2,147,483,647. A
    // limit above 1,073,741,823 would let a sum of two overflow.
    constexpr int kLimit = 1000000000;
    const double infinity = std::numeric_limits<double>::infinity();
    // Halves near the limit still go to even: 999999998.5 becomes 999999998, and -999999999.5
    // becomes -1000000000, which is the limit itself. NaN has no side to be clamped to and gives
    // 0.
    const struct {
        const char* name;
        double value;
        int expected;
    } cases[] = {
        {"1e10", 1e10, kLimit},
        {"2147483648", 2147483648.0, kLimit},
        {"3e38 (near the largest float)", 3e38, kLimit},
        {"-3e38", -3e38, -kLimit},
        {"-2147483649", -2147483649.0, -kLimit},
        {"the largest int", 2147483647.0, kLimit},
        {"the smallest int", -2147483648.0, -kLimit},
        {"the limit", 1e9, kLimit},
        {"a half below the limit", 999999998.5, 999999998},
        {"a half above the lower limit", -999999999.5, -kLimit},
        {"infinity", infinity, kLimit},
        {"minus infinity", -infinity, -kLimit},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), 0},
    };
    const TwipsScale at96;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RoundHalfEven(c.value), c.expected);
        // The float call is made only where the value survives the narrowing; 2147483647, for one,
        // would become 2147483648. NaN needs its own test because it never equals itself.
        if (std::isnan(c.value) || static_cast<float>(c.value) == c.value) {
            // As a stored single-precision number.
            EXPECT_EQ(RoundHalfEven(static_cast<float>(c.value)), c.expected);
        }
        // At 15 twips per pixel 1e11 still gives about 6.7e9 pixels, beyond the limit, whereas
        // 1e10 would give about 6.7e8 and no longer be clamped.
        if (std::fabs(c.value) >= 1e11) {
            // Beyond the limit even after the scale divides or multiplies.
            EXPECT_EQ(at96.toPixelsX(c.value), c.expected);
            EXPECT_EQ(at96.toTwipsY(c.value), c.expected);
        }
    }
    // The clamped billion pixels times 15 is beyond the limit again, so the way back has to clamp
    // a second time.
    EXPECT_EQ(at96.toTwipsX(at96.toPixelsX(3e38)), kLimit);
}

TEST(Twips, ConvertsWithTheLogicalResolution) {
    const TwipsScale at96;
    EXPECT_EQ(at96.toTwipsX(1), 15);
    EXPECT_EQ(at96.toPixelsY(4305), 287);
    EXPECT_EQ(at96.toPixelsX(22.5), 2);  // 1.5 pixels -> 2
    EXPECT_EQ(at96.toPixelsX(37.5), 2);  // 2.5 pixels -> 2
    // An inch has 1440 twips, so 144 dots per inch give 10 twips per pixel across and 120 give 12
    // down. The two directions must not be mixed up.
    const TwipsScale at144(144, 120);
    EXPECT_EQ(at144.toTwipsX(1), 10);
    EXPECT_EQ(at144.toTwipsY(1), 12);
    EXPECT_EQ(at144.toPixelsX(2775), 278);  // 277.5 -> 278
    // A resolution of 0 falls back to the default scale, which avoids a division by zero.
    EXPECT_EQ(TwipsScale(0, 0), TwipsScale());
}

// Fills in the designed sizes and leaves pixelWidth and pixelHeight at their defaults, which the
// rounding test then overrides.
LauncherControlSizes DesignedControls(int frameWidth, int frameHeight) {
    LauncherControlSizes c;
    c.FrameWidth = frameWidth;
    c.FrameHeight = frameHeight;
    c.cmdLanchWidth = MainLayout::cmdLanch0.width;
    c.cmdLanchHeight = MainLayout::cmdLanch0.height;
    c.pictureAppIconWidth = MainLayout::pictureAppIcon0.width;
    c.VScroll1Width = MainLayout::VScroll1.width;
    c.cmdExplorerHeight = MainLayout::ToolButtonHeight;
    c.comboLanchPageHeight = MainLayout::comboLanchPage.height;
    c.pictureLanchLHeight = MainLayout::pictureLanchL.height;
    return c;
}

TEST(WindowSizes, FollowTheControlSizes) {
    struct Case {
        int frameWidth, frameHeight;
        int width, largeHeight, compactHeight, standbyHeight;
    };
    // The frame is added once to each size, so a frame of 30 makes each of the four 30 larger.
    const Case cases[] = {
        // 2175 + 375 + 255 - 15; 360 + 360 * 10 + 360 - 15; 1275 + 360
        {0, 0, 2790, 4305, 1635, 360},
        {30, 30, 2820, 4335, 1665, 390},
    };
    for (const Case& c : cases) {
        const LauncherControlSizes controls = DesignedControls(c.frameWidth, c.frameHeight);
        EXPECT_EQ(LauncherWidthOf(controls), c.width);
        // The second argument is the style: 0 for the large column, 1 for the compact grid.
        EXPECT_EQ(LauncherHeightOf(controls, 0), c.largeHeight);
        EXPECT_EQ(LauncherHeightOf(controls, 1), c.compactHeight);
        EXPECT_EQ(LauncherHeightOf(controls, 1), c.frameHeight + 1275 + 360);
        EXPECT_EQ(StandbyHeightOf(controls), c.standbyHeight);
    }
}

TEST(WindowSizes, RoundHalvesOfATwipToEven) {
    LauncherControlSizes c = DesignedControls(0, 0);
    c.pixelWidth = 12.5;  // 2805 - 12.5 = 2792.5
    // The pixel height counts in each of the ten rows and once more at the end: a row is 375 less
    // one pixel, so 12.5 gives rows of 362.5 where 15 gives 360.
    c.pixelHeight = 12.5;
    EXPECT_EQ(LauncherWidthOf(c), 2792);
    // 360 + 362.5 * 10 + 360 - 12.5 = 4332.5
    EXPECT_EQ(LauncherHeightOf(c, 0), 4332);
}

TEST(StartPosition, FromTheStartPosSetting) {
    const TwipsSize screen{15360, 11520};
    const TwipsPoint stored{1234, 567};
    struct Case {
        std::int16_t StartPos;
        std::optional<TwipsPoint> expected;
    };
    // 0 to 3 are the screen's corners, and the far ones are the bare screen size with no window
    // size taken off. 4 takes the stored position, and other values give no position at all.
    const Case cases[] = {{0, TwipsPoint{0, 0}},      {1, TwipsPoint{15360, 0}},
                          {2, TwipsPoint{0, 11520}},  {3, TwipsPoint{15360, 11520}},
                          {4, TwipsPoint{1234, 567}}, {5, std::nullopt},
                          {-1, std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(StartPosition(c.StartPos, screen, stored), c.expected) << c.StartPos;
    }
}

TEST(PageTurning, LabelReleaseInsideTurnsWithinTheTwentyPages) {
    using B = MouseButtonCode;
    struct Case {
        const char* name;
        B button;
        int x, y;
        int page;
        std::optional<int> expected;
    };
    // The label measures 25 by 17 and both far edges count as inside, so 25, 17 turns the page
    // while 26 or 18 does not. At page 1 or 20 the answer is empty, unlike PageAfterStep, which
    // returns the same page.
    const Case cases[] = {
        {"left on page 1", B::Left, 5, 5, 1, 2},
        {"right on page 2", B::Right, 5, 5, 2, 1},
        {"left on page 20", B::Left, 5, 5, 20, std::nullopt},
        {"right on page 1", B::Right, 5, 5, 1, std::nullopt},
        {"middle button", B::Middle, 5, 5, 5, std::nullopt},
        {"on the far corner, edges included", B::Left, 25, 17, 5, 6},
        {"on the near corner", B::Left, 0, 0, 5, 6},
        {"just right of the label", B::Left, 26, 5, 5, std::nullopt},
        {"just below the label", B::Left, 5, 18, 5, std::nullopt},
        {"left of the label", B::Right, -1, 5, 5, std::nullopt},
        {"above the label", B::Right, 5, -1, 5, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PageAfterLabelRelease(c.button, c.x, c.y, 25, 17, c.page, c.page), c.expected);
    }
}

TEST(DriveMenu, OneItemPerVolumeInOrderWithItsCaption) {
    const std::vector<Volume> volumes = {
        {QStringLiteral("/"), QStringLiteral("/ HardDisk"), DriveKind::HardDisk},
        {QStringLiteral("/media/usb"), QStringLiteral("/media/usb STICK"), DriveKind::Removable},
    };
    // An item puts the caption first and the path second, the other way round from a Volume. The
    // vectors are compared whole, so the order of the volumes counts too.
    const std::vector<DriveMenuItem> expected = {
        {QStringLiteral("/ HardDisk"), QStringLiteral("/")},
        {QStringLiteral("/media/usb STICK"), QStringLiteral("/media/usb")},
    };
    EXPECT_EQ(BuildDriveMenuItems(volumes), expected);
}

TEST(DriveMenu, KeepsThePlaceholderWithoutDrives) {
    // The placeholder item carries an empty path, which sets it apart from the drive items above.
    const std::vector<DriveMenuItem> expected = {{QStringLiteral("(ドライブ名)"), QString()}};
    EXPECT_EQ(BuildDriveMenuItems({}), expected);
}

}  // namespace
}  // namespace tovix
