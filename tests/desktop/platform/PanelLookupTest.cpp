// The panel as the placement code finds it: the first top-level window whose
// class is the taskbar's, with the taskbar's rectangle. Runs once per panel
// edge (tint2 with a 30-pixel strut) and once with no panel at all.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <map>

#include "ScreenFixtures.h"
#include "X11TestClient.h"
#include "platform/linux/X11Desktop.h"

namespace tovix {
namespace {

struct PanelCase {
    WinRect taskBar;   // the rectangle the taskbar lookup must report
    WinRect workArea;  // what the window manager leaves free
};

// The 1024 x 768 test screen, 30-pixel panel.
const std::map<QString, PanelCase> kPanels = {
    {"bottom", {{-2, 738, 1026, 770}, {0, 0, 1024, 738}}},
    {"top", {{-2, -2, 1026, 30}, {0, 30, 1024, 768}}},
    {"left", {{-2, -2, 30, 770}, {30, 0, 1024, 768}}},
    {"right", {{994, -2, 1026, 770}, {0, 0, 994, 768}}},
    {"none", {{0, 0, 0, 0}, {0, 0, 1024, 768}}},
};

// What the placement code does: walk the top-level windows and keep those
// whose class name is the taskbar's.
std::vector<WindowHandle> taskBars(const Desktop& desktop) {
    std::vector<WindowHandle> found;
    for (WindowHandle window : desktop.topLevelWindows()) {
        if (desktop.windowClassName(window) == QLatin1String(Desktop::kTaskBarClass)) {
            found.push_back(window);
        }
    }
    return found;
}

class PanelLookup : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(x11_.connected());
        panel_ = qEnvironmentVariable("TOVIX_TEST_PANEL", QStringLiteral("none"));
        ASSERT_TRUE(kPanels.contains(panel_)) << panel_.toStdString();
    }

    X11Connection x11_;
    X11Desktop desktop_{x11_};
    QString panel_;
};

TEST_F(PanelLookup, ScreenAndWorkArea) {
    EXPECT_EQ(desktop_.screenSize(), screen::kPixels);
    EXPECT_EQ(desktop_.workArea(), kPanels.at(panel_).workArea);
}

TEST_F(PanelLookup, TheTaskBarIsFoundWithItsShape) {
    const std::vector<WindowHandle> found = taskBars(desktop_);
    ASSERT_EQ(found.size(), 1u);
    const WindowHandle taskBar = found.front();
    EXPECT_TRUE(desktop_.isWindow(taskBar));
    EXPECT_EQ(desktop_.windowRect(taskBar), kPanels.at(panel_).taskBar);

    if (panel_ == QLatin1String("none")) {
        EXPECT_EQ(taskBar, Desktop::kPseudoTaskBar);
    } else {
        // The real panel window: tint2's own WM_CLASS, no stand-in listed.
        EXPECT_NE(taskBar, Desktop::kPseudoTaskBar);
        const auto wmClass = x11_.property8(taskBar, XCB_ATOM_WM_CLASS);
        ASSERT_TRUE(wmClass);
        EXPECT_TRUE(wmClass->startsWith("tint2")) << wmClass->toStdString();
        const auto windows = desktop_.topLevelWindows();
        EXPECT_EQ(std::count(windows.begin(), windows.end(), Desktop::kPseudoTaskBar), 0);
    }
}

TEST_F(PanelLookup, OrdinaryWindowHasItsClassAndFrameRectangle) {
    X11TestClient client;
    ASSERT_TRUE(client.connected());
    const xcb_window_t window = client.createWindow(200, 150, 300, 120, "TovixProbe");

    // Managed once it is listed and the window manager has framed it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto windows = desktop_.topLevelWindows();
            return std::find(windows.begin(), windows.end(), window) != windows.end() &&
                   x11_.property32(window, x11_.atom(X11Connection::Atom::NetFrameExtents),
                                   XCB_ATOM_CARDINAL) &&
                   client.parentOf(window) != client.root();
        },
        5000))
        << "listed " <<
        [&] {
            const auto windows = desktop_.topLevelWindows();
            return std::find(windows.begin(), windows.end(), window) != windows.end();
        }()
        << " extents "
        << x11_.property32(window, x11_.atom(X11Connection::Atom::NetFrameExtents),
                           XCB_ATOM_CARDINAL)
               .has_value()
        << " reparented " << (client.parentOf(window) != client.root());

    EXPECT_TRUE(desktop_.isWindow(window));
    EXPECT_EQ(desktop_.windowClassName(window), "TovixProbe");

    // The frame window's geometry, read by the other client, is the outer
    // rectangle.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto frame = client.geometry(client.parentOf(window));
            const auto rect = desktop_.windowRect(window);
            return frame && rect &&
                   *rect == WinRect{frame->x, frame->y,
                                    frame->x + frame->width + 2 * frame->border_width,
                                    frame->y + frame->height + 2 * frame->border_width};
        },
        5000))
        << "frame rectangle never matched";
    const auto rect = desktop_.windowRect(window);
    ASSERT_TRUE(rect);
    EXPECT_GT(rect->width(), 300);  // openbox draws a border and a title bar
    EXPECT_GT(rect->height(), 120);

    client.destroyWindow(window);
    EXPECT_FALSE(desktop_.isWindow(window));
    EXPECT_EQ(desktop_.windowClassName(window), "");
    EXPECT_EQ(desktop_.windowRect(window), std::nullopt);
}

}  // namespace
}  // namespace tovix
