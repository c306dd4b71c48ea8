// Without an X server every desktop call answers "nothing" and nothing
// crashes: the launcher still starts, with no hot keys and no panel.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/linux/LinuxPlatform.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11Desktop.h"
#include "platform/linux/X11HotKeys.h"

namespace tovix {
namespace {

// The desktop and the hot keys share the one connection passed in, so each way of having no
// display goes through the same checks. The pseudo task bar is the exception to the empty answers:
// it needs no server, so it is still listed, has its class name and an all-zero rectangle.
void expectQuietDesktop(X11Connection& x11) {
    EXPECT_FALSE(x11.connected());
    X11Desktop desktop(x11);
    EXPECT_FALSE(desktop.connected());
    EXPECT_EQ(desktop.screenSize(), (PixelSize{0, 0}));
    EXPECT_EQ(desktop.topLevelWindows(), std::vector<WindowHandle>{Desktop::kPseudoTaskBar});
    EXPECT_TRUE(desktop.isWindow(Desktop::kPseudoTaskBar));
    EXPECT_EQ(desktop.windowClassName(Desktop::kPseudoTaskBar), "Shell_TrayWnd");
    EXPECT_EQ(desktop.windowRect(Desktop::kPseudoTaskBar), (WinRect{0, 0, 0, 0}));
    // A handle other than the pseudo task bar's stands for a real window, which cannot exist here;
    // its rectangle is missing, not zero.
    EXPECT_FALSE(desktop.isWindow(0x400001));
    EXPECT_EQ(desktop.windowClassName(0x400001), "");
    EXPECT_EQ(desktop.windowRect(0x400001), std::nullopt);

    X11HotKeys hotKeys(x11);
    int calls = 0;
    hotKeys.setHandler([&](int, std::uint32_t) { ++calls; });
    EXPECT_FALSE(hotKeys.registerHotKey(512, HotKeys::kModAlt | HotKeys::kModControl, 'A'));
    EXPECT_FALSE(hotKeys.unregisterHotKey(512));
    x11.dispatchPendingEvents();
    EXPECT_EQ(calls, 0);
}

TEST(NoDisplay, NoDisplayVariable) {
    // The test depends on its environment: with DISPLAY set, the connection below could reach a
    // real server.
    ASSERT_FALSE(qEnvironmentVariableIsSet("DISPLAY"));
    X11Connection x11;
    expectQuietDesktop(x11);
}

TEST(NoDisplay, DisplayNobodyServes) {
    // The display is named explicitly, so this covers a failed connection attempt, not a missing
    // name.
    X11Connection x11(":4999");
    expectQuietDesktop(x11);
}

TEST(NoDisplay, ThePlatformComesUpAndAnswers) {
    LinuxPlatform machine;
    Platform platform = machine.platform();
    EXPECT_FALSE(platform.desktop.connected());
    EXPECT_FALSE(platform.hotKeys.registerHotKey(512, 3, 'A'));
    EXPECT_TRUE(platform.memory.memoryStatus());
    EXPECT_EQ(platform.cursor.cursorPos(), (PixelPoint{0, 0}));  // no pointer without a display
    platform.beeper.beep();                                      // silent, no crash
    EXPECT_FALSE(platform.folders.programFolder().isEmpty());
}

TEST(MonotonicClock, MillisecondsOfTheMonotonicClockIn32Bits) {
    MonotonicClock clock;
    using namespace std::chrono;
    // The clock is read between two readings of steady_clock cut to 32 bits in the same way.
    // Should the count wrap in between, say before = 0xFFFFFFFE, now = 1 and after = 3, the
    // differences are 3 and 5 and the order still holds.
    const auto before = static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    const std::uint32_t now = clock.timeGetTime();
    const auto after = static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    EXPECT_LE(now - before, after - before);  // unsigned: holds across the wrap too
}

}  // namespace
}  // namespace tovix
