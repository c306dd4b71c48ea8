// The settings dialog on the offscreen platform: its frame, captions and
// tool tips, the load from the records, OK, Cancel, the position, the keys
// and the pickers.
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>

#include "SettingDialogFixture.h"
#include "hook/WindowPos.h"
#include "windows/settingsdialog/pages/SliderBands.h"

namespace tovix {
namespace {

// A full set of values none of which is a default.
void FillRecords(SettingsRecords& r) {
    // The message and sound switches are strings in the records, unlike the numeric switches
    // around them, so a stored spelling such as "01" can reach the dialog.
    r.run.UseMessage = QStringLiteral("1");
    r.run.UseSound = QStringLiteral("0");
    r.run.UseEditor = 1;
    r.run.EditorName = QStringLiteral("/usr/bin/mousepad");
    r.run.AddExe = 1;
    r.run.DelayAfterRun = 1;
    r.run.HideAfterRun = 1;
    r.run.HideCommandAfterRun = 1;
    r.start.StartPos = 2;
    r.start.StartMode = 0;
    r.start.StartHide = 1;
    r.start.ShowCommandInput = 1;
    r.view.MouseView = 1;
    // Corners 1 and 3 show up as checkViewWindow(1) and (3). The command window's corners follow
    // in the same array of boxes from index 4, so CommandMouseViewPos[0] below is
    // checkViewWindow(4).
    r.view.MouseViewPos[1] = 1;
    r.view.MouseViewPos[3] = 1;
    r.view.DoNotMove = 1;
    r.view.LanchMode = 0;
    r.view.MainTopMost = 1;
    r.view.CommandMouseView = 0;
    // This corner is ticked while its recall switch above is 0. The load has to show the tick on a
    // disabled box, and OK has to keep it.
    r.view.CommandMouseViewPos[0] = 1;
    r.view.CommandStartPos = 5;
    r.view.CommandTopMost = 1;
    r.resourceWarn.WarnSystemResource = 1;
    // 17 and, below, 7.3 lie between the steps of their sliders on purpose, so that a load must
    // pick a step for each: 15 % and 7.5 MB.
    r.resourceWarn.WarnValueSystemResource = 17;
    r.resourceWarn.WatchFreeMemory = 1;
    r.resourceWarn.WarnFreeMemory = 0;
    r.resourceWarn.WarnValueFreeMemory = 7.3f;
    r.search.SearchFolderName[0] = QStringLiteral("/opt/a");
    r.search.SearchFolderName[2] = QStringLiteral("~/b");
    r.search.SearchFolderName[4] = QStringLiteral("/srv/c d");
    r.search.SearchSubFolder = 1;
    r.search.SearchRank = 3;
    r.hotKey.USE_HOTKEY_VIEWMODE = 1;
    r.hotKey.HOTKEY_VIEWMODE = 72;
    r.hotKey.USE_HOTKEY_VIEWSTYLE = 0;
    r.hotKey.HOTKEY_VIEWSTYLE = 101;
    r.hotKey.USE_HOTKEY_COMMANDVIEW = 1;
    // A hot key that is on but has no key code. The list cannot show "none", so the load has to
    // choose an entry for it.
    r.hotKey.HOTKEY_COMMANDVIEW = 0;
    r.hotKey.HOTKEY_ERRORWARNING = 0;
}

// Checks the dialog after Form_Load alone, without a show: modality, the fixed size, the tab order
// and the pixel layout of the tabs and the two buttons. Other tests select pages by number, so the
// order of the tabs checked here is what those numbers mean.
TEST_F(SettingDialog, FrameTabsAndButtons) {
    frmSetting& f = load();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("環境設定"));
    EXPECT_TRUE(f.isModal());
    // Equal minimum and maximum sizes are what keep the user from resizing the dialog.
    EXPECT_EQ(f.minimumSize(), f.maximumSize());
    ASSERT_EQ(f.SSTabSETUP->count(), 7);
    const QStringList tabs = {QStringLiteral("実行設定"),    QStringLiteral("起動設定"),
                              QStringLiteral("表示設定"),    QStringLiteral("ホットキー"),
                              QStringLiteral("アプリ登録"),  QStringLiteral("システムの監視"),
                              QStringLiteral("ファイル検索")};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(f.SSTabSETUP->tabText(i), tabs[i]);
    }
    // It opens on page 1, every caption of the tab row showing in full.
    EXPECT_EQ(f.SSTabSETUP->currentIndex(), 1);
    EXPECT_GE(f.SSTabSETUP->width(), f.SSTabSETUP->tabBar()->sizeHint().width());
    // At least the designed 7335 x 5175 twips at (120, 120); the buttons
    // under its right edge, 1335 x 495, OK the default.
    EXPECT_EQ(f.SSTabSETUP->pos(), QPoint(8, 8));
    // One pixel is 15 twips here, so 7335 / 15 = 489 and 5175 / 15 = 345, and the origin 120 / 15
    // = 8. These are lower bounds because the row of captions may need more width than the design
    // gave it.
    EXPECT_GE(f.SSTabSETUP->width(), 489);
    EXPECT_GE(f.SSTabSETUP->height(), 345);
    EXPECT_EQ(f.cmdOK->text(), QStringLiteral("&OK"));
    EXPECT_EQ(f.cmdCancel->text(), QStringLiteral("&Cancel"));
    EXPECT_EQ(f.cmdOK->size(), QSize(89, 33));
    EXPECT_EQ(f.cmdCancel->size(), QSize(89, 33));
    // QRect::right() is left + width - 1, the last column inside, so 1 is added to get the edge
    // itself. The same holds for bottom() further down.
    const int tabsRight = f.SSTabSETUP->geometry().right() + 1;
    EXPECT_EQ(f.cmdCancel->geometry().right() + 1, tabsRight);
    // 96 is the button width of 89 plus a gap of 7, the same gap as between the tabs and the
    // buttons.
    EXPECT_EQ(f.cmdCancel->x() - f.cmdOK->x(), 96);
    EXPECT_EQ(f.cmdOK->y(), f.SSTabSETUP->geometry().bottom() + 1 + 7);
    EXPECT_TRUE(f.cmdOK->isDefault());
    EXPECT_FALSE(f.cmdCancel->isDefault());
    // The registered commands come with the first tick after the show.
    EXPECT_EQ(f.Timer1.interval(), 1);
    // The timer already runs after the load, but it can fire only once events are processed. That
    // is why loadAndShow() waits for the editor page to report itself loaded.
    EXPECT_TRUE(f.Timer1.isActive());
}

// Looks up controls by object name and compares their texts literally. The names are the ones the
// fixture's helpers use too, so renaming a control breaks the lookup here and in the other tests.
// For rows of like controls the table holds some of the indices, not the whole row.
TEST_F(SettingDialog, EveryCaptionAndToolTip) {
    frmSetting& f = load();
    struct Caption {
        QString name;
        QString text;
    };
    const auto n = [](const char* name, int i) { return Named(name, i); };
    const auto s = [](const char* name) { return QString::fromLatin1(name); };
    // Check boxes, option buttons and push buttons share one table because they all derive from
    // QAbstractButton, which holds the text.
    const Caption buttons[] = {
        {s("checkUseMessage"), QStringLiteral("実行に失敗したとき、メッセージでおしらせ")},
        {s("checkUseSound"), QStringLiteral("実行に失敗したとき、音でおしらせ")},
        {s("checkUseEditor"), QStringLiteral("関連付けされていないファイルはエディターを起動")},
        {s("cmdEditorSearch"), QStringLiteral("参照")},
        {s("checkAddExe"),
         QStringLiteral("ファイル入力時に拡張子が入力されなかった場合自動で exe を付加")},
        {s("checkDelayAfterRun"), QStringLiteral("実行後は待機モード")},
        {s("checkHideAfterRun"), QStringLiteral("実行後、メインWindowを隠す")},
        {s("checkHideCommandAfterRun"),
         QStringLiteral("コマンド実行後コマンド入力 Windowを閉じる")},
        {n("optionStartPos", 0), QStringLiteral("左上")},
        {n("optionStartPos", 1), QStringLiteral("右上")},
        {n("optionStartPos", 2), QStringLiteral("左下")},
        {n("optionStartPos", 3), QStringLiteral("右下")},
        {n("optionStartPos", 4), QStringLiteral("前回終了位置")},
        {n("optionStartMode", 0), QStringLiteral("待機モード")},
        {n("optionStartMode", 1), QStringLiteral("ランチャーモード")},
        {s("checkStartHide"), QStringLiteral("起動時にWindowを隠す")},
        {s("checkStartViewCommand"), QStringLiteral("コマンド入力Windowを表示")},
        {n("checkMouseViewMode", 0),
         QStringLiteral("マウスが画面の端に移動したときに、隠れているWindowを表示する")},
        {n("checkMouseViewMode", 1),
         QStringLiteral("マウスが画面の端に移動したときに、隠れているWindowを表示する")},
        {s("checkDoNotMove"), QStringLiteral("画面の四隅以外への移動を禁止")},
        {s("checkViewTopMost"), QStringLiteral("手前に表示")},
        {n("optionLanchMode", 0), QStringLiteral("ラージモード")},
        {n("optionLanchMode", 1), QStringLiteral("コンパクトモード")},
        {n("OptionCommandPos", 0), QStringLiteral("メインフォームのそば")},
        {n("OptionCommandPos", 1), QStringLiteral("左上に固定")},
        {n("OptionCommandPos", 2), QStringLiteral("右上に固定")},
        {n("OptionCommandPos", 3), QStringLiteral("左下に固定")},
        {n("OptionCommandPos", 4), QStringLiteral("右下に固定")},
        {n("OptionCommandPos", 5), QStringLiteral("前回閉じた位置")},
        {s("checkCommandViewTopMost"), QStringLiteral("手前に表示")},
        {n("checkUseHotKey", 0), QStringLiteral("ホットキーを使用する")},
        {n("checkUseHotKey", 2), QStringLiteral("ホットキーを使用する")},
        {s("checkHotKeyWarning"),
         QStringLiteral("ホットキーの登録に失敗したとき警告メッセージを出す")},
        {n("cmdRunAppFolder", 0), QStringLiteral("参照")},
        {n("cmdRunAppFolder", 1), QStringLiteral("参照")},
        {s("checkWarnSystemMemory"),
         QStringLiteral(
             "システムリソースメモリーの残りが少ないときに警告 ( NTでは使わないでください)")},
        {s("checkWarnFreeMemory"), QStringLiteral("残り使用可能メモリーが少ないときに警告")},
        {s("checkWatchSystem"), QStringLiteral("システムを常に監視する")},
        {n("cmdSearchFolder", 0), QStringLiteral("参照")},
        {n("cmdSearchFolder", 4), QStringLiteral("参照")},
        {s("checkSearchSubFolder"), QStringLiteral("サブフォルダも検索")},
    };
    for (const Caption& c : buttons) {
        SCOPED_TRACE(c.name.toStdString());
        const QAbstractButton* b = control<QAbstractButton>(c.name);
        // control() only records a failure for a missing name and still returns null; this
        // assertion ends the test before the pointer is used.
        ASSERT_TRUE(b);
        EXPECT_EQ(b->text(), c.text);
    }
    const Caption labels[] = {
        {s("Label1"), QStringLiteral("エディター")},
        {s("labelCommandPos"), QStringLiteral("Window位置")},
        {s("Label2"),
         QStringLiteral(
             "コマンド入力モードで目的のファイルを検索するフォルダを５つまで入力できます。")},
        {s("Label4"), QStringLiteral("検索する深さ")},
        {s("Label3"), QStringLiteral("まで検索(1～10)")},
        {n("labelAppName", 1), QStringLiteral("タイトル")},
        {n("labelCommand", 0), QStringLiteral("入力コマンド")},
        {n("labelRunApp", 1), QStringLiteral("実行アプリ")},
    };
    for (const Caption& c : labels) {
        SCOPED_TRACE(c.name.toStdString());
        const QLabel* label = control<QLabel>(c.name);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), c.text);
        // Plain text keeps QLabel from guessing the format, so a caption that happens to look like
        // markup would still be shown literally.
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
    // The frames.
    QStringList frames;
    // findChildren searches the whole tree, so the frames on hidden tab pages are found as well.
    // Their order does not matter, since each title is only looked up in the list.
    for (const QGroupBox* box : f.findChildren<QGroupBox*>()) {
        frames << box->title();
    }
    for (const char* title :
         {"起動位置", "起動モード", "ランチャースタイル", "コマンド入力 Window", "ホットキーの設定",
          "メインWindowの表示・非表示", "Windowのモード切り替え",
          "コマンド入力Windowの表示・非表示", "アプリケーション実行時"}) {
        EXPECT_TRUE(frames.contains(QString::fromUtf8(title))) << title;
    }
    for (int i = 0; i < 3; ++i) {
        // The prefix label is reached through the parent of the list, so each key list needs a
        // parent whose first label is this prefix. Putting the three lists straight onto one
        // shared page would make this find the same label three times.
        EXPECT_EQ(list("comboHotKeyCode", i)->parentWidget()->findChild<QLabel*>()->text(),
                  QStringLiteral("CTRL + ALT + "));
    }
    // The sliders and their tool tips.
    const auto* system = control<QSlider>(QStringLiteral("sliderSystemMemory"));
    EXPECT_EQ(system->minimum(), 0);
    // One step stands for 5 %, so 20 steps reach 100 %.
    EXPECT_EQ(system->maximum(), 20);
    EXPECT_EQ(system->singleStep(), 1);
    EXPECT_EQ(system->pageStep(), 10);
    EXPECT_EQ(system->tickInterval(), 10);
    EXPECT_EQ(system->toolTip(), QStringLiteral("通常は15～25パーセント程度に設定"));
    const auto* free = control<QSlider>(QStringLiteral("sliderWarnFreeMemory"));
    EXPECT_EQ(free->minimum(), 0);
    // One step stands for half a megabyte, so 40 steps reach 20 MB.
    EXPECT_EQ(free->maximum(), 40);
    EXPECT_EQ(free->singleStep(), 1);
    EXPECT_EQ(free->pageStep(), 5);
    EXPECT_EQ(free->tickInterval(), 1);
    EXPECT_EQ(free->toolTip(), QStringLiteral("通常は20～20Mb程度に設定してください"));
    EXPECT_NE(system->tickPosition(), QSlider::NoTicks);
    EXPECT_NE(free->tickPosition(), QSlider::NoTicks);
}

// Measures geometry, so the dialog is really shown and each page is made current first: Qt lays
// out a hidden page only when it is needed, and its positions could be stale until then.
TEST_F(SettingDialog, TheBandsAndScreenPictures) {
    frmSetting& f = loadAndShow();
    f.SSTabSETUP->setCurrentIndex(5);
    // Red, yellow and green under each slider, nine pixels high, in order
    // and meeting; the yellow band under the memory slider has a tool tip.
    const QList<SliderBands*> bands = f.findChildren<SliderBands*>();
    ASSERT_EQ(bands.size(), 2);
    for (const SliderBands* b : bands) {
        EXPECT_EQ(b->height(), 9);
        const QColor colours[3] = {QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 255, 0)};
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(b->labels[i]->palette().color(QPalette::Window), colours[i]);
            // A QLabel paints its Window colour only when it fills its own background; with the
            // palette alone the band would stay invisible.
            EXPECT_TRUE(b->labels[i]->autoFillBackground());
        }
        EXPECT_EQ(b->labels[0]->x(), 0);
        // The second band may start at the latest on the column right after the first. An overlap
        // passes, a gap does not.
        EXPECT_LE(b->labels[1]->x(), b->labels[0]->geometry().right() + 1);
        EXPECT_EQ(b->labels[2]->geometry().right() + 1, b->width());
    }
    const auto* sliderFree = control<QSlider>(QStringLiteral("sliderWarnFreeMemory"));
    // The order in which findChildren returns the two bands is not relied on; the lower one on the
    // page belongs to the memory slider.
    const SliderBands* memory =
        bands[0]->geometry().top() > bands[1]->geometry().top() ? bands[0] : bands[1];
    EXPECT_GT(memory->y(), sliderFree->y());
    EXPECT_EQ(memory->labels[1]->toolTip(),
              QStringLiteral("１５～３０メガバイトをめあすにしてください"));
    EXPECT_TRUE(memory->labels[0]->toolTip().isEmpty());

    // 1575 x 1335 and 1335 x 1215 twips, a 255 x 300 box in each corner.
    f.SSTabSETUP->setCurrentIndex(2);
    // At 15 twips to the pixel, 1575 x 1335 becomes 105 x 89 and 1335 x 1215 becomes 89 x 81. A
    // corner box of 255 x 300 becomes 17 x 20.
    const QSize pictures[2] = {{105, 89}, {89, 81}};
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        // Boxes 0 to 3 lie on the main window's picture and 4 to 7 on the command window's, so 4 *
        // p is the first box of picture p.
        const QWidget* picture = button("checkViewWindow", 4 * p)->parentWidget();
        EXPECT_EQ(picture->size(), pictures[p]);
        // The corners are measured inside the picture's border, which contentsRect() leaves out.
        const QRect inner = picture->contentsRect();
        const QRect corners[4] = {
            QRect(inner.topLeft(), QSize(17, 20)),
            QRect(QPoint(inner.right() - 16, inner.top()), QSize(17, 20)),
            QRect(QPoint(inner.left(), inner.bottom() - 19), QSize(17, 20)),
            QRect(QPoint(inner.right() - 16, inner.bottom() - 19), QSize(17, 20))};
        for (int c = 0; c < 4; ++c) {
            const QAbstractButton* box = button("checkViewWindow", 4 * p + c);
            EXPECT_EQ(box->parentWidget(), picture);
            EXPECT_EQ(box->geometry(), corners[c]) << c;
            EXPECT_TRUE(box->text().isEmpty());
        }
    }
}

// Compares every page with the values of FillRecords(), which must be set before load() because
// Form_Load reads the records. It checks three things apart: the value shown, whether the control
// is enabled, and that a switched-off control still shows its stored value.
TEST_F(SettingDialog, TheLoadFillsEveryControlFromTheRecords) {
    FillRecords(records);
    frmSetting& f = load();
    // Page 0.
    EXPECT_TRUE(ticked("checkUseMessage"));
    EXPECT_FALSE(ticked("checkUseSound"));
    EXPECT_TRUE(ticked("checkUseEditor"));
    EXPECT_EQ(line("textEditorName")->text(), QStringLiteral("/usr/bin/mousepad"));
    EXPECT_TRUE(line("textEditorName")->isEnabled());
    EXPECT_TRUE(button("cmdEditorSearch")->isEnabled());
    EXPECT_TRUE(ticked("checkAddExe"));
    EXPECT_TRUE(ticked("checkDelayAfterRun"));
    EXPECT_TRUE(ticked("checkHideAfterRun"));
    EXPECT_TRUE(ticked("checkHideCommandAfterRun"));
    // Page 1.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ticked("optionStartPos", i), i == 2) << i;
    }
    EXPECT_TRUE(ticked("optionStartMode", 0));
    EXPECT_FALSE(ticked("optionStartMode", 1));
    EXPECT_TRUE(ticked("checkStartHide"));
    EXPECT_TRUE(ticked("checkStartViewCommand"));
    // Page 2: the main window's corners enabled, the command window's not
    // (its recall is off), every tick as stored.
    EXPECT_TRUE(ticked("checkMouseViewMode", 0));
    EXPECT_FALSE(ticked("checkMouseViewMode", 1));
    // Main corners 1 and 3 from the records, then command corner 0 at index 4.
    const bool corners[8] = {false, true, false, true, true, false, false, false};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ticked("checkViewWindow", i), corners[i]);
        // Enabling follows the recall switch of each window, not the single tick: box 4 is ticked
        // and yet disabled, box 0 is empty and yet enabled.
        EXPECT_EQ(button("checkViewWindow", i)->isEnabled(), i < 4);
    }
    EXPECT_TRUE(ticked("checkDoNotMove"));
    EXPECT_TRUE(ticked("checkViewTopMost"));
    EXPECT_TRUE(ticked("optionLanchMode", 0));
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(ticked("OptionCommandPos", i), i == 5) << i;
    }
    EXPECT_TRUE(ticked("checkCommandViewTopMost"));
    // Page 3: H on; the keypad 5 for the hot key that is off, its list
    // still enabled; C for the one with no key stored.
    EXPECT_TRUE(ticked("checkUseHotKey", 0));
    EXPECT_FALSE(ticked("checkUseHotKey", 1));
    EXPECT_TRUE(ticked("checkUseHotKey", 2));
    // The stored codes of letter keys are those of the capital letters, so 72 is H.
    EXPECT_EQ(list("comboHotKeyCode", 0)->currentText(), QStringLiteral("H"));
    EXPECT_EQ(list("comboHotKeyCode", 1)->currentText(), QStringLiteral("5 (num)"));
    EXPECT_EQ(list("comboHotKeyCode", 2)->currentText(), QStringLiteral("C"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list("comboHotKeyCode", i)->count(), 50);
        EXPECT_FALSE(list("comboHotKeyCode", i)->isEditable());
        EXPECT_TRUE(list("comboHotKeyCode", i)->isEnabled()) << i;
    }
    EXPECT_FALSE(ticked("checkHotKeyWarning"));
    // Page 5: 17 % on the slider's 3, 7.3 MB on its 15.
    EXPECT_TRUE(ticked("checkWarnSystemMemory"));
    const auto* system = control<QSlider>(QStringLiteral("sliderSystemMemory"));
    // 17 / 5 = 3.4 goes to step 3, and the label shows the step's value, 15, not the stored 17.
    EXPECT_EQ(system->value(), 3);
    EXPECT_TRUE(system->isEnabled());
    EXPECT_EQ(control<QLabel>(QStringLiteral("labelSysMemory"))->text(), QStringLiteral("15 ％"));
    EXPECT_FALSE(ticked("checkWarnFreeMemory"));
    const auto* free = control<QSlider>(QStringLiteral("sliderWarnFreeMemory"));
    // 7.3 / 0.5 = 14.6 goes to the nearest step, 15, which reads 7.5. Cutting off the fraction
    // would give 14 and 7.0.
    EXPECT_EQ(free->value(), 15);
    EXPECT_FALSE(free->isEnabled());
    EXPECT_EQ(control<QLabel>(QStringLiteral("labelFreeMemory"))->text(),
              QStringLiteral("7.5 Ｍｂ"));
    EXPECT_TRUE(ticked("checkWatchSystem"));
    // Page 6.
    const char* folders[5] = {"/opt/a", "", "~/b", "", "/srv/c d"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(line("textSearchFolder", i)->text(), QString::fromUtf8(folders[i])) << i;
    }
    EXPECT_TRUE(ticked("checkSearchSubFolder"));
    EXPECT_EQ(line("textSearchSubFolderRank")->text(), QStringLiteral("3"));
    EXPECT_TRUE(line("textSearchSubFolderRank")->isEnabled());
    // Nothing was applied or written by the load.
    EXPECT_TRUE(main.typeChanges.empty());
    // A load that set controls through handlers with side effects would show up here as a renewal
    // of the main window.
    EXPECT_EQ(main.settingsRenewals, 0);
    EXPECT_FALSE(f.isUnloaded());
}

// The counterpart of the load above, with the switches the other way round: the editor, the search
// depth and the resource warning are off, while the memory warning and the command window's
// corners are on.
TEST_F(SettingDialog, TheLoadDisablesWhatIsSwitchedOff) {
    records.run.UseEditor = 0;
    records.search.SearchSubFolder = 0;
    records.search.SearchRank = 4;
    records.resourceWarn.WarnSystemResource = 0;
    records.resourceWarn.WarnFreeMemory = 1;
    records.view.MouseView = 0;
    // A corner stored while the recall is off must still come up ticked, so that switching the
    // recall on again brings the user's choice back.
    records.view.MouseViewPos[2] = 1;
    records.view.CommandMouseView = 1;
    load();
    EXPECT_FALSE(line("textEditorName")->isEnabled());
    EXPECT_FALSE(button("cmdEditorSearch")->isEnabled());
    EXPECT_FALSE(line("textSearchSubFolderRank")->isEnabled());
    EXPECT_EQ(line("textSearchSubFolderRank")->text(), QStringLiteral("4"));
    EXPECT_FALSE(control<QSlider>(QStringLiteral("sliderSystemMemory"))->isEnabled());
    EXPECT_TRUE(control<QSlider>(QStringLiteral("sliderWarnFreeMemory"))->isEnabled());
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(button("checkViewWindow", i)->isEnabled(), i >= 4) << i;
    }
    EXPECT_TRUE(ticked("checkViewWindow", 2));
}

TEST_F(SettingDialog, OkWithoutTouchingStoresWhatTheRulesGive) {
    // The store of a first run, with two thresholds and a depth outside the
    // dialog's steps.
    set("RUNDATA", "WarnValueFreeMemory", QStringLiteral("7.3"));
    set("RUNDATA", "WarnValueSystemResource", QStringLiteral("17"));
    set("SEARCHFILE", "SearchSubFolder", QStringLiteral("1"));
    set("SEARCHFILE", "SearchRank", QStringLiteral("12"));
    set("RUNDATA", "UseSound", QStringLiteral("01"));
    // The records are filled from the store rather than by hand, so the odd texts written above
    // pass through the same reading as at a start.
    LoadSettings(store, records);
    SettingsRecords expected = records;
    loadAndShow();
    form->cmdOK_Click();

    // Pressing OK writes back what the controls can express, not what was stored: 7.3 becomes 7.5
    // and 17 becomes 15 although nobody moved a slider.
    expected.resourceWarn.WarnValueFreeMemory = 7.5f;
    expected.resourceWarn.WarnValueSystemResource = 15;
    // A depth of 12 is outside 1 to 10 and ends as 1, not as the nearest limit, 10.
    expected.search.SearchRank = 1;
    // "01" counts as on and is written back in the plain form "1".
    expected.run.UseSound = QStringLiteral("1");
    // With no key stored, the three lists stand on A, B and C, and OK stores their codes 65, 66
    // and 67 even though the hot keys were not touched.
    expected.hotKey.HOTKEY_VIEWMODE = 65;
    expected.hotKey.HOTKEY_VIEWSTYLE = 66;
    expected.hotKey.HOTKEY_COMMANDVIEW = 67;
    // Comparing the saved files covers every field that gets saved at once, so a change that OK
    // makes to a field not listed above fails the test too.
    EXPECT_EQ(SavedText(records), SavedText(expected));
    EXPECT_TRUE(main.typeChanges.empty());
    EXPECT_EQ(main.settingsRenewals, 1);
    EXPECT_TRUE(form->isUnloaded());
    EXPECT_TRUE(messages.shown.empty());
}

// Starts from FillRecords() so that a click on a box turns its stored value round; the expected
// values below depend on that start. The edits leave a main window corner ticked and the show/hide
// hot key on, so the stored hiding switches survive the recall rule.
TEST_F(SettingDialog, OkAppliesEveryPage) {
    FillRecords(records);
    loadAndShow();
    // Change one thing or more on every page.
    click(button("checkUseSound"));
    click(button("checkUseEditor"));
    click(button("optionStartPos", 4));
    click(button("optionStartMode", 1));
    // Corner 1 was ticked, so this click clears it, and the next one sets corner 0.
    click(button("checkViewWindow", 1));
    click(button("checkViewWindow", 0));
    click(button("OptionCommandPos", 0));
    click(button("checkCommandViewTopMost"));
    // Index 46 is the 47th entry of the 50, whose code is 38. A change in the order of the key
    // list breaks this pair.
    list("comboHotKeyCode", 2)->setCurrentIndex(46);
    click(button("checkHotKeyWarning"));
    control<QSlider>(QStringLiteral("sliderSystemMemory"))->setValue(20);
    // Switched on before the slider is moved, because the load left that slider disabled.
    click(button("checkWarnFreeMemory"));
    control<QSlider>(QStringLiteral("sliderWarnFreeMemory"))->setValue(21);
    line("textSearchFolder", 1)->setText(QStringLiteral("/home/u/bin"));
    // 10 is the highest depth accepted, so it must come through unchanged.
    line("textSearchSubFolderRank")->setText(QStringLiteral("10"));
    // Copied after the edits and before OK. The fields that no line below changes are thereby
    // expected to keep the values they have at this point.
    SettingsRecords expected = records;
    form->cmdOK_Click();

    expected.run.UseSound = QStringLiteral("1");
    expected.run.UseEditor = 0;
    expected.start.StartPos = 4;
    expected.start.StartMode = 1;
    expected.view.MouseViewPos[0] = 1;
    expected.view.MouseViewPos[1] = 0;
    expected.view.CommandStartPos = 0;
    expected.view.CommandTopMost = 0;
    expected.hotKey.HOTKEY_COMMANDVIEW = 38;
    // The hot key itself is off, but its key is kept for when it is switched on again.
    expected.hotKey.HOTKEY_VIEWSTYLE = 101;
    expected.hotKey.HOTKEY_ERRORWARNING = 1;
    // Step 20 is 20 * 5 = 100 %, and step 21 of the other slider is 21 * 0.5 = 10.5 MB.
    expected.resourceWarn.WarnValueSystemResource = 100;
    expected.resourceWarn.WarnFreeMemory = 1;
    expected.resourceWarn.WarnValueFreeMemory = 10.5f;
    expected.search.SearchFolderName[1] = QStringLiteral("/home/u/bin");
    expected.search.SearchRank = 10;
    EXPECT_EQ(SavedText(records), SavedText(expected));
    EXPECT_EQ(main.settingsRenewals, 1);
}

// A main window that hides itself must have a way back, or the user could not reach it any more.
// OK therefore keeps "hide after run" and "hide at start" only if the show/hide hot key is on or
// the corner recall is on with at least one corner ticked; otherwise both are stored as 0.
TEST_F(SettingDialog, TheRecallRuleHidesOnlyWhatCanComeBack) {
    struct Case {
        const char* name;
        bool recall;      // the main window's corner recall, with a corner
        bool hotKey;      // the show/hide hot key
        bool cornerOnly;  // the recall box without any corner
        std::int16_t hidden;
    };
    const Case cases[] = {
        {"nothing brings it back", false, false, false, 0},
        {"the recall box without a corner", false, false, true, 0},
        {"the corner recall", true, false, false, 1},
        {"the show/hide hot key", false, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from default records, since OK wrote the previous case's result into
        // them.
        records = SettingsRecords{};
        main.settingsRenewals = 0;
        loadAndShow();
        button("checkHideAfterRun")->setChecked(true);
        button("checkStartHide")->setChecked(true);
        // The recall box is ticked in two cases, with corner 3 and without any corner, to show
        // that the box alone is not enough.
        button("checkMouseViewMode", 0)->setChecked(c.recall || c.cornerOnly);
        button("checkViewWindow", 3)->setChecked(c.recall);
        button("checkUseHotKey", 0)->setChecked(c.hotKey);
        form->cmdOK_Click();
        EXPECT_EQ(records.run.HideAfterRun, c.hidden);
        EXPECT_EQ(records.start.StartHide, c.hidden);
        // A recall without a corner is itself stored as off, so in the "cornerOnly" case the
        // ticked box ends as 0.
        EXPECT_EQ(records.view.MouseView, c.recall ? 1 : 0);
    }
}

// Checks the order inside OK when the launcher style changes: first the main window is switched to
// type 0 while the records still hold the old style, then the new style is stored, and only then
// are the settings renewed. Storing the style first would make the switch run with a style the
// window is not showing yet.
TEST_F(SettingDialog, ALauncherStyleChangeGoesToStandbyFirst) {
    records.view.LanchMode = 0;
    loadAndShow();
    std::vector<std::int16_t> styleAtSwitch;
    // Reads the record at the moment of the switch; looking at it after OK would show only the
    // final value, not the order.
    main.onTypeChange = [&](std::int16_t) { styleAtSwitch.push_back(records.view.LanchMode); };
    // -1 cannot be a count, so it also reveals a renewal that did not come at all.
    int typeChangesAtRenewal = -1;
    main.onSettingsRenewal = [&] { typeChangesAtRenewal = int(main.typeChanges.size()); };
    click(button("optionLanchMode", 1));
    form->cmdOK_Click();
    EXPECT_EQ(main.typeChanges, std::vector<std::int16_t>{0});
    EXPECT_EQ(styleAtSwitch, std::vector<std::int16_t>{0});
    EXPECT_EQ(records.view.LanchMode, 1);
    EXPECT_EQ(typeChangesAtRenewal, 1);

    // The style left as it was does not touch the window type.
    main.typeChanges.clear();
    // The new dialog loads style 1 from the first round, so the click below hits an option that is
    // already chosen and changes nothing.
    loadAndShow();
    click(button("optionLanchMode", 1));
    form->cmdOK_Click();
    EXPECT_TRUE(main.typeChanges.empty());
    EXPECT_EQ(records.view.LanchMode, 1);
}

// Cancel drops the edits on every page, but it is still an unload: the position is saved and the
// main window renewed exactly as after OK.
TEST_F(SettingDialog, CancelChangesNoRecordButSavesThePositionAndRenews) {
    FillRecords(records);
    slot(1, QStringLiteral("Edit"), QStringLiteral("ED"), QStringLiteral("/usr/bin/ed"));
    const std::string before = SavedText(records);
    loadAndShow();
    // Created after loadAndShow(), because that call replaces the dialog and a spy on the old one
    // would count nothing.
    QSignalSpy unloaded(form.get(), &frmSetting::unloaded);
    click(button("checkUseSound"));
    click(button("optionLanchMode", 1));
    click(button("checkUseHotKey", 0));
    line("textSearchSubFolderRank")->setText(QStringLiteral("9"));
    line("textAppName", 0)->setText(QStringLiteral("Changed"));
    form->move(150, 90);
    QString positionAtRenewal;
    // Reads the store from inside the renewal, which shows that the position is written before the
    // main window is told, not merely at some time.
    main.onSettingsRenewal = [&] { positionAtRenewal = get("WINDOW", "SETUP_LEFT"); };
    click(form->cmdCancel);

    EXPECT_EQ(SavedText(records), before);
    EXPECT_EQ(stored(1), (UserCommand{QStringLiteral("Edit"), QStringLiteral("ED"),
                                      QStringLiteral("/usr/bin/ed")}));
    EXPECT_TRUE(main.typeChanges.empty());
    EXPECT_EQ(main.settingsRenewals, 1);
    // The position is stored in twips: 150 * 15 = 2250, and 90 * 15 = 1350 for the top.
    EXPECT_EQ(positionAtRenewal, QStringLiteral("2250"));
    EXPECT_EQ(get("WINDOW", "SETUP_TOP"), QStringLiteral("1350"));
    EXPECT_EQ(unloaded.count(), 1);
    EXPECT_TRUE(form->isUnloaded());
    EXPECT_FALSE(form->isVisible());
    // Only once, whatever asks again.
    form->Unload();
    form->cmdOK_Click();
    EXPECT_EQ(unloaded.count(), 1);
    EXPECT_EQ(main.settingsRenewals, 1);
}

TEST_F(SettingDialog, TheClosingButtonIsCancelAndEscDoesNothing) {
    FillRecords(records);
    const std::string before = SavedText(records);
    loadAndShow();
    click(button("checkUseSound"));
    // QDialog closes on Esc by default, so the dialog has to stop the key itself. It is tried from
    // a text box, where it arrives through the parent, and on the dialog directly.
    QTest::keyClick(line("textSearchFolder", 0), Qt::Key_Escape);
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->isUnloaded());
    EXPECT_EQ(main.settingsRenewals, 0);

    // Closing the window takes the path of Cancel: the ticked sound box is not stored, but the
    // position is saved and the settings are renewed.
    form->close();
    EXPECT_TRUE(form->isUnloaded());
    EXPECT_EQ(SavedText(records), before);
    EXPECT_EQ(main.settingsRenewals, 1);
    EXPECT_NE(get("WINDOW", "SETUP_TOP"), QStringLiteral("<missing>"));
}

TEST_F(SettingDialog, EnterInABoxPressesOk) {
    loadAndShow();
    // The page must be current before the box can take the keyboard focus.
    form->SSTabSETUP->setCurrentIndex(6);
    line("textSearchFolder", 2)->setFocus();
    QTest::keyClicks(line("textSearchFolder", 2), QStringLiteral("/srv"));
    // The box does not use up Return, so it reaches the dialog, which presses its default button,
    // OK. This depends on cmdOK staying the default.
    QTest::keyClick(line("textSearchFolder", 2), Qt::Key_Return);
    EXPECT_TRUE(form->isUnloaded());
    EXPECT_EQ(records.search.SearchFolderName[2], QStringLiteral("/srv"));
    EXPECT_EQ(main.settingsRenewals, 1);
}

// Positions are stored in twips and must leave the whole dialog on a screen of 1024 x 768 pixels.
// A place off the screen moves to the nearest edge, and one that cannot be read gives a centred
// dialog. The last part repeats the far edge with a window frame, which needs room as well.
TEST_F(SettingDialog, TheStoredPositionIsPulledOntoTheScreen) {
    // The dialog offscreen has no frame: its client size is its outer size.
    struct Case {
        const char* name;
        QString left;
        QString top;
        bool centred;
        QPoint pixels;  // when not centred; -1: the far edge
    };
    // At 15 twips to the pixel, 1500 and 750 give (100, 50). -3000 and -15 give -200 and -1, both
    // pulled to 0, while 99999 and 20000 give 6666 and 1333, both past the far edges.
    const Case cases[] = {
        {"nothing stored: centred", QString(), QString(), true, {}},
        {"not a number: centred", QStringLiteral("abc"), QStringLiteral("x"), true, {}},
        {"a stored place", QStringLiteral("1500"), QStringLiteral("750"), false, {100, 50}},
        {"beyond the left and top", QStringLiteral("-3000"), QStringLiteral("-15"), false, {0, 0}},
        {"beyond the right and bottom",
         QStringLiteral("99999"),
         QStringLiteral("20000"),
         false,
         {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set("WINDOW", "SETUP_LEFT", c.left);
        set("WINDOW", "SETUP_TOP", c.top);
        frmSetting& f = load();
        // The room left over is the largest position at which the dialog still fits. Half of it
        // centres the dialog.
        const QSize free = QSize(1024, 768) - f.size();
        QPoint expected = c.centred ? QPoint(free.width() / 2, free.height() / 2) : c.pixels;
        // The far edge depends on the dialog's size, which is known only after the load, so the
        // table carries -1 in its place.
        if (expected.x() < 0) {
            expected = QPoint(free.width(), free.height());
        }
        // One pixel of tolerance covers the rounding between twips and pixels and the halving of
        // an odd remainder.
        EXPECT_NEAR(f.pos().x(), expected.x(), 1);
        EXPECT_NEAR(f.pos().y(), expected.y(), 1);
    }
    // The frame the window manager will give it counts.
    formWindows.frame = QMargins(2, 24, 2, 2);
    set("WINDOW", "SETUP_LEFT", QStringLiteral("99999"));
    set("WINDOW", "SETUP_TOP", QStringLiteral("99999"));
    frmSetting& f = load();
    // The margins add 2 + 2 = 4 pixels to the width and 24 + 2 = 26 to the height, and the far
    // position moves in by as much.
    EXPECT_EQ(f.pos(), QPoint(1024 - f.width() - 4, 768 - f.height() - 26));
}

TEST_F(SettingDialog, ThePickersFillTheirBoxes) {
    // Without this the browse button beside the editor box is disabled, and a mouse click on it
    // would do nothing.
    records.run.UseEditor = 1;
    loadAndShow();
    // The editor: every file, the picker's own caption.
    forms.picked = QStringLiteral("/usr/bin/mousepad");
    form->SSTabSETUP->setCurrentIndex(0);
    click(button("cmdEditorSearch"));
    // An assertion rather than an expectation, since the next lines index the list of recorded
    // picks.
    ASSERT_EQ(forms.filePicks.size(), 1u);
    EXPECT_EQ(forms.filePicks[0].pattern, QStringLiteral("*"));
    EXPECT_TRUE(forms.filePicks[0].caption.isEmpty());
    EXPECT_EQ(line("textEditorName")->text(), QStringLiteral("/usr/bin/mousepad"));
    // A search folder on its row.
    forms.picked = QStringLiteral("/srv/tools/");
    form->SSTabSETUP->setCurrentIndex(6);
    click(button("cmdSearchFolder", 3));
    ASSERT_EQ(forms.folderPicks.size(), 1u);
    EXPECT_EQ(line("textSearchFolder", 3)->text(), QStringLiteral("/srv/tools/"));
    // The row next to it stays empty, so the index of the button reaches the right box.
    EXPECT_TRUE(line("textSearchFolder", 2)->text().isEmpty());
    // A run target, into the working copy too.
    forms.picked = QStringLiteral("/usr/bin/xterm");
    form->SSTabSETUP->setCurrentIndex(4);
    click(button("cmdRunAppFolder", 1));
    // The recorded picks add up over the test: the editor's was the first, this is the second, and
    // the folder pick is kept in a list of its own.
    ASSERT_EQ(forms.filePicks.size(), 2u);
    EXPECT_EQ(forms.filePicks[1].pattern, QStringLiteral("*"));
    EXPECT_EQ(line("textRunApp", 1)->text(), QStringLiteral("/usr/bin/xterm"));
    // The editor page keeps its own copy of the commands. If only the box were filled, the picked
    // target would be visible but missing from that copy.
    EXPECT_EQ(form->editorPage->workingCopy()[1].RunTarget, QStringLiteral("/usr/bin/xterm"));
    // Nothing chosen, or cancelled: nothing changes.
    for (const std::optional<QString>& answer :
         {std::optional<QString>(QString()), std::optional<QString>()}) {
        forms.picked = answer;
        click(button("cmdRunAppFolder", 1));
        form->SSTabSETUP->setCurrentIndex(6);
        click(button("cmdSearchFolder", 3));
        form->SSTabSETUP->setCurrentIndex(0);
        click(button("cmdEditorSearch"));
        form->SSTabSETUP->setCurrentIndex(4);
        EXPECT_EQ(line("textRunApp", 1)->text(), QStringLiteral("/usr/bin/xterm"));
        EXPECT_EQ(line("textSearchFolder", 3)->text(), QStringLiteral("/srv/tools/"));
        EXPECT_EQ(line("textEditorName")->text(), QStringLiteral("/usr/bin/mousepad"));
    }
}

// A picker opened under a topmost dialog could be covered by it, so the dialog leaves the topmost
// band for as long as the picker is up. Afterwards it is topmost whichever way it was opened, so
// the earlier state is not restored but replaced.
TEST_F(SettingDialog, APickerIsUpWithTheDialogOutOfTheTopmostBandWhichItJoinsAfterwards) {
    records.run.UseEditor = 1;
    loadAndShow();
    std::vector<bool> topMostDuring;
    forms.duringPick = [&] { topMostDuring.push_back(WindowPos::IsTopMost(form.get())); };
    form->SSTabSETUP->setCurrentIndex(0);
    // Opened on top or as an ordinary window (the tool button's way): out
    // of the band while the picker is up, and in it afterwards.
    for (const bool openedOnTop : {true, false}) {
        SCOPED_TRACE(openedOnTop ? "opened on top" : "opened as an ordinary window");
        WindowPos::SetTopMost(form.get(), openedOnTop);
        click(button("cmdEditorSearch"));
        EXPECT_TRUE(WindowPos::IsTopMost(form.get()));
    }
    // Two entries also show that the picker came up once in each round.
    EXPECT_EQ(topMostDuring, (std::vector<bool>{false, false}));
}

// An unload asked for from inside a picker must wait, because the click handler that opened the
// picker has still to return into the dialog. The unload is therefore completed only after the
// picker has closed.
TEST_F(SettingDialog, AnUnloadWhileAPickerIsUpEndsWhenItCloses) {
    records.run.UseEditor = 1;
    loadAndShow();
    QSignalSpy unloaded(form.get(), &frmSetting::unloaded);
    forms.picked = QStringLiteral("/usr/bin/vi");
    // The main window closes meanwhile and unloads the dialog.
    forms.duringPick = [&] {
        form->Unload();
        // Still 0 right after Unload(): the request is taken but the signal is held back.
        EXPECT_EQ(unloaded.count(), 0);
    };
    form->SSTabSETUP->setCurrentIndex(0);
    click(button("cmdEditorSearch"));
    EXPECT_EQ(unloaded.count(), 1);
    // The picker did return a path, but it is dropped, since the dialog was already on its way
    // out.
    EXPECT_NE(line("textEditorName")->text(), QStringLiteral("/usr/bin/vi"));
    // The delayed unload renews the main window once, like an ordinary one.
    EXPECT_EQ(main.settingsRenewals, 1);
}

}  // namespace
}  // namespace tovix
