// The pointer followed through the X server's RECORD extension on the
// private desktop: warps (xdotool mousemove) and a device's motion
// (xdotool's relative moves go through XTest) into and out of the zones,
// the place the pointer already had when watching starts, and nothing more
// once the watch has stopped.
#include <gtest/gtest.h>

#include <QStringList>

#include "RunTool.h"
#include "WaitUntil.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11PointerZones.h"

namespace tovix {
namespace {

bool Xdotool(const QStringList& arguments) {
    return RunTool(QStringLiteral("xdotool"), arguments);
}

bool MoveTo(int x, int y) {
    return Xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y)});
}

bool MoveBy(int dx, int dy) {
    return Xdotool({QStringLiteral("mousemove_relative"), QStringLiteral("--"), QString::number(dx),
                    QString::number(dy)});
}

struct PointerZonesDesktop : ::testing::Test {
    X11Connection x11;
    X11PointerZones zones{x11};
    // Each zone change told, in order.
    std::vector<std::optional<std::size_t>> told;
    // A square at the top-left corner and one reaching past the bottom
    // right of the screen.
    const std::vector<PointerZone> watched{{-PointerZone::kBeyond, -PointerZone::kBeyond, 9, 9},
                                           {500, 400, PointerZone::kBeyond, PointerZone::kBeyond}};

    bool watch() {
        return zones.watch(watched,
                           [this](std::optional<std::size_t> zone) { told.push_back(zone); });
    }
    bool toldLast(std::optional<std::size_t> zone) {
        return WaitUntil([&] { return !told.empty() && told.back() == zone; });
    }
};

TEST_F(PointerZonesDesktop, WarpsAndDeviceMotionAreFollowedIntoAndOutOfTheZones) {
    ASSERT_TRUE(x11.connected());
    ASSERT_TRUE(MoveTo(200, 200));
    ASSERT_TRUE(watch());
    // The place it had when the recording started: in no zone.
    ASSERT_TRUE(WaitUntil([&] { return zones.lastSeen() == PixelPoint{200, 200}; }));
    EXPECT_EQ(told, (std::vector<std::optional<std::size_t>>{std::nullopt}));

    ASSERT_TRUE(MoveTo(3, 4));
    EXPECT_TRUE(toldLast(0));
    EXPECT_EQ(zones.lastSeen(), (PixelPoint{3, 4}));
    ASSERT_TRUE(MoveTo(300, 300));
    EXPECT_TRUE(toldLast(std::nullopt));
    // A device's motion, not a warp.
    ASSERT_TRUE(MoveBy(250, 150));
    EXPECT_TRUE(toldLast(1));
    EXPECT_EQ(zones.lastSeen(), (PixelPoint{550, 450}));
    ASSERT_TRUE(MoveBy(-300, -300));
    EXPECT_TRUE(toldLast(std::nullopt));
    // Moving within no zone tells nothing.
    const std::size_t before = told.size();
    ASSERT_TRUE(MoveTo(260, 180));
    ASSERT_TRUE(WaitUntil([&] { return zones.lastSeen() == PixelPoint{260, 180}; }));
    EXPECT_EQ(told.size(), before);

    // Stopped: nothing is followed or told any more.
    ASSERT_TRUE(zones.watch({}, nullptr));
    EXPECT_EQ(zones.lastSeen(), std::nullopt);
    ASSERT_TRUE(MoveTo(2, 2));
    x11.sync();
    EXPECT_TRUE(HoldsThroughout([&] { return told.size() == before; }, 300));
}

TEST_F(PointerZonesDesktop, APointerAlreadyInAZoneIsToldWhenWatchingStarts) {
    ASSERT_TRUE(MoveTo(5, 5));
    ASSERT_TRUE(watch());
    EXPECT_TRUE(toldLast(0));
    // Watching other zones keeps the recording and tells by them from
    // there on: (15, 15) lies in the new first zone only.
    told.clear();
    ASSERT_TRUE(zones.watch({{12, 12, 20, 20}},
                            [this](std::optional<std::size_t> zone) { told.push_back(zone); }));
    EXPECT_EQ(zones.lastSeen(), (PixelPoint{5, 5}));
    ASSERT_TRUE(MoveTo(15, 15));
    EXPECT_TRUE(toldLast(0));
    ASSERT_TRUE(MoveTo(5, 5));
    EXPECT_TRUE(toldLast(std::nullopt));
}

TEST(PointerZonesNoDisplay, NothingToWatchWithoutAServer) {
    X11Connection none(QByteArrayLiteral(":4095"));
    X11PointerZones zones(none);
    EXPECT_FALSE(zones.watch({{0, 0, 1, 1}}, nullptr));
    EXPECT_EQ(zones.lastSeen(), std::nullopt);
    EXPECT_TRUE(zones.watch({}, nullptr));
}

}  // namespace
}  // namespace tovix
