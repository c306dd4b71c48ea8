// The real program with stored window positions no int holds: it starts,
// shows its window pulled onto the screen at the nearest corner, and saves
// where it stands. (In the sanitizer build a conversion of such a number to
// int would end the program.)
#include <gtest/gtest.h>

#include "ProgramStore.h"
#include "RunningProgram.h"
#include "WaitUntil.h"
#include "X11TestClient.h"

namespace tovix {
namespace {

constexpr int kCompactHeight = RunningProgram::kCompactHeight;
constexpr int kCompactWidth = RunningProgram::kCompactWidth;

TEST(ProgramStoredNumbers, APositionBeyondAnyScreenStartsInTheNearestCorner) {
    X11TestClient x;
    ASSERT_TRUE(x.connected());
    const QRect work = x.workArea();
    const QPoint farCorner(work.right() + 1 - RunningProgram::kCompactWidth,
                           work.bottom() + 1 - RunningProgram::kCompactHeight);
    const QPoint nearCorner = work.topLeft();
    const struct {
        const char* value;
        QPoint expected;
    } cases[] = {
        {"1e10", farCorner},   {"2147483648", farCorner}, {"3e38", farCorner},
        {"-3e38", nearCorner}, {"-1e10", nearCorner},     {"-2147483649", nearCorner},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const QByteArray value(c.value);
        SeedStore("[Password]\nVersion=1.10\n[WINDOW]\nMAIN_LEFT=" + value + "\nMAIN_TOP=" + value +
                  "\n");
        RunningProgram program;
        ASSERT_TRUE(program.start());
        const auto window = program.waitForWindow(x);
        ASSERT_TRUE(window);
        const QRect expected(c.expected,
                             QSize(RunningProgram::kCompactWidth, RunningProgram::kCompactHeight));
        EXPECT_TRUE(WaitUntil([&] { return x.rootGeometry(*window) == expected; }))
            << "at " << x.rootGeometry(*window)->x() << "," << x.rootGeometry(*window)->y();
        ASSERT_TRUE(program.terminate());
        EXPECT_EQ(Stored("WINDOW", "MAIN_LEFT"), QString::number(c.expected.x() * 15));
        EXPECT_EQ(Stored("WINDOW", "MAIN_TOP"), QString::number(c.expected.y() * 15));
    }
}

}  // namespace
}  // namespace tovix
