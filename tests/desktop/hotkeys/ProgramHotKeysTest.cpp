// The three hot keys of the real tovixlanch program on a private desktop
// (openbox, tint2 at the bottom): keys typed through XTest with xdotool,
// windows and focus checked from the X side, refusals seen as the message
// boxes the program shows and the use flags it saves.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <algorithm>

#define XK_LATIN1
#include <X11/keysymdef.h>

#include "ProgramStore.h"
#include "ProgramWindows.h"
#include "RunTool.h"
#include "RunningProgram.h"
#include "SelectedText.h"
#include "WaitUntil.h"
#include "X11TestClient.h"

namespace tovix {
namespace {

const QString kMainTitle = QStringLiteral("トヴィクスランチ");
const QString kCommandTitle = QStringLiteral("コマンド入力モード");

// A store the program has started with before (no first-start contents).
void SeedAfterFirstStart(const QByteArray& text) {
    SeedStore("[Password]\nVersion=1.10\n" + text);
}

bool Xdotool(const QStringList& arguments) {
    return RunTool(QStringLiteral("xdotool"), arguments);
}

struct ProgramHotKeys : ::testing::Test, ProgramWindows {
    QRect work;

    void SetUp() override {
        ASSERT_TRUE(x.connected());
        work = x.workArea();
    }
    void press(const char* keys) {
        ASSERT_TRUE(Xdotool({QStringLiteral("key"), QString::fromLatin1(keys)}));
    }

    // Closes the message box now in front (a window with the program's
    // title while the main window is not shown yet) with Enter; false when
    // none comes. Its text is not readable from outside the program; the
    // widget test of the main window checks the texts and their order.
    bool closeMessageBox() {
        xcb_window_t box = 0;
        if (!WaitUntil(
                [&] { return (box = window(kMainTitle)) != 0 && x.activeWindow() == box; })) {
            return false;
        }
        press("Return");
        return WaitUntil([&] { return window(kMainTitle) != box; });
    }
};

TEST_F(ProgramHotKeys, ShowHideGivesTheFocusAndHidesAgain) {
    SeedAfterFirstStart("[HOTKEY]\nUSE_HOTKEY_VIEWMODE=1\nHOTKEY_VIEWMODE=72\n");
    QProcess competitor;
    competitor.start(QStringLiteral(TOVIX_COMPETITOR), {QStringLiteral("competitor")});
    xcb_window_t other = 0;
    ASSERT_TRUE(WaitUntil([&] { return (other = window(QStringLiteral("competitor"))) != 0; }));
    RunningProgram program;
    program.start();
    // The window shows once the hot keys are registered.
    ASSERT_TRUE(waitShown(kMainTitle));
    press("ctrl+alt+h");
    ASSERT_TRUE(waitGone(kMainTitle));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Another program's window was clicked last when the hidden one
        // comes back.
        ASSERT_TRUE(ClickInWindow(other));
        ASSERT_TRUE(WaitUntil([&] { return x.activeWindow() == other; }));
        press("ctrl+alt+h");
        ASSERT_TRUE(waitShown(kMainTitle));
        EXPECT_TRUE(waitFocused(kMainTitle));
        press("ctrl+alt+h");
        ASSERT_TRUE(waitGone(kMainTitle));
    }
    ASSERT_TRUE(program.terminate());
    competitor.kill();
    competitor.waitForFinished(5000);
}

TEST_F(ProgramHotKeys, TypeSwitchOnlyShowsAHiddenWindowFirst) {
    SeedAfterFirstStart(
        "[STARTDATA]\nStartMode=0\nStartPos=0\n[VIEWMODE]\nLanchMode=1\n"
        "[HOTKEY]\nUSE_HOTKEY_VIEWMODE=1\nHOTKEY_VIEWMODE=72\nUSE_HOTKEY_VIEWSTYLE=1\n"
        "HOTKEY_VIEWSTYLE=77\n");
    RunningProgram program;
    program.start();
    ASSERT_TRUE(waitShown(kMainTitle));
    press("ctrl+alt+h");
    ASSERT_TRUE(waitGone(kMainTitle));
    // Standby 186 x 24 pixels, compact launcher 186 x 109.
    press("ctrl+alt+m");
    ASSERT_TRUE(waitShown(kMainTitle));
    EXPECT_TRUE(WaitUntil([&] { return outer(kMainTitle) && outer(kMainTitle)->height() == 24; }));
    press("ctrl+alt+m");
    EXPECT_TRUE(WaitUntil([&] { return outer(kMainTitle) && outer(kMainTitle)->height() == 109; }));
    EXPECT_TRUE(waitFocused(kMainTitle));
    const std::vector<QByteArray> state = x.netWmState(window(kMainTitle));
    EXPECT_NE(std::find(state.begin(), state.end(), "_NET_WM_STATE_ABOVE"), state.end());
    press("ctrl+alt+m");
    EXPECT_TRUE(WaitUntil([&] { return outer(kMainTitle) && outer(kMainTitle)->height() == 24; }));
    ASSERT_TRUE(program.terminate());
}

TEST_F(ProgramHotKeys, CommandInputOpensWhereItsSettingsSayRunsAndCloses) {
    const QString record =
        QDir(qEnvironmentVariable("TOVIX_TEST_ROOT")).filePath(QStringLiteral("argv"));
    SeedAfterFirstStart(
        "[VIEWMODE]\nCommandStartPos=4\n[HOTKEY]\nUSE_HOTKEY_COMMANDVIEW=1\nHOTKEY_COMMANDVIEW="
        "67\n");
    RunningProgram program;
    program.start({{QStringLiteral("TOVIX_RECORD_TO"), record}});
    ASSERT_TRUE(waitShown(kMainTitle));
    press("ctrl+alt+c");
    ASSERT_TRUE(waitShown(kCommandTitle));
    // Bottom-right, clear of the panel, frame included.
    EXPECT_TRUE(WaitUntil([&] {
        const auto r = outer(kCommandTitle);
        return r && r->right() == work.right() && r->bottom() == work.bottom();
    })) << "at "
        << outer(kCommandTitle)->x() << "," << outer(kCommandTitle)->y();
    ASSERT_TRUE(waitFocused(kCommandTitle));

    const QString command = QStringLiteral(TOVIX_RECORDER) + QStringLiteral(" one \"two words\"");
    ASSERT_TRUE(
        Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), command}));
    press("Return");
    ASSERT_TRUE(WaitUntil([&] { return QFileInfo::exists(record); }));
    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> argv = file.readAll().split('\0');
    ASSERT_GE(argv.size(), 3);
    EXPECT_EQ(argv.mid(1, 2), (QList<QByteArray>{"one", "two words"}));
    EXPECT_EQ(argv.size(), 4);  // the last NUL ends the list
    // The child may run before the launcher has written its history.
    EXPECT_TRUE(WaitUntil([&] { return Stored("HISTORY", "1") == command; }))
        << Stored("HISTORY", "1").toStdString();

    press("ctrl+alt+c");
    EXPECT_TRUE(waitGone(kCommandTitle));
    ASSERT_TRUE(program.terminate());
    // Its place was saved when it closed.
    EXPECT_NE(Stored("WINDOW", "COMMAND_TOP"), QStringLiteral("<missing>"));
}

TEST_F(ProgramHotKeys, AKeyRightAfterTheHotKeyLandsInTheLineAndTheFocusGoesBackAtTheClose) {
    // "@" runs without starting anything; the window closes after a run.
    SeedAfterFirstStart(
        "[RUNDATA]\nHideCommandAfterRun=1\n[HOTKEY]\nUSE_HOTKEY_COMMANDVIEW=1\n"
        "HOTKEY_COMMANDVIEW=67\n");
    QProcess competitor;
    competitor.start(QStringLiteral(TOVIX_COMPETITOR), {QStringLiteral("competitor")});
    xcb_window_t other = 0;
    ASSERT_TRUE(WaitUntil([&] { return (other = window(QStringLiteral("competitor"))) != 0; }));
    RunningProgram program;
    program.start();
    ASSERT_TRUE(waitShown(kMainTitle));
    struct Round {
        const char* name;
        const char* key;    // typed 1 ms after the hot key
        const char* close;  // the keys that close the window
    };
    const Round rounds[] = {
        {"closed by the hot key", "q", "ctrl+alt+c"},
        {"closed after a run", "at", "Return"},
        {"closed by the hot key again", "w", "ctrl+alt+c"},
    };
    for (const Round& r : rounds) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(ClickInWindow(other));
        ASSERT_TRUE(WaitUntil([&] { return x.activeWindow() == other; }));
        // Each press and release 0.5 ms after the one before.
        ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("1"),
                             QStringLiteral("ctrl+alt+c"), QString::fromLatin1(r.key)}));
        ASSERT_TRUE(waitFocused(kCommandTitle));
        ASSERT_TRUE(FocusedBoxHolds(QString::fromLatin1(r.key) == QLatin1String("at")
                                        ? QStringLiteral("@")
                                        : QString::fromLatin1(r.key)));
        press(r.close);
        ASSERT_TRUE(waitGone(kCommandTitle));
        EXPECT_TRUE(WaitUntil([&] { return x.activeWindow() == other; }))
            << "active: " << x.activeWindow() << ", the other program's: " << other;
    }
    ASSERT_TRUE(program.terminate());
    competitor.kill();
    competitor.waitForFinished(5000);
}

TEST_F(ProgramHotKeys, AKeyTheWindowManagerHoldsIsRefusedAndSwitchedOff) {
    // CTRL+ALT+Left belongs to openbox.
    SeedAfterFirstStart(
        "[HOTKEY]\nUSE_HOTKEY_VIEWMODE=1\nHOTKEY_VIEWMODE=37\nHOTKEY_ERRORWARNING=1\n");
    RunningProgram program;
    program.start();
    EXPECT_TRUE(closeMessageBox());
    ASSERT_TRUE(waitShown(kMainTitle));
    ASSERT_TRUE(program.terminate());
    EXPECT_EQ(Stored("HOTKEY", "USE_HOTKEY_VIEWMODE"), QStringLiteral("0"));
}

// A shut-down request that arrives while a message box of the load is up is
// carried out once the load is over: the records are saved and the program
// ends, instead of a half-unloaded window staying on the desktop.
TEST_F(ProgramHotKeys, TerminationDuringALoadMessageBoxSavesAndEnds) {
    SeedAfterFirstStart(
        "[HOTKEY]\nUSE_HOTKEY_VIEWMODE=1\nHOTKEY_VIEWMODE=37\nHOTKEY_ERRORWARNING=1\n");
    RunningProgram program;
    program.start();
    xcb_window_t box = 0;
    ASSERT_TRUE(
        WaitUntil([&] { return (box = window(kMainTitle)) != 0 && x.activeWindow() == box; }));
    program.sendTerm();
    press("Return");
    ASSERT_TRUE(program.waitForExit());
    EXPECT_EQ(Stored("HOTKEY", "USE_HOTKEY_VIEWMODE"), QStringLiteral("0"));
    EXPECT_NE(Stored("WINDOW", "MAIN_TOP"), QStringLiteral("<missing>"));
}

TEST_F(ProgramHotKeys, WithWarningsOffARefusalShowsNothing) {
    SeedAfterFirstStart(
        "[HOTKEY]\nUSE_HOTKEY_VIEWMODE=1\nHOTKEY_VIEWMODE=37\nHOTKEY_ERRORWARNING=0\n");
    RunningProgram program;
    program.start();
    // A message box would stop the start before the window shows.
    ASSERT_TRUE(waitShown(kMainTitle));
    EXPECT_EQ(x.windowsOfClass(RunningProgram::kWindowClass).size(), 1u);
    ASSERT_TRUE(program.terminate());
    EXPECT_EQ(Stored("HOTKEY", "USE_HOTKEY_VIEWMODE"), QStringLiteral("0"));
}

TEST_F(ProgramHotKeys, AKeyAnotherProgramHoldsIsRefused) {
    // This test's own connection holds CTRL+ALT+K.
    X11TestClient other;
    ASSERT_TRUE(other.connected());
    ASSERT_TRUE(other.grabKey(XK_k, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1));
    SeedAfterFirstStart(
        "[HOTKEY]\nUSE_HOTKEY_COMMANDVIEW=1\nHOTKEY_COMMANDVIEW=75\nHOTKEY_ERRORWARNING=1\n");
    RunningProgram program;
    program.start();
    EXPECT_TRUE(closeMessageBox());
    ASSERT_TRUE(waitShown(kMainTitle));
    ASSERT_TRUE(program.terminate());
    EXPECT_EQ(Stored("HOTKEY", "USE_HOTKEY_COMMANDVIEW"), QStringLiteral("0"));
}

TEST_F(ProgramHotKeys, ThreeRefusalsShowThreeMessagesInOrder) {
    SeedAfterFirstStart(
        "[HOTKEY]\nUSE_HOTKEY_VIEWMODE=1\nHOTKEY_VIEWMODE=37\nUSE_HOTKEY_VIEWSTYLE=1\n"
        "HOTKEY_VIEWSTYLE=38\nUSE_HOTKEY_COMMANDVIEW=1\nHOTKEY_COMMANDVIEW=39\n"
        "HOTKEY_ERRORWARNING=1\n");
    RunningProgram program;
    program.start();
    // One box after another, each waiting for OK, before the window shows.
    for (int box = 0; box < 3; ++box) {
        EXPECT_TRUE(closeMessageBox()) << box;
    }
    ASSERT_TRUE(waitShown(kMainTitle));
    ASSERT_TRUE(program.terminate());
    for (const char* key :
         {"USE_HOTKEY_VIEWMODE", "USE_HOTKEY_VIEWSTYLE", "USE_HOTKEY_COMMANDVIEW"}) {
        EXPECT_EQ(Stored("HOTKEY", key), QStringLiteral("0")) << key;
    }
}

// "@EXIT" typed in the command input window that opens at start: the main
// window unloads (saving the records and its position), then the program
// ends at once, before anything could record the word in the history.
TEST_F(ProgramHotKeys, AtExitTypedAtStartSavesAndEnds) {
    SeedAfterFirstStart("[STARTDATA]\nShowCommandInput=1\nStartPos=0\n[RUNDATA]\nUseSound=01\n");
    RunningProgram program;
    program.start();
    ASSERT_TRUE(waitShown(kMainTitle));
    ASSERT_TRUE(waitShown(kCommandTitle));
    ASSERT_TRUE(waitFocused(kCommandTitle));
    ASSERT_TRUE(Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"),
                         QStringLiteral("@exit")}));
    press("Return");
    ASSERT_TRUE(program.waitForExit());
    EXPECT_EQ(Stored("STARTDATA", "ShowCommandInput"), QStringLiteral("1"));
    EXPECT_EQ(Stored("RUNDATA", "UseSound"), QStringLiteral("01"));
    EXPECT_EQ(Stored("HOTKEY", "HOTKEY_ERRORWARNING"), QStringLiteral("1"));
    EXPECT_EQ(Stored("WINDOW", "MAIN_TOP"), QStringLiteral("0"));
    EXPECT_EQ(Stored("WINDOW", "MAIN_LEFT"), QStringLiteral("0"));
    EXPECT_NE(Stored("WINDOW", "COMMAND_TOP"), QStringLiteral("<missing>"));
    EXPECT_EQ(Stored("HISTORY", "1"), QStringLiteral("<missing>"));
}

}  // namespace
}  // namespace tovix
