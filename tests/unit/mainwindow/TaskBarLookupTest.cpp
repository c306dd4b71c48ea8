// The taskbar lookup over the desktop's top-level windows.
#include <gtest/gtest.h>

#include <map>

#include "mainwindow/TaskBarLookup.h"

namespace tovix {
namespace {

// A desktop holding a fixed list of windows with class names and rectangles.
class ListedDesktop : public Desktop {
  public:
    struct Window {
        QString className;
        WinRect rect;
    };
    std::vector<std::pair<WindowHandle, Window>> windows;
    // Mutable because topLevelWindows() is const yet has to count its calls. A lookup that answers
    // from a remembered handle leaves this unchanged, which is how a test tells it from one that
    // searched the list.
    mutable int walks = 0;

    bool connected() const override { return true; }
    PixelSize screenSize() const override { return {1024, 768}; }
    WinRect workArea() const override { return {0, 0, 1024, 768}; }
    std::vector<WindowHandle> topLevelWindows() const override {
        ++walks;
        std::vector<WindowHandle> handles;
        for (const auto& [h, w] : windows) {
            handles.push_back(h);
        }
        return handles;
    }
    bool isWindow(WindowHandle window) const override { return find(window) != nullptr; }
    QString windowClassName(WindowHandle window) const override {
        const Window* w = find(window);
        return w ? w->className : QString();
    }
    std::optional<WinRect> windowRect(WindowHandle window) const override {
        const Window* w = find(window);
        return w ? std::optional<WinRect>(w->rect) : std::nullopt;
    }

  private:
    // Linear search in which the first entry with the handle wins. The pointer goes into the
    // windows vector, so it is good only until a test changes that list. Null for an unknown
    // handle is what turns into false, an empty name or no rectangle in the three queries above.
    const Window* find(WindowHandle h) const {
        for (const auto& [handle, w] : windows) {
            if (handle == h) {
                return &w;
            }
        }
        return nullptr;
    }
};

const QString kTray = QStringLiteral("Shell_TrayWnd");

TEST(TaskBarLookup, FindWindowsByClassCountsAllAndStoresWhatFits) {
    ListedDesktop desktop;
    desktop.windows = {{10, {QStringLiteral("XTerm"), {}}},
                       {11, {kTray, {}}},
                       {12, {QStringLiteral("shell_traywnd"), {}}},
                       {13, {kTray, {}}},
                       {14, {kTray, {}}}};
    WindowHandle list[2] = {0, 0};
    // The result counts matches, not stored handles: 11, 13 and 14 match, but the two slots take
    // only 11 and 13. Window 12 differs from the class name in case alone and is not counted.
    EXPECT_EQ(FindWindowsByClass(desktop, kTray, list), 3);
    EXPECT_EQ(list[0], 11u);
    EXPECT_EQ(list[1], 13u);
    EXPECT_EQ(FindWindowsByClass(desktop, QStringLiteral("Nothing"), list), 0);
}

TEST(TaskBarLookup, FindTaskBarKeepsAValidHandleAndLooksUpAStaleOne) {
    ListedDesktop desktop;
    desktop.windows = {{20, {QStringLiteral("XTerm"), {}}}, {21, {kTray, {}}}};
    EXPECT_EQ(FindTaskBar(desktop, 21), 21u);
    EXPECT_EQ(desktop.walks, 0);  // a valid remembered handle needs no walk
    EXPECT_EQ(FindTaskBar(desktop, 0), 21u);
    EXPECT_EQ(FindTaskBar(desktop, 99), 21u);  // no longer a window
    EXPECT_EQ(FindTaskBar(desktop, 20), 21u);  // a window, but no taskbar
    // Removes window 21 and leaves only the XTerm, so the remembered handle is stale and the new
    // search finds no taskbar, which gives 0.
    desktop.windows.pop_back();
    EXPECT_EQ(FindTaskBar(desktop, 21), 0u);
}

TEST(TaskBarLookup, ThePseudoPanelIsATaskBar) {
    ListedDesktop desktop;
    desktop.windows = {{Desktop::kPseudoTaskBar, {kTray, {0, 0, 0, 0}}}};
    EXPECT_EQ(FindTaskBar(desktop, 0), Desktop::kPseudoTaskBar);
    const auto rect = TaskBarRectTwips(desktop, Desktop::kPseudoTaskBar, TwipsScale());
    // An all-zero rectangle is still a found one. The optional has to hold a value before the next
    // line may dereference it.
    ASSERT_TRUE(rect);
    EXPECT_EQ(*rect, (TwipsRect{0, 0, 0, 0}));
}

TEST(TaskBarLookup, ClassNamesAreCutAt255Characters) {
    ListedDesktop desktop;
    const QString longName(300, QLatin1Char('x'));
    desktop.windows = {{30, {longName, {}}}};
    EXPECT_EQ(GetWindowClassName(desktop, 30), QString(255, QLatin1Char('x')));
    EXPECT_EQ(GetWindowClassName(desktop, 31), QString());
}

TEST(TaskBarLookup, RectangleInTwips) {
    ListedDesktop desktop;
    desktop.windows = {{40, {kTray, {-2, 738, 1026, 770}}}};
    // The default scale gives 15 twips a pixel: -2 becomes -30, 738 becomes 11070, 1026 becomes
    // 15390 and 770 becomes 11550. The rectangle reaches two pixels past the 1024 by 768 screen,
    // and those parts are kept, not clamped.
    EXPECT_EQ(TaskBarRectTwips(desktop, 40, TwipsScale()), (TwipsRect{-30, 11070, 15390, 11550}));
    EXPECT_EQ(TaskBarRectTwips(desktop, 41, TwipsScale()), std::nullopt);
}

}  // namespace
}  // namespace tovix
