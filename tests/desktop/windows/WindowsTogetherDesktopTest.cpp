// How the real tovixlanch's windows stand together on a private desktop,
// run under openbox and under fluxbox (which frames windows otherwise and
// answers no request for the frame it will give): which window stands above
// which (read from _NET_CLIENT_LIST_STACKING), where the focus goes when a
// message box, a picker or a dialog closes (_NET_ACTIVE_WINDOW, and the keys
// typed next landing in the right control), where each window opens again
// after it was closed, where the windows stand with their frames, and the
// main window's one X window. Once more on the bare server: the hot key's
// window takes the keyboard without a window manager. Every expectation is
// what EWMH promises of any window manager.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QDir>
#include <QFile>
#include <algorithm>

#include "ProgramStore.h"
#include "ProgramWindows.h"
#include "RunTool.h"
#include "RunningProgram.h"
#include "WaitUntil.h"
#include "XdndSource.h"

namespace tovix {
namespace {

const QString kMainTitle = QStringLiteral("トヴィクスランチ");
// Message boxes and the pickers carry the application's title too.
const QString kBoxTitle = kMainTitle;
const QString kCommandTitle = QStringLiteral("コマンド入力モード");
const QString kSettingTitle = QStringLiteral("環境設定");
const QString kHelpTitle = QStringLiteral("コマンドヘルプ");
const QString kRegistrationTitle = QStringLiteral("アプリケーションの登録");
const QString kOrganiserTitle = QStringLiteral("アプリケーションの登録・整理");

// The tool buttons' centres in the main window's pixels (96 dots per
// inch), and the large style's first launcher button.
constexpr QPoint kOrganiserButton{52, 12};
constexpr QPoint kSetupButton{76, 12};
constexpr QPoint kInputButton{100, 12};
constexpr QPoint kHelpButton{124, 12};
constexpr QPoint kFirstSlot{96, 60};
constexpr QPoint kLabelDrag0{8, 6};
// The command input window's browse button, in its client area.
constexpr QPoint kBrowseButton{460, 12};

// The settings every start here has: the data marker, the hot keys for the
// command input window (CTRL+ALT+C) and the main window (CTRL+ALT+V), no
// refusal messages; and the main window in the top-left corner in the
// launcher type, unless a test starts it otherwise.
const QByteArray kBase =
    "[Password]\nVersion=1.10\n"
    "[HOTKEY]\nUSE_HOTKEY_COMMANDVIEW=1\nHOTKEY_COMMANDVIEW=67\n"
    "USE_HOTKEY_VIEWMODE=1\nHOTKEY_VIEWMODE=86\nHOTKEY_ERRORWARNING=0\n";
const QByteArray kLauncherTopLeft = "[STARTDATA]\nStartPos=0\nStartMode=1\n";

bool Xdotool(const QStringList& arguments) {
    return RunTool(QStringLiteral("xdotool"), arguments);
}

bool WithWindowManager() {
    return qEnvironmentVariable("TOVIX_TEST_WM") != QLatin1String("none");
}

bool InState(const X11TestClient& x, xcb_window_t window, const char* state) {
    const std::vector<QByteArray> states = x.netWmState(window);
    return std::find(states.begin(), states.end(), QByteArray(state)) != states.end();
}

struct WindowsTogether : ::testing::Test, ProgramWindows {
    RunningProgram program;
    xcb_window_t main = XCB_WINDOW_NONE;
    QRect work;
    QRect screen;

    void SetUp() override {
        ASSERT_TRUE(x.connected());
        if (!WithWindowManager()) {
            GTEST_SKIP() << "needs a window manager";
        }
        work = x.workArea();
        screen = x.screen();
    }

    // Starts the program with the settings and waits for its main window.
    void start(const QByteArray& settings = {}) {
        SeedStore(kBase + kLauncherTopLeft + settings);
        pointerTo(screen.center());
        ASSERT_TRUE(program.start());
        ASSERT_TRUE(waitShown(kMainTitle)) << program.describe();
        main = window(kMainTitle);
    }
    void pointerTo(QPoint p) {
        ASSERT_TRUE(
            Xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())}));
    }
    void clickAt(QPoint p) {
        ASSERT_NO_FATAL_FAILURE(pointerTo(p));
        ASSERT_TRUE(Xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    }
    void clickOnMain(QPoint point) {
        ASSERT_TRUE(WaitUntil([&] { return x.rootGeometry(main).has_value(); }));
        clickAt(x.rootGeometry(main)->topLeft() + point);
    }
    void keys(const QStringList& names) {
        QStringList arguments{QStringLiteral("key"), QStringLiteral("--clearmodifiers")};
        arguments << names;
        ASSERT_TRUE(Xdotool(arguments));
    }
    void type(const QString& text) { ASSERT_TRUE(Xdotool({QStringLiteral("type"), text})); }
    void closeBox(xcb_window_t w) {
        ASSERT_TRUE(RunTool(QStringLiteral("wmctrl"),
                            {QStringLiteral("-i"), QStringLiteral("-c"), QString::number(w)}));
    }
    // A shown window of the program titled title other than the main
    // window (message boxes and pickers carry its title too), once there is
    // one; 0 when none comes.
    xcb_window_t waitForOther(const QString& title) {
        xcb_window_t found = XCB_WINDOW_NONE;
        WaitUntil([&] {
            for (xcb_window_t w : x.windowsOfClass(RunningProgram::kWindowClass)) {
                if (w != main && x.viewable(w) && x.titleOf(w) == title) {
                    found = w;
                    return true;
                }
            }
            return false;
        });
        return found;
    }
    ::testing::AssertionResult waitActive(xcb_window_t w) {
        if (WaitUntil([&] { return w != 0 && x.activeWindow() == w; })) {
            return ::testing::AssertionSuccess();
        }
        const xcb_window_t active = x.activeWindow();
        return ::testing::AssertionFailure()
               << "the active window is " << active << " \"" << x.titleOf(active).toStdString()
               << "\", not " << w << (active == main ? " (the main window)" : "")
               << "; the input focus is on " << x.inputFocus();
    }
    bool waitAbove(xcb_window_t upper, xcb_window_t lower) {
        return WaitUntil([&] { return x.standsAbove(upper, lower); });
    }
    // The outer rectangle, frame included, from the X side.
    std::optional<QRect> outerOf(xcb_window_t w) const {
        const std::optional<QRect> client = x.rootGeometry(w);
        return client ? std::optional<QRect>(client->marginsAdded(x.frameExtents(w)))
                      : std::nullopt;
    }
};

// Item: a message box of the topmost registration dialog stands above it;
// when it closes, the dialog has the focus again in the box the check named,
// so what is typed next lands there.
TEST_F(WindowsTogether, TheRegistrationDialogsMessagesStandAboveItAndGiveTheFocusBack) {
    ASSERT_NO_FATAL_FAILURE(start("[VIEWMODE]\nLanchMode=0\n"));
    clickOnMain(kFirstSlot);
    const xcb_window_t dialog = waitForOther(kRegistrationTitle);
    ASSERT_NE(dialog, 0u);
    ASSERT_TRUE(waitActive(dialog));
    ASSERT_TRUE(WaitUntil([&] { return InState(x, dialog, "_NET_WM_STATE_ABOVE"); }));
    // The title only: "enter the command word", then "enter the run target".
    type(QStringLiteral("abc"));
    keys({QStringLiteral("Return")});
    for (const QString& next : {QStringLiteral("WORD"), QStringLiteral("/bin/true")}) {
        SCOPED_TRACE(next.toStdString());
        const xcb_window_t box = waitForOther(kBoxTitle);
        ASSERT_NE(box, 0u);
        EXPECT_TRUE(waitAbove(box, dialog));
        keys({QStringLiteral("Return")});
        ASSERT_TRUE(WaitUntil([&] { return !x.viewable(box); }));
        EXPECT_TRUE(waitActive(dialog));
        type(next);
        keys({QStringLiteral("Return")});
    }
    ASSERT_TRUE(waitGone(kRegistrationTitle));
    EXPECT_EQ(Stored("USERCOMMAND_1", "NAME_1"), QStringLiteral("abc"));
    EXPECT_EQ(Stored("USERCOMMAND_1", "CMD_1"), QStringLiteral("WORD"));
    EXPECT_EQ(Stored("USERCOMMAND_1", "RUN_1"), QStringLiteral("/bin/true"));
    ASSERT_TRUE(program.terminate());
}

// Item: every window that keeps its position opens, twice over, exactly
// where it was closed, its frame's corner at the stored place, and the
// stored keys stay as they were.
TEST_F(WindowsTogether, EveryPositionedWindowReopensWhereItWasClosed) {
    struct Case {
        const char* name;
        QString title;
        QPoint opener;
        const char* top;
        const char* left;
        bool escapeCloses;
    };
    const Case cases[] = {
        {"registration", kRegistrationTitle, kFirstSlot, "APPSET_TOP", "APPSET_LEFT", true},
        {"settings", kSettingTitle, kSetupButton, "SETUP_TOP", "SETUP_LEFT", false},
        {"organiser", kOrganiserTitle, kOrganiserButton, "APPRESET_TOP", "APPRESET_LEFT", true},
        {"help", kHelpTitle, kHelpButton, "HELP_TOP", "HELP_LEFT", false},
        {"command input", kCommandTitle, kInputButton, "COMMAND_TOP", "COMMAND_LEFT", false},
    };
    // 200 pixels down and 300 across, in twips.
    ASSERT_NO_FATAL_FAILURE(
        start("[VIEWMODE]\nLanchMode=0\nCommandStartPos=5\n[WINDOW]\n"
              "APPSET_TOP=3000\nAPPSET_LEFT=4500\nSETUP_TOP=3000\nSETUP_LEFT=4500\n"
              "APPRESET_TOP=3000\nAPPRESET_LEFT=4500\nHELP_TOP=3000\nHELP_LEFT=4500\n"
              "COMMAND_TOP=3000\nCOMMAND_LEFT=4500\n"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString top = Stored("WINDOW", c.top);
        const QString left = Stored("WINDOW", c.left);
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(round);
            clickOnMain(c.opener);
            const xcb_window_t shown = waitForOther(c.title);
            ASSERT_NE(shown, 0u);
            EXPECT_TRUE(WaitUntil([&] {
                return outerOf(shown).value_or(QRect()).topLeft() == QPoint(300, 200);
            })) << "at "
                << outerOf(shown).value_or(QRect()).x() << ","
                << outerOf(shown).value_or(QRect()).y();
            if (c.escapeCloses) {
                ASSERT_TRUE(waitActive(shown));
                keys({QStringLiteral("Escape")});
            } else {
                closeBox(shown);
            }
            ASSERT_TRUE(waitGone(c.title));
            EXPECT_TRUE(WaitUntil([&] { return Stored("WINDOW", c.top) == top; }))
                << Stored("WINDOW", c.top).toStdString() << " for " << top.toStdString();
            EXPECT_EQ(Stored("WINDOW", c.left), left);
        }
    }
    ASSERT_TRUE(program.terminate());
}

// Item: a dialog without a stored position opens centred on the screen, its
// frame counted once.
TEST_F(WindowsTogether, ADialogWithoutAStoredPositionOpensCentred) {
    struct Case {
        const char* name;
        QString title;
        QPoint opener;
        bool escapeCloses;
    };
    const Case cases[] = {
        {"registration", kRegistrationTitle, kFirstSlot, true},
        {"settings", kSettingTitle, kSetupButton, false},
        {"organiser", kOrganiserTitle, kOrganiserButton, true},
    };
    ASSERT_NO_FATAL_FAILURE(start("[VIEWMODE]\nLanchMode=0\n"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clickOnMain(c.opener);
        const xcb_window_t shown = waitForOther(c.title);
        ASSERT_NE(shown, 0u);
        const auto centred = [&] {
            const std::optional<QRect> r = outerOf(shown);
            const QPoint off = r ? r->center() - screen.center() : QPoint(99, 99);
            return std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1;
        };
        EXPECT_TRUE(WaitUntil(centred)) << "at " << outerOf(shown).value_or(QRect()).x() << ","
                                        << outerOf(shown).value_or(QRect()).y();
        if (c.escapeCloses) {
            ASSERT_TRUE(waitActive(shown));
            keys({QStringLiteral("Escape")});
        } else {
            closeBox(shown);
        }
        ASSERT_TRUE(waitGone(c.title));
    }
    ASSERT_TRUE(program.terminate());
}

// Item: once the hot key has shown the command input window in the topmost
// band, a dialog of the program still stands above it, also after a click
// on the dialog's title, and so does the message box of a failed run; the
// box gives the focus back to the command line.
TEST_F(WindowsTogether, ModalWindowsStandAboveTheCommandWindowTheHotKeyPutInTheBand) {
    ASSERT_NO_FATAL_FAILURE(
        start("[VIEWMODE]\nLanchMode=0\nCommandTopMost=0\n[RUNDATA]\nUseMessage=1\n"));
    keys({QStringLiteral("ctrl+alt+c")});
    const xcb_window_t command = waitForOther(kCommandTitle);
    ASSERT_NE(command, 0u);
    ASSERT_TRUE(WaitUntil([&] { return InState(x, command, "_NET_WM_STATE_ABOVE"); }));

    clickOnMain(kSetupButton);
    const xcb_window_t dialog = waitForOther(kSettingTitle);
    ASSERT_NE(dialog, 0u);
    EXPECT_TRUE(waitAbove(dialog, command));
    // A click on its title bar.
    const QRect outer = outerOf(dialog).value_or(QRect());
    const QRect client = x.rootGeometry(dialog).value_or(QRect());
    clickAt(
        QPoint(outer.center().x(), outer.top() + std::max(1, (client.top() - outer.top()) / 2)));
    EXPECT_TRUE(waitAbove(dialog, command));
    closeBox(dialog);
    ASSERT_TRUE(waitGone(kSettingTitle));

    // A run that fails: its message stands above the command window.
    clickAt(x.rootGeometry(command).value_or(QRect()).topLeft() + QPoint(200, 12));
    ASSERT_TRUE(waitActive(command));
    type(QStringLiteral("no-such-command-anywhere"));
    keys({QStringLiteral("Return")});
    const xcb_window_t box = waitForOther(kBoxTitle);
    ASSERT_NE(box, 0u);
    EXPECT_TRUE(waitAbove(box, command));
    keys({QStringLiteral("Return")});
    ASSERT_TRUE(WaitUntil([&] { return !x.viewable(box); }));
    // The focus is back in the line: what is typed there now runs.
    EXPECT_TRUE(waitActive(command));
    keys({QStringLiteral("ctrl+a")});
    type(QStringLiteral("@HELP"));
    keys({QStringLiteral("Return")});
    EXPECT_TRUE(waitShown(kHelpTitle));
    if (const xcb_window_t help = window(kHelpTitle)) {
        closeBox(help);
        EXPECT_TRUE(waitGone(kHelpTitle));
    }
    ASSERT_TRUE(program.terminate());
}

// Item: after the browse picker and after the help window, the focus is
// back in the command line that had it.
TEST_F(WindowsTogether, TheFocusComesBackToTheCommandLineAfterThePickerAndTheHelpWindow) {
    ASSERT_NO_FATAL_FAILURE(start("[VIEWMODE]\nLanchMode=0\n"));
    clickOnMain(kInputButton);
    const xcb_window_t command = waitForOther(kCommandTitle);
    ASSERT_NE(command, 0u);
    ASSERT_TRUE(waitActive(command));

    clickAt(x.rootGeometry(command).value_or(QRect()).topLeft() + kBrowseButton);
    const xcb_window_t picker = waitForOther(kBoxTitle);
    ASSERT_NE(picker, 0u);
    ASSERT_TRUE(waitActive(picker));
    keys({QStringLiteral("Escape")});
    ASSERT_TRUE(WaitUntil([&] { return !x.viewable(picker); }));
    EXPECT_TRUE(waitActive(command));
    // Typed into the line: it runs.
    type(QStringLiteral("@HELP"));
    keys({QStringLiteral("Return")});
    const xcb_window_t help = waitForOther(kHelpTitle);
    ASSERT_NE(help, 0u);
    closeBox(help);
    ASSERT_TRUE(waitGone(kHelpTitle));
    EXPECT_TRUE(waitActive(command));
    keys({QStringLiteral("ctrl+a")});
    type(QStringLiteral("@SETUP"));
    keys({QStringLiteral("Return")});
    const xcb_window_t setting = waitForOther(kSettingTitle);
    EXPECT_NE(setting, 0u);
    if (setting) {
        closeBox(setting);
        EXPECT_TRUE(waitGone(kSettingTitle));
    }
    ASSERT_TRUE(program.terminate());
}

// Item: a file dropped on the main window's background lands in the
// command line, and the focus stays with the program it came from: the
// window opens with a user time of 0, which tells a window manager that
// supports _NET_WM_USER_TIME not to focus it (fluxbox does not).
TEST_F(WindowsTogether, ADropOnTheBackgroundLeavesTheFocusWhereItWas) {
    ASSERT_NO_FATAL_FAILURE(start("[VIEWMODE]\nLanchMode=0\n"));
    const xcb_window_t other = x.createWindow(500, 300, 200, 150, "TovixOther");
    ASSERT_TRUE(WaitUntil([&] { return x.viewable(other); }));
    ASSERT_TRUE(ClickInWindow(other));
    const auto otherActive = [&] {
        const xcb_window_t active = x.activeWindow();
        return active == other || x.inputFocus() == other;
    };
    ASSERT_TRUE(WaitUntil(otherActive));
    XdndSource source;
    ASSERT_TRUE(source.connected());
    const XdndSource::Outcome outcome =
        source.Drop(x.rootGeometry(main).value_or(QRect()).topLeft() + kLabelDrag0,
                    XdndSource::Files({QDir::tempPath()}));
    EXPECT_TRUE(outcome.accepted && outcome.succeeded);
    const xcb_window_t command = waitForOther(kCommandTitle);
    ASSERT_NE(command, 0u);
    if (x.wmSupports("_NET_WM_USER_TIME")) {
        // Nothing takes the focus away over the next timer ticks.
        EXPECT_TRUE(
            HoldsThroughout([&] { return x.activeWindow() != command && otherActive(); }, 900));
    }
    x.destroyWindow(other);
    ASSERT_TRUE(program.terminate());
}

// Item: the main window keeps its one X window across leaving and
// re-entering the topmost band and across hiding and showing, in the band
// from its first showing.
TEST_F(WindowsTogether, TheMainWindowKeepsItsXWindowAcrossTheBandAndHiding) {
    ASSERT_NO_FATAL_FAILURE(
        start("[VIEWMODE]\nLanchMode=0\nMainTopMost=1\nMouseView=1\nMouseViewPos_0=1\n"));
    EXPECT_TRUE(WaitUntil([&] { return InState(x, main, "_NET_WM_STATE_ABOVE"); }));
    // A tool button's dialog takes the window out of the band meanwhile.
    clickOnMain(kSetupButton);
    const xcb_window_t dialog = waitForOther(kSettingTitle);
    ASSERT_NE(dialog, 0u);
    EXPECT_TRUE(WaitUntil([&] { return !InState(x, main, "_NET_WM_STATE_ABOVE"); }));
    closeBox(dialog);
    ASSERT_TRUE(waitGone(kSettingTitle));
    EXPECT_TRUE(WaitUntil([&] { return InState(x, main, "_NET_WM_STATE_ABOVE"); }));
    EXPECT_EQ(window(kMainTitle), main);
    // The hot key hides and shows it.
    pointerTo(screen.center());
    keys({QStringLiteral("ctrl+alt+v")});
    ASSERT_TRUE(WaitUntil([&] { return !x.viewable(main) || window(kMainTitle) != main; }));
    keys({QStringLiteral("ctrl+alt+v")});
    ASSERT_TRUE(waitShown(kMainTitle));
    EXPECT_EQ(window(kMainTitle), main);
    EXPECT_TRUE(WaitUntil([&] { return InState(x, main, "_NET_WM_STATE_ABOVE"); }));
    ASSERT_TRUE(program.terminate());
}

// Item: the command input window in a screen corner stands on the work area
// with its frame; beside the main window it covers none of it. Opened at
// the start and by the hot key later, when the window manager's frame for
// it may be known only from a window it has framed before.
TEST_F(WindowsTogether, TheCommandWindowStandsByItsFrame) {
    struct Case {
        const char* name;
        const char* position;
        bool byHotKey;
    };
    const Case cases[] = {
        {"bottom-right corner, at the start", "4", false},
        {"bottom-right corner, by the hot key", "4", true},
        {"beside the main window, at the start", "0", false},
        {"beside the main window, by the hot key", "0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunningProgram run;
        SeedStore(kBase + (c.byHotKey ? "" : "[STARTDATA]\nShowCommandInput=1\n") +
                  "[VIEWMODE]\nLanchMode=1\nCommandStartPos=" + QByteArray(c.position) + "\n");
        ASSERT_TRUE(run.start());
        ASSERT_TRUE(waitShown(kMainTitle));
        main = window(kMainTitle);
        if (c.byHotKey) {
            ASSERT_TRUE(WaitUntil([&] { return x.viewable(main); }));
            keys({QStringLiteral("ctrl+alt+c")});
        }
        const xcb_window_t command = waitForOther(kCommandTitle);
        ASSERT_NE(command, 0u);
        if (QByteArray(c.position) == "4") {
            EXPECT_TRUE(WaitUntil([&] {
                const QRect r = outerOf(command).value_or(QRect());
                return r.right() == work.right() && r.bottom() == work.bottom();
            })) << "at "
                << outerOf(command).value_or(QRect()).right() << ","
                << outerOf(command).value_or(QRect()).bottom() << " in " << work.right() << ","
                << work.bottom();
        } else {
            EXPECT_TRUE(WaitUntil([&] {
                const std::optional<QRect> r = outerOf(command);
                const std::optional<QRect> m = outerOf(main);
                return r && m && !r->intersects(*m) && work.contains(*r);
            }));
        }
        ASSERT_TRUE(run.terminate());
        ASSERT_TRUE(waitGone(kMainTitle));
    }
}

// Item: a start in the top-right corner stands there, whatever the window
// manager's own placement would have done, and that is what is saved.
TEST_F(WindowsTogether, AStartInTheTopRightCornerStaysThere) {
    SeedStore(kBase + "[STARTDATA]\nStartPos=1\nStartMode=0\n");
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(waitShown(kMainTitle));
    main = window(kMainTitle);
    // Standby: 186 x 24 pixels.
    const QRect expected(work.right() + 1 - 186, work.top(), 186, 24);
    EXPECT_TRUE(WaitUntil([&] { return outerOf(main) == expected; }))
        << "at " << outerOf(main).value_or(QRect()).x() << ","
        << outerOf(main).value_or(QRect()).y();
    EXPECT_TRUE(HoldsThroughout([&] { return outerOf(main) == expected; }, 600));
    ASSERT_TRUE(program.terminate());
    EXPECT_EQ(Stored("WINDOW", "MAIN_LEFT"), QString::number(expected.left() * 15));
    EXPECT_EQ(Stored("WINDOW", "MAIN_TOP"), QString::number(expected.top() * 15));
}

// Item: Esc closes the command input window, as its closing button does.
TEST_F(WindowsTogether, EscClosesTheCommandInputWindow) {
    ASSERT_NO_FATAL_FAILURE(start("[VIEWMODE]\nLanchMode=0\n"));
    clickOnMain(kInputButton);
    const xcb_window_t command = waitForOther(kCommandTitle);
    ASSERT_NE(command, 0u);
    ASSERT_TRUE(waitActive(command));
    keys({QStringLiteral("Escape")});
    EXPECT_TRUE(waitGone(kCommandTitle));
    EXPECT_NE(Stored("WINDOW", "COMMAND_TOP"), QStringLiteral("<missing>"));
    ASSERT_TRUE(program.terminate());
}

// Item: without a window manager the hot key's command input window takes
// the keyboard: what is typed runs.
TEST(BareServer, TheHotKeysCommandWindowTakesTheKeyboard) {
    if (WithWindowManager()) {
        GTEST_SKIP() << "for a server without a window manager";
    }
    X11TestClient x;
    ASSERT_TRUE(x.connected());
    SeedStore(kBase);
    RunningProgram program;
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(WaitUntil([&] { return x.topLevelNamed(kMainTitle) != 0; }));
    // The pointer away from every window of the program.
    ASSERT_TRUE(
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("1000"), QStringLiteral("700")}));
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+c")}));
    ASSERT_TRUE(WaitUntil([&] { return x.topLevelNamed(kCommandTitle) != 0; }));
    const xcb_window_t command = x.topLevelNamed(kCommandTitle);
    EXPECT_TRUE(WaitUntil([&] { return x.inputFocus() == command; }));
    ASSERT_TRUE(Xdotool({QStringLiteral("type"), QStringLiteral("@SETUP")}));
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    EXPECT_TRUE(WaitUntil([&] { return x.topLevelNamed(kSettingTitle) != 0; }));
    ASSERT_TRUE(program.terminate());
}

}  // namespace
}  // namespace tovix
