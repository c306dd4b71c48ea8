// The main window's hot keys on the offscreen platform: registration and
// its messages, and what each key press does once the window is hooked,
// with the real command input window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include "MainWindowFixture.h"
#include "app/CommandInputForm.h"
#include "hook/WindowMessage.h"
#include "hook/WindowPos.h"
#include "hook/WindowProcedure.h"
#include "mainwindow/PictureBox.h"

namespace tovix {
namespace {

// Each test writes its settings into the harness store, loads the main window, then sends hot key
// identifiers through the fake hot key system and checks the window state that follows. Settings
// must be written before load(), because registration and start-up act on them there. Identifier
// 512 shows or hides the window, 513 switches its type and 514 opens or closes the command input.
// The fixture shares one harness between the main window and the command input, so both see the
// same store, host and fake window system.
constexpr unsigned kCtrlAlt = HotKeys::kModControl | HotKeys::kModAlt;
const QString kRefusalEnd = QStringLiteral("\r\nホットキーの登録に失敗しました。");

// The main window with the program's real command input window behind its
// host.
struct MainWindowHotKeys : ::testing::Test {
    // Declared before commandInput, whose initialiser already reads h.fake; swapping the two would
    // use the harness before it is constructed.
    MainWindowHarness h;
    CommandInputForm commandInput{[this] {
                                      // h.form is dereferenced only when this factory runs, so the
                                      // fixture can be built before the main window is loaded.
                                      return new frmCommandInput(*h.store, h.records, h.runner,
                                                                 *h.form, h.host,
                                                                 h.fake.formWindows);
                                  },
                                  h.fake.formWindows};

    MainWindowHotKeys() {
        h.host.commandInput = &commandInput;
        // The window system grants the focus a hot key asks for.
        h.fake.formWindows.activate = [](QWidget* window) { window->activateWindow(); };
    }
    // Turns one hot key on and stores its virtual key code as decimal text: 'H' is written as
    // "72". Call it before load().
    void wanted(const char* use, const char* key, int vk) {
        h.set("HOTKEY", use, QStringLiteral("1"));
        h.set("HOTKEY", key, QString::number(vk));
    }
    frmMain& load(int startMode = 0) { return h.load(1, startMode); }
    // Delivers the identifier whether or not it was registered: the type switch test presses 513
    // without calling wanted().
    void press(int id) { h.fake.hotKeys.press(id, 4242); }
};

TEST_F(MainWindowHotKeys, RegisteredWithCtrlAltWhenTheSettingsAreApplied) {
    wanted("USE_HOTKEY_VIEWMODE", "HOTKEY_VIEWMODE", 'H');
    wanted("USE_HOTKEY_COMMANDVIEW", "HOTKEY_COMMANDVIEW", 'C');
    load();
    EXPECT_EQ(h.fake.hotKeys.registered.at(512), (FakeHotKeys::Combination{kCtrlAlt, 'H'}));
    EXPECT_EQ(h.fake.hotKeys.registered.at(514), (FakeHotKeys::Combination{kCtrlAlt, 'C'}));
    // The use flag for 513 was never set, so it must not be registered along with its neighbours.
    EXPECT_FALSE(h.fake.hotKeys.registered.contains(513));
    EXPECT_TRUE(h.messages.messages.empty());
}

TEST_F(MainWindowHotKeys, ThreeRefusalsThreeMessagesInOrderAndTheFlagsSavedOff) {
    wanted("USE_HOTKEY_VIEWMODE", "HOTKEY_VIEWMODE", 37);
    wanted("USE_HOTKEY_VIEWSTYLE", "HOTKEY_VIEWSTYLE", 38);
    wanted("USE_HOTKEY_COMMANDVIEW", "HOTKEY_COMMANDVIEW", 39);
    h.set("HOTKEY", "HOTKEY_ERRORWARNING", QStringLiteral("1"));
    // The refusal is keyed on modifiers and key together, so each pair, such as {kCtrlAlt, 37},
    // must match what load() tries to register.
    for (int vk : {37, 38, 39}) {
        h.fake.hotKeys.takenByOthers.insert({kCtrlAlt, vk});
    }
    load();
    // The expected order runs from 514 down to 512, the reverse of the order in which the settings
    // were written above.
    EXPECT_EQ(
        h.messages.messages,
        (std::vector<QString>{
            QStringLiteral("コマンド入力Window切り替えのホットキーが設定できません。") +
                kRefusalEnd,
            QStringLiteral("表示モード切り替えのホットキーが設定できません。") + kRefusalEnd,
            QStringLiteral("表示・非表示切り替えのホットキーが設定できません。") + kRefusalEnd}));
    // The flags are read back only after unloading. They started as "1", so "0" shows that the
    // refusal was written to the store.
    ASSERT_TRUE(h.form->Unload());
    for (const char* key :
         {"USE_HOTKEY_VIEWMODE", "USE_HOTKEY_VIEWSTYLE", "USE_HOTKEY_COMMANDVIEW"}) {
        EXPECT_EQ(h.get("HOTKEY", key), QStringLiteral("0")) << key;
    }
}

TEST_F(MainWindowHotKeys, ShowHideTogglesTheWindow) {
    wanted("USE_HOTKEY_VIEWMODE", "HOTKEY_VIEWMODE", 'H');
    frmMain& f = load();
    ASSERT_TRUE(f.hooked());
    ASSERT_TRUE(f.isVisible());
    press(512);
    EXPECT_FALSE(f.isVisible());
    press(512);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
}

TEST_F(MainWindowHotKeys, TypeSwitchShowsAHiddenWindowFirstAndLeavesItOnTop) {
    frmMain& f = load(0);
    f.hide();
    press(513);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.WindowMode(), kWindowModeStandby);
    EXPECT_TRUE(WindowPos::IsTopMost(&f));
    // From here the window is already visible, so the presses alternate between launcher and
    // standby.
    press(513);
    EXPECT_EQ(f.WindowMode(), kWindowModeLauncher);
    press(513);
    EXPECT_EQ(f.WindowMode(), kWindowModeStandby);
    EXPECT_TRUE(WindowPos::IsTopMost(&f));
}

TEST_F(MainWindowHotKeys, CommandInputOpensPlacedAndClosesUnloaded) {
    h.set("VIEWMODE", "CommandStartPos", QStringLiteral("3"));
    frmMain& f = load();
    press(514);
    // A QPointer turns null when the form is destroyed, which lets the end of the test tell a
    // deleted form from one merely closed.
    QPointer<frmCommandInput> opened = commandInput.form();
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_EQ(UI(f).tool("cmdInput")->BorderStyle(), 1);
    EXPECT_TRUE(WindowPos::IsTopMost(opened.data()));
    // Bottom-left, frame included, by its own placement.
    const QSize screen = QGuiApplication::primaryScreen()->size();
    EXPECT_EQ(opened->pos().x(), 0);
    // QRect::bottom() is top + height - 1, so a frame touching the lower edge of a 600 pixel high
    // screen gives 599.
    EXPECT_EQ(opened->frameGeometry().bottom(), screen.height() - 1);
    press(514);
    EXPECT_EQ(commandInput.form(), nullptr);
    EXPECT_EQ(UI(f).tool("cmdInput")->BorderStyle(), 0);
    // The host forgets the form at once, but its deletion may need the event loop, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened.isNull(); }, 5000));
    EXPECT_FALSE(h.get("WINDOW", "COMMAND_TOP").isEmpty());
}

TEST_F(MainWindowHotKeys, OtherIdentifiersChangeNothing) {
    frmMain& f = load();
    const QPoint before = f.pos();
    press(515);
    press(0);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.pos(), before);
    EXPECT_EQ(commandInput.form(), nullptr);
}

// A procedure over the window's own that presses a hot key whenever the
// window is moved.
class HotKeyOnMove final : public WindowProcedure {
  public:
    // Does not own the previous procedure, which must outlive this object.
    HotKeyOnMove(WindowProcedure* previous, std::function<void()> press)
        : previous_(previous), press_(std::move(press)) {}
    qint32 handle(qint32 hWnd, qint32 uMsg, qint32 wParam, qint32 lParam) override {
        if (uMsg == WindowMessage::WM_MOVE) {
            ++moves;
            // Pressed before the message is passed on, so the key arrives while the move is still
            // being handled.
            press_();
        }
        return WindowProcedures::CallWindowProc(previous_, hWnd, uMsg, wParam, lParam);
    }
    int moves = 0;

  private:
    WindowProcedure* previous_;
    std::function<void()> press_;
};

TEST_F(MainWindowHotKeys, AHotKeyDuringADisplayChangeIsIgnored) {
    wanted("USE_HOTKEY_VIEWMODE", "HOTKEY_VIEWMODE", 'H');
    frmMain& f = load();
    QScreen* screen = QGuiApplication::primaryScreen();
    const QSize old = screen->geometry().size();
    f.move(old.width() * 9 / 10, 10);
    // Sent before the counting procedure is installed, so this move neither counts nor presses the
    // key.
    WindowProcedures::SendMessage(&f, WindowMessage::WM_MOVE, 0, 0);
    const qint32 hWnd = WindowProcedures::WindowHandle(&f);
    HotKeyOnMove procedure(WindowProcedures::GetWindowProcedure(hWnd), [&] { press(512); });
    WindowProcedure* hooked = WindowProcedures::SetWindowProcedure(hWnd, &procedure);
    // The wider display moves the window, and the move presses the key.
    Q_EMIT screen->geometryChanged(QRect(QPoint(0, 0), old + QSize(200, 0)));
    // Guards the next check: without a move no key would have been pressed, and the window would
    // be visible anyway.
    EXPECT_GT(procedure.moves, 0);
    EXPECT_TRUE(f.isVisible());
    // The procedure is a local object while the window belongs to the fixture, so the old one is
    // put back before the test ends. It also keeps the next geometry change from pressing the key.
    WindowProcedures::SetWindowProcedure(hWnd, hooked);
    Q_EMIT screen->geometryChanged(QRect(QPoint(0, 0), old));
    // Outside a display change the same key hides the window.
    press(512);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(MainWindowHotKeys, StartingWithTheCommandInputShowsItWithTheFocus) {
    h.set("STARTDATA", "ShowCommandInput", QStringLiteral("1"));
    load();
    frmCommandInput* opened = commandInput.form();
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->isVisible());
    // A widget has the keyboard focus only while its window is active, so activation is awaited
    // before the input box is checked.
    EXPECT_TRUE(QTest::qWaitForWindowActive(opened));
    EXPECT_TRUE(opened->comboInput->hasFocus());
}

}  // namespace
}  // namespace tovix
