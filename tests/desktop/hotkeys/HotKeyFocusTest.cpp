// Focus given after a hot key arrives, from the X side: another program's
// window was clicked last, then the hot key shows (or only focuses) one of
// ours and asks for the focus with the key press's time.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "RunTool.h"
#include "WaitUntil.h"
#include "X11TestClient.h"
#include "platform/linux/X11HotKeys.h"
#include "platform/linux/X11KeyPressFocus.h"

namespace tovix {
namespace {

constexpr unsigned kCtrlAlt = HotKeys::kModAlt | HotKeys::kModControl;
const QString kCompetitor = QStringLiteral("competitor");

class HotKeyFocus : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(probe.connected());
        competitor.start(QStringLiteral(TOVIX_COMPETITOR), {kCompetitor});
        ASSERT_TRUE(competitor.waitForStarted(5000));
        ASSERT_TRUE(WaitUntil([&] { return (other = probe.clientNamed(kCompetitor)) != 0; }));
        ASSERT_TRUE(hotKeys.registerHotKey(512, kCtrlAlt, 'J'));
        hotKeys.setHandler([this](int, std::uint32_t time) {
            if (onHotKey) {
                onHotKey(time);
            }
        });
    }
    void TearDown() override {
        competitor.kill();
        competitor.waitForFinished(5000);
    }
    // The user clicks the other program's window: it has the focus, and its
    // click is the latest user action the window manager knows of.
    void clickCompetitor() {
        ASSERT_TRUE(ClickInWindow(other));
        ASSERT_TRUE(WaitUntil([&] { return probe.activeWindow() == other; }));
    }
    void pressHotKey() {
        ASSERT_TRUE(RunTool(QStringLiteral("xdotool"),
                            {QStringLiteral("key"), QStringLiteral("ctrl+alt+j")}));
    }
    bool focusArrivesAt(QWidget& window) {
        const auto id = static_cast<xcb_window_t>(window.winId());
        const bool ok =
            WaitUntil([&] { return probe.activeWindow() == id && window.isActiveWindow(); });
        if (!ok) {
            ADD_FAILURE() << "active window " << probe.activeWindow() << ", input focus "
                          << probe.inputFocus() << ", ours " << id << ", active for Qt "
                          << window.isActiveWindow();
        }
        return ok;
    }

    X11TestClient probe;
    X11Connection x11;
    X11HotKeys hotKeys{x11};
    QProcess competitor;
    xcb_window_t other = 0;
    std::function<void(std::uint32_t)> onHotKey;
};

TEST_F(HotKeyFocus, AHiddenWindowShownByTheHotKeyGetsTheFocus) {
    // Like the main window: frameless, shown once, then hidden.
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setGeometry(40, 40, 200, 60);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.hide();
    ASSERT_TRUE(WaitUntil([&] { return !window.isVisible(); }));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        clickCompetitor();
        onHotKey = [&](std::uint32_t time) {
            window.show();
            GiveFocusForKeyPress(&window, time);
        };
        pressHotKey();
        EXPECT_TRUE(focusArrivesAt(window));
        window.hide();
    }
}

TEST_F(HotKeyFocus, ANewToolWindowGetsTheFocus) {
    // Like the command input window: created and shown by the hot key.
    std::unique_ptr<QWidget> tool;
    clickCompetitor();
    onHotKey = [&](std::uint32_t time) {
        tool = std::make_unique<QWidget>(nullptr, Qt::Tool);
        tool->setWindowTitle(QStringLiteral("tool"));
        tool->setGeometry(100, 100, 300, 30);
        tool->show();
        GiveFocusForKeyPress(tool.get(), time);
    };
    pressHotKey();
    ASSERT_TRUE(WaitUntil([&] { return tool != nullptr; }));
    EXPECT_TRUE(focusArrivesAt(*tool));
}

TEST_F(HotKeyFocus, AVisibleWindowBehindAnotherGetsTheFocus) {
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setGeometry(40, 40, 200, 60);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    clickCompetitor();
    onHotKey = [&](std::uint32_t time) { GiveFocusForKeyPress(&window, time); };
    pressHotKey();
    EXPECT_TRUE(focusArrivesAt(window));
}

}  // namespace
}  // namespace tovix
