// The settings dialog of the real tovixlanch program on a private desktop
// (openbox, tint2 at the bottom): "@SETUP" typed in the command input
// window opens it; the launcher style and the show/hide hot key changed
// there and confirmed with OK change the running main window and its hot
// key at once, and the store holds the new values after the program ends.
//
// The dialog is clicked through XTest at the places its controls have in a
// twin of it built in this process (same code, fonts, style and scale, never
// mapped); the test first checks that the twin has the real dialog's size.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <memory>

#include "FakeFormWindows.h"
#include "FakeMessageBoxes.h"
#include "ProgramStore.h"
#include "RecordingForms.h"
#include "RecordingMainWindow.h"
#include "RunTool.h"
#include "RunningProgram.h"
#include "WaitUntil.h"
#include "X11TestClient.h"
#include "settings/SettingsRecords.h"
#include "settings/SettingsStore.h"
#include "windows/settingsdialog/frmSetting.h"

namespace tovix {
namespace {

const QString kMainTitle = QStringLiteral("トヴィクスランチ");
const QString kCommandTitle = QStringLiteral("コマンド入力モード");
const QString kSettingTitle = QStringLiteral("環境設定");

bool Xdotool(const QStringList& arguments) {
    return RunTool(QStringLiteral("xdotool"), arguments);
}

// The settings dialog as this process would build it: where its controls
// stand inside its client area.
class TwinDialog {
  public:
    TwinDialog() : store_(folder_.filePath(QStringLiteral("twin.ini"))) {
        dialog_ =
            std::make_unique<frmSetting>(store_, records_, main_, forms_, messages_, formWindows_);
        dialog_->setAttribute(Qt::WA_DontShowOnScreen);
        dialog_->Form_Load();
        dialog_->show();
    }

    QSize size() const { return dialog_->size(); }
    // The middle of page p's tab.
    QPoint tab(int p) const {
        QTabBar* bar = dialog_->SSTabSETUP->tabBar();
        return bar->mapTo(dialog_.get(), bar->tabRect(p).center());
    }
    // The indicator of a check box or option button, the middle of any
    // other control, with its page in front.
    QPoint control(const QString& name) const {
        auto* widget = dialog_->findChild<QWidget*>(name);
        EXPECT_TRUE(widget) << name.toStdString();
        if (!widget) {
            return {};
        }
        for (int p = 0; p < dialog_->SSTabSETUP->count(); ++p) {
            if (dialog_->SSTabSETUP->widget(p)->isAncestorOf(widget)) {
                dialog_->SSTabSETUP->setCurrentIndex(p);
            }
        }
        auto* button = qobject_cast<QAbstractButton*>(widget);
        const QPoint inside = button && button->isCheckable()
                                  ? QPoint(7, std::min(widget->height() / 2, 9))
                                  : widget->rect().center();
        return widget->mapTo(dialog_.get(), inside);
    }

  private:
    QTemporaryDir folder_;
    SettingsStore store_;
    SettingsRecords records_;
    RecordingMainWindow main_;
    RecordingForms forms_;
    FakeMessageBoxes messages_;
    FakeFormWindows formWindows_;
    std::unique_ptr<frmSetting> dialog_;
};

struct SettingDesktop : ::testing::Test {
    X11TestClient x;

    void SetUp() override { ASSERT_TRUE(x.connected()); }
    xcb_window_t window(const QString& title) { return x.clientNamed(title); }
    bool waitShown(const QString& title) {
        return WaitUntil([&] { return window(title) != 0 && x.viewable(window(title)); });
    }
    bool waitGone(const QString& title) {
        return WaitUntil([&] { return window(title) == 0; });
    }
    bool waitFocused(const QString& title) {
        return WaitUntil([&] { return window(title) != 0 && x.activeWindow() == window(title); });
    }
    std::optional<QRect> outer(const QString& title) {
        const xcb_window_t w = window(title);
        const std::optional<QRect> client = x.rootGeometry(w);
        return client ? std::optional<QRect>(client->marginsAdded(x.frameExtents(w)))
                      : std::nullopt;
    }
    bool waitHeight(const QString& title, int height) {
        return WaitUntil([&] { return outer(title) && outer(title)->height() == height; });
    }
    void press(const char* keys) {
        ASSERT_TRUE(Xdotool({QStringLiteral("key"), QString::fromLatin1(keys)}));
    }
    // A click at a point of a window's client area. The server takes the
    // move and the click in order, so the click lands where the pointer
    // went (no --sync: it would wait for ever for a move to where the
    // pointer already is).
    void clickAt(const QRect& client, QPoint point) {
        const QPoint at = client.topLeft() + point;
        ASSERT_TRUE(
            Xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                     QStringLiteral("click"), QStringLiteral("1")}));
    }
};

TEST_F(SettingDesktop, SetupOpensTheDialogAndOkChangesStyleAndHotKeyAtOnce) {
    // The launcher in the large style, the show/hide hot key on CTRL+ALT+H,
    // the window-type hot key on CTRL+ALT+M, the command input window open.
    SeedStore(
        "[Password]\nVersion=1.10\n"
        "[STARTDATA]\nShowCommandInput=1\nStartPos=0\nStartMode=1\n"
        "[VIEWMODE]\nLanchMode=0\n"
        "[HOTKEY]\nUSE_HOTKEY_VIEWMODE=1\nHOTKEY_VIEWMODE=72\nUSE_HOTKEY_VIEWSTYLE=1\n"
        "HOTKEY_VIEWSTYLE=77\n");
    RunningProgram program;
    program.start();
    ASSERT_TRUE(waitShown(kMainTitle));
    ASSERT_TRUE(waitFocused(kCommandTitle));
    const std::optional<QRect> large = outer(kMainTitle);
    ASSERT_TRUE(large);
    ASSERT_GT(large->height(), 109);

    // "@SETUP" typed in the command input window.
    ASSERT_TRUE(Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"),
                         QStringLiteral("@setup")}));
    press("Return");
    ASSERT_TRUE(waitShown(kSettingTitle));
    ASSERT_TRUE(waitFocused(kSettingTitle));
    const std::optional<QRect> client = x.rootGeometry(window(kSettingTitle));
    ASSERT_TRUE(client);
    const TwinDialog twin;
    ASSERT_EQ(client->size(), twin.size()) << "the twin does not stand for the dialog";

    // The compact style on page 2.
    clickAt(*client, twin.tab(2));
    clickAt(*client, twin.control(QStringLiteral("optionLanchMode(1)")));
    // The show/hide hot key on CTRL+ALT+J on page 3: its box clicked off
    // and on again leaves the focus on it; the key list is next.
    clickAt(*client, twin.tab(3));
    clickAt(*client, twin.control(QStringLiteral("checkUseHotKey(0)")));
    clickAt(*client, twin.control(QStringLiteral("checkUseHotKey(0)")));
    press("Tab");
    press("j");
    clickAt(*client, twin.control(QStringLiteral("cmdOK")));
    ASSERT_TRUE(waitGone(kSettingTitle));

    // The main window went to the standby type before the style changed.
    EXPECT_TRUE(waitHeight(kMainTitle, 24));
    // The old key does nothing any more, the new one hides and shows: were
    // CTRL+ALT+H still registered, it would hide the window and the J after
    // it would show it again.
    press("ctrl+alt+h");
    press("ctrl+alt+j");
    EXPECT_TRUE(waitGone(kMainTitle));
    press("ctrl+alt+j");
    ASSERT_TRUE(waitShown(kMainTitle));
    // The launcher type now shows the compact style.
    press("ctrl+alt+m");
    EXPECT_TRUE(waitHeight(kMainTitle, 109));

    ASSERT_TRUE(program.terminate());
    EXPECT_EQ(Stored("VIEWMODE", "LanchMode"), QStringLiteral("1"));
    EXPECT_EQ(Stored("HOTKEY", "USE_HOTKEY_VIEWMODE"), QStringLiteral("1"));
    EXPECT_EQ(Stored("HOTKEY", "HOTKEY_VIEWMODE"), QStringLiteral("74"));
    EXPECT_EQ(Stored("HOTKEY", "HOTKEY_VIEWSTYLE"), QStringLiteral("77"));
    EXPECT_NE(Stored("WINDOW", "SETUP_TOP"), QStringLiteral("<missing>"));
    EXPECT_NE(Stored("WINDOW", "SETUP_LEFT"), QStringLiteral("<missing>"));
    EXPECT_EQ(Stored("HISTORY", "1"), QStringLiteral("@setup"));
}

// The session ends while the dialog is up: the dialog unloads first, as
// the main window's closing has it, and the program saves and ends cleanly.
TEST_F(SettingDesktop, TheSessionEndingWhileTheDialogIsUpSavesAndEnds) {
    SeedStore("[Password]\nVersion=1.10\n[STARTDATA]\nShowCommandInput=1\nStartPos=0\n");
    RunningProgram program;
    program.start();
    ASSERT_TRUE(waitFocused(kCommandTitle));
    ASSERT_TRUE(Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"),
                         QStringLiteral("@setup")}));
    press("Return");
    ASSERT_TRUE(waitShown(kSettingTitle));
    ASSERT_TRUE(program.terminate());
    EXPECT_NE(Stored("WINDOW", "SETUP_TOP"), QStringLiteral("<missing>"));
    EXPECT_EQ(Stored("WINDOW", "MAIN_TOP"), QStringLiteral("0"));
    EXPECT_EQ(Stored("STARTDATA", "ShowCommandInput"), QStringLiteral("1"));
}

}  // namespace
}  // namespace tovix
