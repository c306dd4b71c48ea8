// The real program in a session whose accessibility at-spi2's own bus
// launcher switches: the program registers with the accessibility
// registry when the session turns accessibility on, before it starts or
// while it runs, with no variable set for it.
#include <gtest/gtest.h>

#include "AccessibilitySession.h"
#include "ProgramStore.h"
#include "RunningProgram.h"
#include "WaitUntil.h"
#include "X11TestClient.h"

namespace tovix {
namespace {

struct SessionAccessibility : ::testing::Test {
    X11TestClient x;
    AccessibilitySession session;

    void SetUp() override {
        ASSERT_TRUE(x.connected());
        ASSERT_TRUE(session.started());
        ASSERT_FALSE(qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"));
        ASSERT_FALSE(qEnvironmentVariableIsSet("QT_ACCESSIBILITY"));
        SeedStore("[Password]\nVersion=1.10\n");
    }
};

TEST_F(SessionAccessibility, TheProgramRegistersWhenTheSessionTurnsAccessibilityOn) {
    const struct Case {
        const char* name;
        bool onBeforeStart;
        bool screenReader;
    } cases[] = {
        {"turned on while it runs", false, false},
        {"on before the start", true, false},
        // From here on the display names the accessibility bus (AT_SPI_BUS
        // on the root window), which Qt 6.4 alone takes for switched on.
        {"a screen reader turned on while it runs", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(session.setEnabled(false));
        ASSERT_TRUE(session.setEnabled(false, true));
        if (c.onBeforeStart) {
            ASSERT_TRUE(session.setEnabled(true, c.screenReader));
        }
        RunningProgram program;
        ASSERT_TRUE(program.start(session.environment()));
        ASSERT_TRUE(program.waitForWindow(x)) << program.describe();
        if (!c.onBeforeStart) {
            // Off, the program keeps away from the accessibility bus.
            EXPECT_FALSE(session.registered());
            ASSERT_TRUE(session.setEnabled(true, c.screenReader));
        }
        EXPECT_TRUE(session.waitRegistered()) << program.describe();
        EXPECT_TRUE(program.terminate()) << program.describe();
        // Gone with the program.
        EXPECT_TRUE(WaitUntil([&] { return !session.registered(); }, 30000));
    }
}

}  // namespace
}  // namespace tovix
