// The real tovixlanch program on a private X session with openbox and,
// per registration, a tint2 panel on one edge: where its window appears,
// what it writes to the settings file, and how it ends.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>

#include "ProgramStore.h"
#include "RunningProgram.h"
#include "WaitUntil.h"
#include "X11TestClient.h"

namespace tovix {
namespace {

// Blocks until xdotool has finished but drops its exit status, so a move that failed shows up only
// when the settlesAt that follows times out.
void XdoMove(xcb_window_t window, int x, int y) {
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("windowmove"), QString::number(window), QString::number(x),
                       QString::number(y)});
}

// Each test seeds the store, runs the program, checks its window through the X client, and reads
// the store back once the program has ended.
struct ProgramStart : ::testing::Test {
    X11TestClient x;
    // Read once in SetUp, before the test starts the program. QRect's right() and bottom() are
    // inclusive, hence the + 1 wherever a window is set against those edges.
    QRect work;

    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no test works without an X
        // connection.
        ASSERT_TRUE(x.connected());
        work = x.workArea();
    }
    std::optional<QRect> geometry(xcb_window_t w) { return x.rootGeometry(w); }
    // Waits until the window stands exactly at the rectangle.
    bool settlesAt(xcb_window_t w, const QRect& expected) {
        // An empty optional never equals a rectangle, so a window whose geometry can't be read
        // counts as not settled yet and the wait goes on.
        return WaitUntil([&] { return geometry(w) == expected; });
    }
};

TEST_F(ProgramStart, FirstStartOnAnEmptyStore) {
    SeedStore({});
    RunningProgram program;
    program.start();
    const auto window = program.waitForWindow(x);
    // Fatal, because the optional is dereferenced from here on.
    ASSERT_TRUE(window);
    // The launcher type (compact style) in the top-left corner, off a panel
    // at the top or on the left.
    EXPECT_TRUE(settlesAt(*window, QRect(work.left(), work.top(), 186, 109)))
        << "at " << geometry(*window)->x() << "," << geometry(*window)->y();
    // Comes before the reads of the store, which look at what the program left behind when it
    // ended.
    ASSERT_TRUE(program.terminate());

    EXPECT_EQ(Stored("Password", "Version"), QStringLiteral("1.10"));
    const QDir programFolder = QFileInfo(RunningProgram::programPath()).dir();
    EXPECT_EQ(Stored("USERCOMMAND_1", "NAME_1"), QStringLiteral("使い方(テキスト)"));
    EXPECT_EQ(Stored("USERCOMMAND_1", "CMD_1"), QStringLiteral("HOWTOUSE"));
    EXPECT_EQ(Stored("USERCOMMAND_1", "RUN_1"),
              programFolder.filePath(QStringLiteral("使い方.txt")));
    EXPECT_EQ(Stored("USERCOMMAND_1", "NAME_2"), QStringLiteral("使い方(ワード)"));
    EXPECT_EQ(Stored("USERCOMMAND_1", "CMD_2"), QStringLiteral("HOWTOUSE"));
    EXPECT_EQ(Stored("USERCOMMAND_1", "RUN_2"),
              programFolder.filePath(QStringLiteral("使い方.doc")));
    EXPECT_TRUE(QFileInfo::exists(programFolder.filePath(QStringLiteral("使い方.txt"))));
    EXPECT_TRUE(QFileInfo::exists(programFolder.filePath(QStringLiteral("使い方.doc"))));
    // The store holds fifteen times the pixel position: a work area starting at x = 40 gives
    // "600".
    EXPECT_EQ(Stored("WINDOW", "MAIN_LEFT"), QString::number(work.left() * 15));
    EXPECT_EQ(Stored("WINDOW", "MAIN_TOP"), QString::number(work.top() * 15));
}

TEST_F(ProgramStart, AnOlderStoreOnlyGetsTheMarkerRewritten) {
    SeedStore("[Password]\nVersion=1.00\n");
    RunningProgram program;
    program.start();
    ASSERT_TRUE(program.waitForWindow(x));
    ASSERT_TRUE(program.terminate());
    EXPECT_EQ(Stored("Password", "Version"), QStringLiteral("1.10"));
    // The seed has no such key, and the sample entries a first start writes must not be added to a
    // store that already carries a version.
    EXPECT_EQ(Stored("USERCOMMAND_1", "NAME_1"), QStringLiteral("<missing>"));
}

TEST_F(ProgramStart, StandbyInTheBottomRightCornerClearOfThePanel) {
    SeedStore("[Password]\nVersion=1.10\n[STARTDATA]\nStartPos=3\nStartMode=0\n");
    RunningProgram program;
    program.start();
    const auto window = program.waitForWindow(x);
    ASSERT_TRUE(window);
    // On a work area of 1000 x 700 pixels at 0,0, right() is 999 and bottom() is 699, so the
    // window belongs at 814,676.
    EXPECT_TRUE(settlesAt(*window, QRect(work.right() + 1 - 186, work.bottom() + 1 - 24, 186, 24)))
        << "at " << geometry(*window)->x() << "," << geometry(*window)->y();
    ASSERT_TRUE(program.terminate());
}

TEST_F(ProgramStart, EveryStartCornerKeepsOffThePanel) {
    // Each round seeds the store afresh and ends its program before the next begins. A failed
    // ASSERT leaves the whole test, while a wrong position alone lets the other corners still be
    // tried.
    for (int startPos = 0; startPos < 4; ++startPos) {
        SCOPED_TRACE(startPos);
        SeedStore(QByteArray("[Password]\nVersion=1.10\n[STARTDATA]\nStartMode=1\nStartPos=") +
                  QByteArray::number(startPos) + "\n[VIEWMODE]\nLanchMode=0\n");
        RunningProgram program;
        program.start();
        const auto window = program.waitForWindow(x);
        ASSERT_TRUE(window);
        // Positions 0 to 3 are top-left, top-right, bottom-left and bottom-right.
        const bool right = startPos == 1 || startPos == 3;
        const bool bottom = startPos >= 2;
        // The large style: 186 x 287 pixels.
        const QRect expected(right ? work.right() + 1 - 186 : work.left(),
                             bottom ? work.bottom() + 1 - 287 : work.top(), 186, 287);
        EXPECT_TRUE(settlesAt(*window, expected))
            << "at " << geometry(*window)->x() << "," << geometry(*window)->y();
        ASSERT_TRUE(program.terminate());
    }
}

TEST_F(ProgramStart, StartHiddenWithNothingToBringItBackShowsTheWindow) {
    // The seed turns on neither a hot key nor a corner recall, so a window kept hidden could not
    // be reached; StartHide has to give way.
    SeedStore("[Password]\nVersion=1.10\n[STARTDATA]\nStartHide=1\n");
    RunningProgram program;
    program.start();
    EXPECT_TRUE(program.waitForWindow(x));
    ASSERT_TRUE(program.terminate());
}

TEST_F(ProgramStart, ASecondCopyShowsNoWindowAndEnds) {
    SeedStore("[Password]\nVersion=1.10\n");
    RunningProgram first;
    first.start();
    // The first copy must be up before the second starts, otherwise it would be open which of the
    // two stays.
    ASSERT_TRUE(first.waitForWindow(x));
    RunningProgram second;
    second.start();
    EXPECT_TRUE(second.waitForExit());
    // Counts the windows of both copies together: the one left belongs to the first, which is
    // still running.
    EXPECT_EQ(x.windowsOfClass(RunningProgram::kWindowClass).size(), 1u);
    ASSERT_TRUE(first.terminate());
}

TEST_F(ProgramStart, TerminationSavesTheRecordsAndThePosition) {
    // StartMode 2 loads as 0 and is written back so, which shows that the
    // records were saved at the end and not merely left in the file.
    SeedStore(
        "[Password]\nVersion=1.10\n[STARTDATA]\nStartPos=4\nStartMode=2\n"
        "[WINDOW]\nMAIN_LEFT=3000\nMAIN_TOP=1500\n[RUNDATA]\nEditorName=kate\n"
        "[VIEWMODE]\nMainTopMost=1\n");
    RunningProgram program;
    program.start();
    const auto window = program.waitForWindow(x);
    ASSERT_TRUE(window);
    // StartPos 4 takes the saved position: 3000 / 15 = 200 and 1500 / 15 = 100. The height of 24
    // is that of StartMode 0.
    ASSERT_TRUE(settlesAt(*window, QRect(200, 100, 186, 24)));
    const std::vector<QByteArray> state = x.netWmState(*window);
    EXPECT_NE(std::find(state.begin(), state.end(), "_NET_WM_STATE_ABOVE"), state.end());
    // Dropped partly off the left edge: the program pulls the window back
    // (off a left panel too), which shows that it knows where it stands.
    XdoMove(*window, -60, 200);
    // Has to hold before the program is ended, since the position checked in the store is that of
    // the pulled-back window.
    ASSERT_TRUE(settlesAt(*window, QRect(work.left(), 200, 186, 24)))
        << "at " << geometry(*window)->x() << "," << geometry(*window)->y();
    ASSERT_TRUE(program.terminate());
    EXPECT_EQ(Stored("WINDOW", "MAIN_LEFT"), QString::number(work.left() * 15));
    // 200 * 15; the seed had 1500 here, so the value can only come from the save.
    EXPECT_EQ(Stored("WINDOW", "MAIN_TOP"), QStringLiteral("3000"));
    EXPECT_EQ(Stored("STARTDATA", "StartMode"), QStringLiteral("0"));
    // A record the test never touches must come through the load and save unchanged.
    EXPECT_EQ(Stored("RUNDATA", "EditorName"), QStringLiteral("kate"));
}

TEST_F(ProgramStart, ClosingTheWindowEndsTheProgramAndSaves) {
    SeedStore("[Password]\nVersion=1.10\n[STARTDATA]\nStartPos=0\nStartMode=2\n");
    RunningProgram program;
    program.start();
    const auto window = program.waitForWindow(x);
    ASSERT_TRUE(window);
    ASSERT_TRUE(settlesAt(*window, QRect(work.left(), work.top(), 186, 24)));
    // The window manager's close request (what a panel's close button sends).
    QProcess::execute(QStringLiteral("wmctrl"),
                      {QStringLiteral("-i"), QStringLiteral("-c"), QString::number(*window)});
    // No terminate() here: the close request alone has to end the program, and the store is read
    // after that.
    EXPECT_TRUE(program.waitForExit());
    EXPECT_EQ(Stored("STARTDATA", "StartMode"), QStringLiteral("0"));
    // The seed has no MAIN_LEFT, so this value was written on the way out.
    EXPECT_EQ(Stored("WINDOW", "MAIN_LEFT"), QString::number(work.left() * 15));
}

TEST_F(ProgramStart, DoNotMoveSnapsToTheNearestCornerAfterAMove) {
    SeedStore(
        "[Password]\nVersion=1.10\n[STARTDATA]\nStartPos=0\nStartMode=0\n"
        "[VIEWMODE]\nDoNotMove=1\n");
    RunningProgram program;
    program.start();
    const auto window = program.waitForWindow(x);
    ASSERT_TRUE(window);
    ASSERT_TRUE(settlesAt(*window, QRect(work.left(), work.top(), 186, 24)));
    const QRect screen = x.screen();
    // This places the window's top-left corner. On a 1000 x 800 screen it goes to 540,440, which
    // puts the window's centre near 633,452, right of and below the middle, so the bottom-right
    // corner is nearest.
    XdoMove(*window, screen.width() / 2 + 40, screen.height() / 2 + 40);
    EXPECT_TRUE(settlesAt(*window, QRect(work.right() + 1 - 186, work.bottom() + 1 - 24, 186, 24)))
        << "at " << geometry(*window)->x() << "," << geometry(*window)->y();
    // The window is 186 pixels wide, so its right edge ends 14 pixels short of the middle, and 120
    // keeps it in the upper half: the nearest corner is now the top-left.
    XdoMove(*window, screen.width() / 2 - 200, 120);
    EXPECT_TRUE(settlesAt(*window, QRect(work.left(), work.top(), 186, 24)))
        << "at " << geometry(*window)->x() << "," << geometry(*window)->y();
    ASSERT_TRUE(program.terminate());
}

}  // namespace
}  // namespace tovix
