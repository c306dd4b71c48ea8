// The screen rules on several monitors: which monitor a rectangle stands
// on, the move rules on one monitor's area, a form pulled onto its area,
// and the stored positions read onto the monitors there are. Two monitors
// side by side in pixels, M1 1280 x 800 at 0, 0 and M2 1024 x 768 at
// 1280, 0, 15 twips a pixel.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <vector>

#include "forms/MoveRules.h"
#include "forms/ScreenArea.h"
#include "forms/StoredPositions.h"
#include "settings/SettingsStore.h"

namespace tovix {
namespace {

const std::vector<WinRect> kMonitors{{0, 0, 1280, 800}, {1280, 0, 2304, 768}};

// M1 without a panel; M2 with 30 pixels kept at its bottom.
const ScreenArea kM1Area{{0, 0}, {19200, 12000}, TwipsRect{}};
const ScreenArea kM2Area{{19200, 0}, {15360, 11520}, TwipsRect{-30, 11070, 15390, 11550}};

ScreenArea AreaOf(const TwipsRect& r) {
    const WinRect pixels{r.left / 15, r.top / 15, r.right / 15, r.bottom / 15};
    return MonitorOfRect(kMonitors, pixels).value_or(0) == 0 ? kM1Area : kM2Area;
}

TEST(ScreenArea, ARectangleIsOnTheMonitorHoldingMostOfItElseTheNearest) {
    struct Case {
        const char* name;
        WinRect rect;
        std::size_t monitor;
    };
    const Case cases[] = {
        {"inside M1", {100, 100, 286, 124}, 0},
        {"inside M2", {1500, 300, 1686, 324}, 1},
        {"mostly on M1", {1100, 10, 1286, 34}, 0},
        {"mostly on M2", {1190, 10, 1376, 34}, 1},
        {"equal parts: the first", {1187, 10, 1373, 34}, 0},
        {"below M2, beside M1: M2 is nearer", {2000, 780, 2186, 790}, 1},
        {"far right", {5000, 100, 5186, 124}, 1},
        {"far left and up", {-5000, -300, -4814, -276}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MonitorOfRect(kMonitors, c.rect), c.monitor);
    }
    EXPECT_FALSE(MonitorOfRect({}, WinRect{0, 0, 10, 10}));
    EXPECT_EQ(MonitorOfPoint(kMonitors, {1280, 0}), 1u);
}

TEST(ScreenArea, TheMoveRulesRunOnTheMonitorAndItsPanel) {
    const TwipsSize standby{2790, 360};
    // On one screen at 0, 0 the rules are the one screen's.
    const ScreenArea whole{{}, {15360, 11520}, TwipsRect{-30, 11070, 15390, 11550}};
    for (const TwipsPoint p :
         {TwipsPoint{9000, 9000}, TwipsPoint{-300, 11400}, TwipsPoint{15000, 100}}) {
        EXPECT_EQ(FormMovedPositionOn(whole, p, standby, true, true),
                  FormMovedPosition(p, standby, whole.size, true, true, whole.taskBar));
    }
    struct Case {
        const char* name;
        const ScreenArea& area;
        TwipsPoint position;
        bool DoNotMove;
        TwipsPoint expected;
    };
    const Case cases[] = {
        // M1's bottom corners reach its bottom edge: M2's panel is not M1's.
        {"M1 bottom-right snap", kM1Area, {15000, 9000}, true, {19200 - 2790, 12000 - 360}},
        {"M2 bottom-right snap", kM2Area, {30000, 9000}, true, {34560 - 2790, 11070 - 360}},
        {"M2 top-left snap", kM2Area, {20000, 100}, true, {19200, 0}},
        {"under M2's panel", kM2Area, {25000, 11200}, false, {25000, 11070 - 360}},
        {"off M2's right", kM2Area, {34000, 3000}, false, {34560 - 2790, 3000}},
        {"left of M2, into it", kM2Area, {18000, 3000}, false, {19200, 3000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormMovedPositionOn(c.area, c.position, standby, true, c.DoNotMove), c.expected);
    }
}

TEST(ScreenArea, AFormOffItsAreaIsPulledWhollyOntoItOneThatMeetsItStays) {
    // A dialog of 300 x 200 pixels on M1's area.
    const auto at = [](int left, int top) { return TwipsRect{left, top, left + 4500, top + 3000}; };
    struct Case {
        const char* name;
        TwipsRect rect;
        std::optional<TwipsPoint> expected;
    };
    const Case cases[] = {
        {"inside", at(1500, 1500), std::nullopt},
        {"partly off the right: it meets the area", at(19000, 1500), std::nullopt},
        {"beyond the right edge", at(25000, 6000), TwipsPoint{19200 - 4500, 6000}},
        {"beyond the right and below", at(25000, 11000), TwipsPoint{19200 - 4500, 12000 - 3000}},
        {"above and left", at(-6000, -4000), TwipsPoint{0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PulledOntoArea(kM1Area, c.rect), c.expected);
    }
}

TEST(ScreenArea, AFormOnAMonitorThatWentIsPulledWhollyOntoTheOne) {
    // M2 went; a dialog of 300 x 200 pixels, taken onto M1's area.
    const TwipsRect gone[] = {{19200, 0, 34560, 11520}};
    const auto at = [](int left, int top) { return TwipsRect{left, top, left + 4500, top + 3000}; };
    struct Case {
        const char* name;
        TwipsRect rect;
        std::optional<TwipsPoint> expected;
    };
    const Case cases[] = {
        {"on M1 only", at(1500, 1500), std::nullopt},
        {"partly off M1 elsewhere: beyond its bottom", at(1500, 10500), std::nullopt},
        {"across M1 and the gone M2", at(18000, 1500), TwipsPoint{19200 - 4500, 1500}},
        {"on the gone M2", at(25000, 6000), TwipsPoint{19200 - 4500, 6000}},
        {"on the gone M2, low", at(25000, 10000), TwipsPoint{19200 - 4500, 12000 - 3000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PulledOffGoneMonitors(kM1Area, c.rect, gone), c.expected);
    }
}

TEST(ScreenArea, StoredPositionsOpenOnAMonitorThatIsThere) {
    QTemporaryDir folder;
    SettingsStore store(folder.filePath(QStringLiteral("TovixLanch.ini")));
    const auto seed = [&](const char* top, const char* left, const char* topText,
                          const char* leftText) {
        store.WriteSetting(QStringLiteral("WINDOW"), QString::fromLatin1(top),
                           QString::fromLatin1(topText));
        store.WriteSetting(QStringLiteral("WINDOW"), QString::fromLatin1(left),
                           QString::fromLatin1(leftText));
    };
    const TwipsSize organiser{9000, 6000};
    struct Case {
        const char* name;
        StoredWindow window;
        const char* top;
        const char* left;
        const ScreenArea& opener;
        TwipsPoint expected;
    };
    const Case cases[] = {
        // Nothing stored: centred on the monitor of the window that opens it.
        {"centred on M2",
         StoredWindow::Organiser,
         "",
         "",
         kM2Area,
         {19200 + (15360 - 9000) / 2, (11520 - 6000) / 2}},
        {"centred on M1",
         StoredWindow::Organiser,
         "",
         "",
         kM1Area,
         {(19200 - 9000) / 2, (12000 - 6000) / 2}},
        // Stored on M2 partly off its right edge: pulled onto M2, not M1.
        {"clamped onto M2", StoredWindow::Organiser, "600", "30000", kM1Area, {34560 - 9000, 600}},
        // Stored where no monitor is (a third one, gone): onto the nearest.
        {"a gone monitor", StoredWindow::Organiser, "600", "40000", kM1Area, {34560 - 9000, 600}},
        // A form that places itself stays where it is stored on a monitor,
        // and is pulled onto the nearest only off every monitor.
        {"main window on M2", StoredWindow::Main, "4500", "22500", kM1Area, {22500, 4500}},
        {"main window off every monitor",
         StoredWindow::Main,
         "4500",
         "60000",
         kM1Area,
         {34560 - 9000, 4500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StoredPositionRow& row = StoredPositionOf(c.window);
        seed(row.topKey, row.leftKey, c.top, c.left);
        EXPECT_EQ(LoadStoredPositionOn(store, c.window, organiser, c.opener, AreaOf), c.expected);
    }
}

}  // namespace
}  // namespace tovix
