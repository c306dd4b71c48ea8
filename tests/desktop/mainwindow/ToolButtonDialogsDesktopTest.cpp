// The dialogs the real tovixlanch opens from its tool buttons, on a private
// desktop (openbox, tint2 at the bottom), driven with xdotool and wmctrl
// and checked from the X side: the organiser's moves reach the launcher
// buttons at once and the store after the exit; the corner recall rests
// while a dialog is up and comes back after it; and the help window's
// "@SETUP" opens the settings dialog inside it, after which everything
// closes and quits cleanly.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <algorithm>

#include "ProgramStore.h"
#include "ProgramWindows.h"
#include "RunTool.h"
#include "RunningProgram.h"
#include "WaitUntil.h"

namespace tovix {
namespace {

const QString kMainTitle = QStringLiteral("トヴィクスランチ");
const QString kCommandTitle = QStringLiteral("コマンド入力モード");
const QString kSettingTitle = QStringLiteral("環境設定");
const QString kHelpTitle = QStringLiteral("コマンドヘルプ");
const QString kOrganiserTitle = QStringLiteral("アプリケーションの登録・整理");

// The tool buttons' centres in the main window's pixels (96 dots per
// inch): 24 pixels apart from x = 16.
constexpr QPoint kOrganiserButton{52, 12};
constexpr QPoint kSetupButton{76, 12};
constexpr QPoint kHelpButton{124, 12};
// The large style's launcher button i spans x 24..168 and y 48 + 24 i on,
// 25 pixels high; its inside, clear of the edges its neighbour overlaps.
QRect LaunchButtonInside(int i) {
    return {26, 50 + 24 * i, 140, 20};
}

// The command input window comes to the top-right corner.
const QByteArray kCommandCorner = "[VIEWMODE]\nCommandMouseView=1\nCommandMouseViewPos_1=1\n";

bool Xdotool(const QStringList& arguments) {
    return RunTool(QStringLiteral("xdotool"), arguments);
}

struct ToolButtonDialogs : ::testing::Test {
    ProgramWindows w;
    QRect screen;
    QRect work;

    void SetUp() override {
        ASSERT_TRUE(w.x.connected());
        screen = w.x.screen();
        work = w.x.workArea();
    }

    bool shown(const QString& title) const {
        const xcb_window_t window = w.window(title);
        return window != 0 && w.x.viewable(window);
    }
    void pointerTo(QPoint p) {
        ASSERT_TRUE(
            Xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())}));
    }
    void keys(const QStringList& names) {
        QStringList arguments{QStringLiteral("key")};
        arguments << names;
        ASSERT_TRUE(Xdotool(arguments));
    }
    // Starts the program in the top-left corner with the pointer in the
    // middle of the screen, and waits for the main window to stand there.
    void start(RunningProgram& program, const QByteArray& settings) {
        SeedStore("[Password]\nVersion=1.10\n[STARTDATA]\nStartPos=0\n" + settings);
        pointerTo(screen.center());
        ASSERT_TRUE(program.start());
        ASSERT_TRUE(WaitUntil([&] {
            const std::optional<QRect> r = w.outer(kMainTitle);
            return shown(kMainTitle) && r && r->topLeft() == work.topLeft();
        }));
    }
    // A left click on a point of the main window.
    void clickOnMain(QPoint point) {
        const QPoint at = w.outer(kMainTitle).value_or(QRect()).topLeft() + point;
        pointerTo(at);
        ASSERT_TRUE(Xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    }
    // The close box, as the window manager gives it.
    void closeBox(const QString& title) {
        ASSERT_TRUE(RunTool(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"),
                                                       QString::number(w.window(title))}));
    }
    bool commandWindowInItsCorner() const {
        const std::optional<QRect> r = w.outer(kCommandTitle);
        return shown(kCommandTitle) && r && r->right() == work.right() && r->top() == work.top();
    }
    // Nothing shows over a stretch of timer ticks (300 ms each).
    bool staysHidden(const QString& title, int milliseconds) const {
        return HoldsThroughout([&] { return !shown(title); }, milliseconds);
    }
    // The inside of the page's launcher button n (1 to 10) as the screen
    // shows it now.
    QImage launchButton(int n) const {
        QScreen* display = QGuiApplication::primaryScreen();
        if (!display) {
            return {};
        }
        const QRect r = LaunchButtonInside(n - 1);
        return display->grabWindow(w.window(kMainTitle), r.x(), r.y(), r.width(), r.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(ToolButtonDialogs, TheOrganiserReordersTheLauncherAtOnceAndTheStoreAfterTheExit) {
    // Page 1 holds Alpha on its last button and a record titled Bravo on
    // its fifth, whose picture is what a button titled Bravo shows; the
    // Bravo to be moved opens page 2.
    const QByteArray settings =
        "StartMode=1\n[VIEWMODE]\nLanchMode=0\n[USERCOMMAND_1]\n"
        "NAME_5=Bravo\nCMD_5=LOOKALIKE\nRUN_5=/bin/true\n"
        "NAME_10=Alpha\nCMD_10=ALPHA\nRUN_10=/bin/true\n"
        "NAME_11=Bravo\nCMD_11=BRAVO\nRUN_11=/bin/false\n";
    RunningProgram program;
    ASSERT_NO_FATAL_FAILURE(start(program, settings));
    ASSERT_TRUE(WaitUntil([&] { return w.outer(kMainTitle).value_or(QRect()).height() == 287; }));
    // Buttons 9 and 8 are empty, 10 shows Alpha.
    ASSERT_TRUE(WaitUntil([&] {
        const QImage empty = launchButton(8);
        return !empty.isNull() && launchButton(9) == empty && launchButton(10) != empty &&
               launchButton(5) != empty && launchButton(10) != launchButton(5);
    }));

    clickOnMain(kOrganiserButton);
    ASSERT_TRUE(w.waitFocused(kOrganiserTitle));
    // Line 12 of the list is slot 11, page 2's first (line 11 is the page's
    // separator); the up button comes after the list. Two moves up take
    // Bravo across the page border to slot 10, then to slot 9; Alt+O is OK.
    keys({QStringLiteral("Home")});
    for (int i = 0; i < 12; ++i) {
        keys({QStringLiteral("Down")});
    }
    keys({QStringLiteral("Tab"), QStringLiteral("space"), QStringLiteral("space"),
          QStringLiteral("alt+o")});
    ASSERT_TRUE(w.waitGone(kOrganiserTitle));

    // At once: button 9 shows Bravo, button 10 is empty.
    pointerTo(screen.center());
    EXPECT_TRUE(WaitUntil(
        [&] { return launchButton(9) == launchButton(5) && launchButton(10) == launchButton(8); }));
    ASSERT_TRUE(program.terminate());
    EXPECT_EQ(Stored("USERCOMMAND_1", "NAME_9"), QStringLiteral("Bravo"));
    EXPECT_EQ(Stored("USERCOMMAND_1", "CMD_9"), QStringLiteral("BRAVO"));
    EXPECT_EQ(Stored("USERCOMMAND_1", "RUN_9"), QStringLiteral("/bin/false"));
    EXPECT_EQ(Stored("USERCOMMAND_1", "NAME_10"), QString());
    EXPECT_EQ(Stored("USERCOMMAND_1", "RUN_10"), QString());
    EXPECT_EQ(Stored("USERCOMMAND_1", "NAME_11"), QStringLiteral("Alpha"));
    EXPECT_EQ(Stored("USERCOMMAND_1", "CMD_11"), QStringLiteral("ALPHA"));
    EXPECT_EQ(Stored("USERCOMMAND_1", "NAME_5"), QStringLiteral("Bravo"));
    EXPECT_EQ(Stored("USERCOMMAND_1", "CMD_5"), QStringLiteral("LOOKALIKE"));
}

// While a dialog of a tool button is up, the pointer parked in the command
// window's corner for five ticks brings nothing (a running watcher brings
// it on the second); once the dialog has closed, the same parked pointer
// brings it.
TEST_F(ToolButtonDialogs, ADialogFromAToolButtonStopsTheCornerRecallUntilItCloses) {
    struct Case {
        const char* name;
        QPoint button;
        QString title;
    };
    const Case cases[] = {{"settings", kSetupButton, kSettingTitle},
                          {"help", kHelpButton, kHelpTitle}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunningProgram program;
        ASSERT_NO_FATAL_FAILURE(start(program, "StartMode=0\n" + kCommandCorner));
        clickOnMain(c.button);
        ASSERT_TRUE(w.waitFocused(c.title));
        pointerTo(QPoint(screen.right(), 0));
        EXPECT_TRUE(staysHidden(kCommandTitle, 1500));
        closeBox(c.title);
        ASSERT_TRUE(w.waitGone(c.title));
        EXPECT_TRUE(WaitUntil([&] { return commandWindowInItsCorner(); }));
        ASSERT_TRUE(program.terminate());
    }
}

// "@SETUP" chosen in the help window with run-at-once on: the help window
// closes and the settings dialog opens from inside its OK, on top, with the
// corner watcher still stopped by the help button. Closing it unwinds both
// modal runs: the corner watcher runs again. The second time the session ends while the settings
// dialog is up inside the help window's OK, and the program saves and ends cleanly.
TEST_F(ToolButtonDialogs, SetupChosenInTheHelpWindowOpensTheSettingsDialogInsideIt) {
    RunningProgram program;
    ASSERT_NO_FATAL_FAILURE(
        start(program, "StartMode=0\n[HELP]\nLIST_MODE=1\nRUN_SOON=1\n" + kCommandCorner));
    const auto chooseSetup = [&] {
        clickOnMain(kHelpButton);
        ASSERT_TRUE(w.waitFocused(kHelpTitle));
        // The predefined list: the standby word, then "@SETUP".
        keys({QStringLiteral("Home"), QStringLiteral("Down"), QStringLiteral("alt+o")});
        ASSERT_TRUE(w.waitFocused(kSettingTitle));
        EXPECT_EQ(w.window(kHelpTitle), 0u);
        const std::vector<QByteArray> state = w.x.netWmState(w.window(kSettingTitle));
        EXPECT_NE(std::find(state.begin(), state.end(), "_NET_WM_STATE_ABOVE"), state.end());
    };

    ASSERT_NO_FATAL_FAILURE(chooseSetup());
    // The help button's guard still holds the corner watcher.
    pointerTo(QPoint(screen.right(), 0));
    EXPECT_TRUE(staysHidden(kCommandTitle, 1500));
    closeBox(kSettingTitle);
    ASSERT_TRUE(w.waitGone(kSettingTitle));
    EXPECT_TRUE(shown(kMainTitle));
    // The corner watcher runs again.
    EXPECT_TRUE(WaitUntil([&] { return commandWindowInItsCorner(); }));

    ASSERT_NO_FATAL_FAILURE(chooseSetup());
    ASSERT_TRUE(program.terminate());
    EXPECT_EQ(Stored("HISTORY", "1"), QStringLiteral("@SETUP"));
    EXPECT_NE(Stored("WINDOW", "SETUP_TOP"), QStringLiteral("<missing>"));
    EXPECT_EQ(Stored("HELP", "RUN_SOON"), QStringLiteral("1"));
    EXPECT_EQ(Stored("WINDOW", "MAIN_TOP"), QStringLiteral("0"));
}

}  // namespace
}  // namespace tovix
