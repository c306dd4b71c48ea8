// Japanese typed into the real tovixlanch with a real input method on the
// private test desktop: fcitx5 + Mozc through its Qt 6 module, or IBus +
// Mozc through Qt's own module (isolate.sh --input-method; the same cases
// run for both). The input method converts "nihongo" to 日本語: the first
// Return commits the conversion and neither runs the line nor presses a
// default button, Esc during the composition cancels only the composition,
// the hot keys work while something is being composed, and a window shown
// by a hot key or a remote request takes the input method's focus. A run
// with a Qt module that is not installed gets the keys as typed, and the
// program says so once.
//
// What a box holds is read as a user sees it selected (SelectedText.h).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "InputMethodSession.h"
#include "ProgramStore.h"
#include "ProgramWindows.h"
#include "RunTool.h"
#include "RunningProgram.h"
#include "SelectedText.h"
#include "WaitUntil.h"

namespace tovix {
namespace {

const QString kMainTitle = QStringLiteral("トヴィクスランチ");
const QString kCommandTitle = QStringLiteral("コマンド入力モード");
const QString kRegisterTitle = QStringLiteral("アプリケーションの登録");
const QString kHelpTitle = QStringLiteral("コマンドヘルプ");
const QString kJapanese = QStringLiteral("日本語");

// The main window's first large button, in its pixels.
constexpr QPoint kFirstLargeButton{96, 60};

// CTRL+ALT+H shows and hides the main window, CTRL+ALT+C opens and closes
// the command input window.
const QByteArray kHotKeys =
    "[HOTKEY]\nUSE_HOTKEY_VIEWMODE=1\nHOTKEY_VIEWMODE=72\nUSE_HOTKEY_COMMANDVIEW=1\n"
    "HOTKEY_COMMANDVIEW=67\nHOTKEY_ERRORWARNING=0\n";

bool Xdotool(const QStringList& arguments) {
    return RunTool(QStringLiteral("xdotool"), arguments);
}
bool Press(const QString& keys) {
    return Xdotool({QStringLiteral("key"), keys});
}
bool Type(const QString& text) {
    return Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

struct JapaneseInput : ::testing::Test, ProgramWindows {
    InputMethodSession im;
    RunningProgram program{im.program()};
    QString record;

    void SetUp() override {
        ASSERT_TRUE(x.connected());
        ASSERT_NE(im.kind(), InputMethodSession::Kind::None)
            << "run through isolate.sh --input-method fcitx5|ibus";
        ASSERT_FALSE(im.program().isEmpty());
        record = QDir(im.makeUserFolder(QStringLiteral("home"))).filePath(QStringLiteral("record"));
        QFile::remove(record);
    }

    // The program with the hot keys and more settings, a recorder named
    // 日本語 on its PATH, and the input method's module (or another).
    void start(const QByteArray& settings, const QString& qtModule = {}) {
        SeedStore("[Password]\nVersion=1.10\n" + kHotKeys + settings);
        const QString path = im.makeUserFolder(QStringLiteral("path"));
        ASSERT_TRUE(im.installProgram(QStringLiteral(TOVIX_RECORDER), path, kJapanese));
        ASSERT_TRUE(im.prepare(program, path, qtModule));
        ASSERT_TRUE(program.start({{QStringLiteral("TOVIX_RECORD_TO"), record}}));
    }
    // The main window with the focus, once the program has made itself
    // known to the input method (without the module it never does).
    void startReady(const QByteArray& settings, const QString& qtModule = {}) {
        start(settings, qtModule);
        ASSERT_TRUE(waitFocused(kMainTitle)) << program.describe();
        if (qtModule.isEmpty()) {
            ASSERT_TRUE(im.waitForProgram());
        }
    }
    // With the command input window opened by its hot key and the keyboard
    // there.
    void startInCommandLine(const QString& qtModule = {}) {
        startReady({}, qtModule);
        ASSERT_TRUE(Press(QStringLiteral("ctrl+alt+c")));
        ASSERT_TRUE(waitFocused(kCommandTitle));
    }

    bool holds(const QString& expected) { return FocusedBoxHolds(expected); }
    // 日本語 typed and converted: "nihongo", Space, and the Return that
    // commits it.
    void typeJapanese() {
        ASSERT_TRUE(Type(QStringLiteral("nihongo")));
        ASSERT_TRUE(Press(QStringLiteral("space")));
        ASSERT_TRUE(Press(QStringLiteral("Return")));
    }
    // What the recorder named 日本語 was started with, once it ran.
    std::optional<QStringList> recorded() {
        if (!WaitUntil([&] { return QFileInfo::exists(record); })) {
            return std::nullopt;
        }
        QFile file(record);
        if (!file.open(QIODevice::ReadOnly)) {
            return std::nullopt;
        }
        QStringList argv;
        for (const QByteArray& argument : file.readAll().split('\0')) {
            argv.append(QString::fromUtf8(argument));
        }
        argv.removeLast();  // the last NUL ends the list
        return argv;
    }
};

TEST_F(JapaneseInput, TheCommandLineCommitsOnTheFirstReturnAndRunsOnTheSecond) {
    startInCommandLine();
    ASSERT_TRUE(im.waitForFocusedContext()) << im.name().toStdString();
    ASSERT_TRUE(im.switchOn());
    // Esc during a composition cancels the composition, nothing else.
    ASSERT_TRUE(Type(QStringLiteral("nihongo")));
    ASSERT_TRUE(Press(QStringLiteral("Escape")));
    typeJapanese();
    // The committed text, unrun: a run would have emptied the line.
    ASSERT_TRUE(holds(kJapanese));
    EXPECT_FALSE(QFileInfo::exists(record));
    ASSERT_TRUE(Press(QStringLiteral("Return")));
    const std::optional<QStringList> argv = recorded();
    ASSERT_TRUE(argv);
    EXPECT_EQ(QFileInfo(argv->value(0)).fileName(), kJapanese);
    EXPECT_EQ(argv->size(), 1);
    ASSERT_TRUE(program.terminate());
    EXPECT_TRUE(Stored("HISTORY", "1").endsWith(QStringLiteral("/") + kJapanese))
        << Stored("HISTORY", "1").toStdString();
}

TEST_F(JapaneseInput, TheRegistrationDialogStoresWhatWasConverted) {
    startReady("[STARTDATA]\nStartMode=1\nStartPos=0\n[VIEWMODE]\nLanchMode=0\n");
    const std::optional<QRect> main = x.rootGeometry(window(kMainTitle));
    ASSERT_TRUE(main);
    // An empty slot's button opens the dialog with the keyboard in the
    // title box.
    const QPoint button = main->topLeft() + kFirstLargeButton;
    ASSERT_TRUE(
        Xdotool({QStringLiteral("mousemove"), QString::number(button.x()),
                 QString::number(button.y()), QStringLiteral("click"), QStringLiteral("1")}));
    ASSERT_TRUE(waitFocused(kRegisterTitle));
    ASSERT_TRUE(im.waitForFocusedContext());
    ASSERT_TRUE(im.switchOn());
    // Esc during a composition does not cancel the dialog.
    ASSERT_TRUE(Type(QStringLiteral("nihongo")));
    ASSERT_TRUE(Press(QStringLiteral("Escape")));
    // The Return that commits presses no default button: the dialog stays
    // with the title in its box (the register button would have asked for
    // the command word).
    typeJapanese();
    ASSERT_TRUE(holds(kJapanese));
    ASSERT_TRUE(waitFocused(kRegisterTitle));
    // The command word and the program in Japanese too, then Register.
    for (int box = 0; box < 2; ++box) {
        ASSERT_TRUE(Press(QStringLiteral("Tab")));
        typeJapanese();
        ASSERT_TRUE(holds(kJapanese));
    }
    ASSERT_TRUE(Press(QStringLiteral("Return")));
    ASSERT_TRUE(waitGone(kRegisterTitle));
    EXPECT_EQ(Stored("USERCOMMAND_1", "NAME_1"), kJapanese);
    EXPECT_EQ(Stored("USERCOMMAND_1", "CMD_1"), kJapanese);
    EXPECT_EQ(Stored("USERCOMMAND_1", "RUN_1"), kJapanese);
    ASSERT_TRUE(program.terminate());
}

TEST_F(JapaneseInput, HotKeysWorkWhileSomethingIsComposed) {
    startInCommandLine();
    ASSERT_TRUE(im.waitForFocusedContext());
    ASSERT_TRUE(im.switchOn());
    ASSERT_TRUE(Type(QStringLiteral("nihongo")));
    // The main window hides and comes back, the command window closes.
    ASSERT_TRUE(waitShown(kMainTitle));
    ASSERT_TRUE(Press(QStringLiteral("ctrl+alt+h")));
    ASSERT_TRUE(waitGone(kMainTitle));
    ASSERT_TRUE(Press(QStringLiteral("ctrl+alt+h")));
    ASSERT_TRUE(waitShown(kMainTitle));
    ASSERT_TRUE(Press(QStringLiteral("ctrl+alt+c")));
    ASSERT_TRUE(waitGone(kCommandTitle));
    // Opened again by the hot key, it has the input method's focus.
    ASSERT_TRUE(Press(QStringLiteral("ctrl+alt+c")));
    ASSERT_TRUE(waitFocused(kCommandTitle));
    ASSERT_TRUE(im.waitForFocusedContext());
    ASSERT_TRUE(im.switchOn());
    typeJapanese();
    EXPECT_TRUE(holds(kJapanese));
    ASSERT_TRUE(program.terminate());
}

TEST_F(JapaneseInput, AWindowOpenedByARemoteRequestTakesTheInputMethod) {
    startReady({});
    RunningProgram second{im.program()};
    ASSERT_TRUE(im.prepare(second));
    ASSERT_TRUE(second.start({}, {QStringLiteral("--command-input")}));
    ASSERT_TRUE(second.waitForExit());
    ASSERT_TRUE(waitFocused(kCommandTitle));
    ASSERT_TRUE(im.waitForFocusedContext());
    ASSERT_TRUE(im.switchOn());
    typeJapanese();
    EXPECT_TRUE(holds(kJapanese));
    ASSERT_TRUE(program.terminate());
}

TEST_F(JapaneseInput, AnAtWordTypedInFullWidthOpensTheHelpWindow) {
    startInCommandLine();
    ASSERT_TRUE(im.waitForFocusedContext());
    ASSERT_TRUE(im.switchOn());
    // "@help" converted to full-width letters (F9), as Mozc offers it.
    ASSERT_TRUE(Type(QStringLiteral("@help")));
    ASSERT_TRUE(Press(QStringLiteral("F9")));
    ASSERT_TRUE(Press(QStringLiteral("Return")));
    ASSERT_TRUE(holds(QStringLiteral("＠ｈｅｌｐ")));
    ASSERT_TRUE(Press(QStringLiteral("Return")));
    EXPECT_TRUE(waitFocused(kHelpTitle));
    ASSERT_TRUE(program.terminate());
}

TEST_F(JapaneseInput, WithLatinInputTheCommandWindowSwitchesToDirectInputAndBack) {
    // Japanese is on (switched on in the registration dialog, which is
    // then cancelled) when the command input window opens.
    startReady(
        "[STARTDATA]\nStartMode=1\nStartPos=0\n[VIEWMODE]\nLanchMode=0\nCommandLatinInput=1\n");
    const std::optional<QRect> main = x.rootGeometry(window(kMainTitle));
    ASSERT_TRUE(main);
    const QPoint button = main->topLeft() + kFirstLargeButton;
    ASSERT_TRUE(
        Xdotool({QStringLiteral("mousemove"), QString::number(button.x()),
                 QString::number(button.y()), QStringLiteral("click"), QStringLiteral("1")}));
    ASSERT_TRUE(waitFocused(kRegisterTitle));
    ASSERT_TRUE(im.waitForFocusedContext());
    ASSERT_TRUE(im.switchOn());
    ASSERT_TRUE(Press(QStringLiteral("Escape")));
    ASSERT_TRUE(waitGone(kRegisterTitle));
    // Opened: direct input, so the keys arrive as typed.
    ASSERT_TRUE(Press(QStringLiteral("ctrl+alt+c")));
    ASSERT_TRUE(waitFocused(kCommandTitle));
    ASSERT_TRUE(im.waitForFocusedContext());
    ASSERT_TRUE(WaitUntil([&] { return !im.japaneseOn(); }));
    ASSERT_TRUE(Type(QStringLiteral("nihongo")));
    ASSERT_TRUE(holds(QStringLiteral("nihongo")));
    // Closed: Japanese is on again.
    ASSERT_TRUE(Press(QStringLiteral("ctrl+alt+c")));
    ASSERT_TRUE(waitGone(kCommandTitle));
    EXPECT_TRUE(WaitUntil([&] { return im.japaneseOn(); }));
    ASSERT_TRUE(program.terminate());
}

TEST_F(JapaneseInput, WithoutTheModuleTheKeysArriveAsTypedAndTheProgramSaysWhy) {
    // A module Qt does not have: no input method reaches the program, so
    // the same keys give Latin letters (the cases above are real), and the
    // program says once why.
    const QString missing = QStringLiteral("tovix-absent");
    startInCommandLine(missing);
    // Switched on as in the cases above (fcitx5 has no context of the
    // program to switch, the key goes to the line).
    if (im.kind() == InputMethodSession::Kind::Fcitx5) {
        ASSERT_TRUE(Press(QStringLiteral("ctrl+space")));
    } else {
        ASSERT_TRUE(im.switchOn());
    }
    ASSERT_TRUE(Type(QStringLiteral("nihongo")));
    ASSERT_TRUE(holds(QStringLiteral("nihongo")));
    EXPECT_TRUE(im.noFocusedContext());
    ASSERT_TRUE(program.terminate());
    const QString error = QString::fromUtf8(program.standardError());
    EXPECT_EQ(error.count(QStringLiteral("is not installed")), 1) << error.toStdString();
    EXPECT_TRUE(error.contains(missing)) << error.toStdString();
}

}  // namespace
}  // namespace tovix
