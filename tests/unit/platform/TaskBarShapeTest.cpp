/*
 * Checks the geometry that turns a reserved screen edge into a taskbar rectangle, and the two
 * searches that find such an edge, one from strut widths and one from a work area. The rectangle
 * tests go forwards, from edge and thickness to coordinates, and then feed the result to a local
 * classifier to see that the side can be recovered from the coordinates alone. The searches go the
 * other way and yield an edge with its thickness, or nothing when no side is reserved. The tests
 * share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "ScreenFixtures.h"
#include "platform/linux/TaskBarShape.h"

namespace tovix {
namespace {

TEST(TaskBarShape, ReservedEdgeBecomesTheShapeOfThatSide) {
    struct Case {
        ScreenEdge edge;
        int thickness;
        WinRect expected;
    };
    // Three sides of each rectangle lie 2 pixels outside the 1024 by 768 screen, and the fourth
    // marks the thickness. Bottom with 30 gives a top of 768 - 30 = 738, and Right with 30 gives a
    // left of 1024 - 30 = 994.
    const Case cases[] = {
        {ScreenEdge::Top, 30, {-2, -2, 1026, 30}},
        {ScreenEdge::Left, 30, {-2, -2, 30, 770}},
        {ScreenEdge::Bottom, 30, {-2, 738, 1026, 770}},
        {ScreenEdge::Right, 30, {994, -2, 1026, 770}},
        {ScreenEdge::Bottom, 1, {-2, 767, 1026, 770}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(taskBarShape({c.edge, c.thickness}, screen::kPixels), c.expected)
            << static_cast<int>(c.edge) << " " << c.thickness;
    }
}

// The side tests the placement code applies to a taskbar rectangle.
enum class Side { Top, Left, Bottom, Right, None };
Side sideOf(WinRect r, PixelSize screen) {
    // Top and Left shapes both start at (-2, -2), so only the width separates them: at thickness
    // 30 on a 1024 wide screen, Top spans 1028 and Left spans 32.
    if (r.left < 0 && r.top < 0) {
        return r.right - r.left > screen.width ? Side::Top : Side::Left;
    }
    if (r.bottom > screen.height && r.left < 0) {
        return Side::Bottom;
    }
    // A Bottom shape also passes the right edge of the screen; its negative left is what keeps it
    // out of this branch.
    if (r.bottom > screen.height && r.left >= 0 && r.right > screen.width) {
        return Side::Right;
    }
    return Side::None;
}

TEST(TaskBarShape, EveryShapeIsClassifiedAsItsOwnSide) {
    const std::pair<ScreenEdge, Side> cases[] = {{ScreenEdge::Top, Side::Top},
                                                 {ScreenEdge::Left, Side::Left},
                                                 {ScreenEdge::Bottom, Side::Bottom},
                                                 {ScreenEdge::Right, Side::Right}};
    for (PixelSize screen : {screen::kPixels, PixelSize{640, 480}, PixelSize{3840, 2160}}) {
        // The thickest bar stays well below the narrowest screen, 202 against 640, so a Left shape
        // cannot pass for a Top one.
        for (int thickness : {1, 30, 200}) {
            for (const auto& [edge, side] : cases) {
                EXPECT_EQ(sideOf(taskBarShape({edge, thickness}, screen), screen), side)
                    << static_cast<int>(edge) << " " << thickness << " " << screen.width;
            }
        }
    }
}

TEST(TaskBarShape, WidestStrutEdge) {
    struct Case {
        StrutWidths strut;  // left, right, top, bottom
        std::optional<ReservedEdge> expected;
    };
    // The largest width wins, and zero or negative widths reserve nothing. With the bottom at 0,
    // the three-way tie at 30 goes to the top, ahead of left and right.
    const Case cases[] = {
        {{0, 0, 0, 0}, std::nullopt},
        {{30, 0, 0, 0}, ReservedEdge{ScreenEdge::Left, 30}},
        {{0, 30, 0, 0}, ReservedEdge{ScreenEdge::Right, 30}},
        {{0, 0, 30, 0}, ReservedEdge{ScreenEdge::Top, 30}},
        {{0, 0, 0, 30}, ReservedEdge{ScreenEdge::Bottom, 30}},
        {{10, 0, 40, 20}, ReservedEdge{ScreenEdge::Top, 40}},
        {{30, 30, 30, 30}, ReservedEdge{ScreenEdge::Bottom, 30}},  // ties prefer the bottom
        {{30, 30, 30, 0}, ReservedEdge{ScreenEdge::Top, 30}},
        {{-5, 0, 0, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(widestStrutEdge(c.strut), c.expected)
            << c.strut.left << "," << c.strut.right << "," << c.strut.top << "," << c.strut.bottom;
    }
}

TEST(TaskBarShape, WidestReservedEdgeOfAWorkArea) {
    struct Case {
        WinRect workArea;
        std::optional<ReservedEdge> expected;
    };
    // Right and bottom are coordinates, not widths, so the reserved part is what remains up to the
    // screen's edge: 1024 - 994 = 30. With 24 on the left and 30 on top, the top wins.
    const Case cases[] = {
        {{0, 0, 1024, 768}, std::nullopt},
        {{30, 0, 1024, 768}, ReservedEdge{ScreenEdge::Left, 30}},
        {{0, 30, 1024, 768}, ReservedEdge{ScreenEdge::Top, 30}},
        {{0, 0, 1024, 738}, ReservedEdge{ScreenEdge::Bottom, 30}},
        {{0, 0, 994, 768}, ReservedEdge{ScreenEdge::Right, 30}},
        {{24, 30, 1024, 768}, ReservedEdge{ScreenEdge::Top, 30}},
        {{-10, -10, 1034, 778}, std::nullopt},  // larger than the screen: nothing reserved
    };
    for (const Case& c : cases) {
        EXPECT_EQ(widestReservedEdge(c.workArea, screen::kPixels), c.expected)
            << c.workArea.left << "," << c.workArea.top << "," << c.workArea.right << ","
            << c.workArea.bottom;
    }
}

}  // namespace
}  // namespace tovix
