// The main window's pop-up menus and the files dropped on it, on the
// offscreen platform: the items and captions, what each item does to the
// slot of the position whose menu was opened, and where drops are taken and
// what they do.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "DropDelivery.h"
#include "MainWindowFixture.h"
#include "WaitUntil.h"
#include "settings/UserCommandTable.h"

namespace tovix {
namespace {

// Sets the command word of slot n.
void Word(MainWindowHarness& h, int n, const QString& word) {
    // The harness's slot() takes only a title and a run target, so a test that needs a command
    // word adds it here. It must be stored before load() if the window is to start with it.
    h.store->WriteSetting(UserCommandSection(n), UserCommandCmdKey(n), word);
}

// The default "<missing>" tells an absent key from one that is present but empty, which the delete
// test relies on. The key function picks which of the slot's entries is read.
QString Stored(MainWindowHarness& h, int n, QString (*key)(int)) {
    return h.store->ReadSetting(UserCommandSection(n), key(n), QStringLiteral("<missing>"));
}

// The items of a menu: object name and caption, separators as "-".
QStringList Items(const QMenu* menu) {
    // An item without an object name starts with "=", as the submenu's "=開く" does, and a separator
    // keeps its name after the dash. One list comparison therefore checks names, captions and
    // order together.
    QStringList items;
    for (const QAction* item : menu->actions()) {
        items << (item->isSeparator() ? QStringLiteral("-") + item->objectName()
                                      : item->objectName() + u'=' + item->text());
    }
    return items;
}

// Opens the launcher menu of position i as a right press on its icon does.
void OpenLauncherMenu(frmMain& form, int i, bool compact) {
    // Both branches are cast to QWidget* so that the conditional has a single type.
    QWidget* icon = compact ? static_cast<QWidget*>(UI(form).pictureAppIconL(i))
                            : static_cast<QWidget*>(UI(form).pictureAppIcon(i));
    QTest::mousePress(icon, Qt::RightButton);
    QTest::mouseRelease(icon, Qt::RightButton);
    // Closing the menu leaves the remembered position in place. The items triggered afterwards
    // still act on it, so a test can trigger several without opening the menu again.
    UI(form).menu("popButtonMenu")->close();
    // A fatal assertion in a void helper leaves only the helper. The calling test goes on, so a
    // wrong index here is followed by further failures there.
    ASSERT_EQ(form.PopupIndex(), i);
}

void Trigger(frmMain& form, const char* item) {
    // The item is looked up by object name and triggered directly, without a mouse.
    // QAction::trigger() emits nothing on a disabled action, which the menuHide check makes use
    // of.
    QAction* action = UI(form).action(item);
    ASSERT_NE(action, nullptr) << item;
    action->trigger();
}

TEST(MainWindowMenus, TheThreeMenusWithTheirItemsAndCaptions) {
    MainWindowHarness h;
    frmMain& form = h.load(0, 1);
    EXPECT_EQ(UI(form).menu("popButtonMenu")->title(), QStringLiteral("ポップアップメニュー"));
    // The first entry has no object name because it is the action of the submenu menuRunApp, whose
    // own items are compared further down.
    EXPECT_EQ(
        Items(UI(form).menu("popButtonMenu")),
        (QStringList{QStringLiteral("=開く"), QStringLiteral("menuAdjustment=登録内容修正(&R)"),
                     QStringLiteral("menuDelete=登録内容削除(&D)")}));
    QMenu* open = UI(form).menu("menuRunApp");
    ASSERT_NE(open, nullptr);
    // Comparing the action pointers proves that the submenu hangs from the first item of the
    // pop-up, which equal captions alone would not.
    EXPECT_EQ(open->menuAction(), UI(form).menu("popButtonMenu")->actions().front());
    EXPECT_EQ(Items(open),
              (QStringList{QStringLiteral("menuRunApprication(0)=通常のサイズ"),
                           QStringLiteral("menuRunApprication(1)=最小化した状態で開く"),
                           QStringLiteral("menuRunApprication(2)=最大化した状態で開く")}));
    EXPECT_EQ(UI(form).menu("popModeMenu")->title(), QStringLiteral("ポップアップメニュー"));
    EXPECT_EQ(
        Items(UI(form).menu("popModeMenu")),
        (QStringList{QStringLiteral("menuLanch=ランチャーモード"),
                     QStringLiteral("menuDelay=待機モード"), QStringLiteral("-menuSepalate0"),
                     QStringLiteral("menuExplorer=エクスプローラー"),
                     QStringLiteral("-menuSepalate2"), QStringLiteral("menuHide=Windowを隠す"),
                     QStringLiteral("menuEnd=終了"), QStringLiteral("-menuSepalate1"),
                     QStringLiteral("menuExitWin=Ｗｉｎｄｏｗｓの終了")}));
    EXPECT_EQ(UI(form).menu("popupDrive")->title(), QStringLiteral("ドライブ表示"));
    // No drives are set in this harness, so the drive menu still shows the one item it was
    // designed with.
    EXPECT_EQ(UI(form).popupDriveName()[0]->text(), QStringLiteral("(ドライブ名)"));
}

TEST(MainWindowMenus, TheOpenItemsRunTheTargetInTheirStateThenStandbyThenHidden) {
    MainWindowHarness h;
    // Slot 1 has a run target and slot 2 only a title. On page 1 they are positions 0 and 1, since
    // slots count from 1 and positions from 0.
    h.slot(1, QStringLiteral("シェル"), QStringLiteral("/bin/sh -c true"));
    h.slot(2, QStringLiteral("空"), QString());
    // These settings must be in the store before load(). With them a run is expected to end in
    // standby and hidden; the compact drop test at the end uses the same set.
    h.set("RUNDATA", "DelayAfterRun", QStringLiteral("1"));
    h.set("RUNDATA", "HideAfterRun", QStringLiteral("1"));
    h.set("VIEWMODE", "MouseView", QStringLiteral("1"));
    h.set("VIEWMODE", "MouseViewPos_0", QStringLiteral("1"));
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // The previous pass left the window hidden in standby. Loading again has to bring it up
        // visible in the launcher mode, which the checks after the first trigger confirm.
        frmMain& form = h.load(0, 1);
        // The runner belongs to the harness and outlives the load, so the run of the previous pass
        // has to go before runs are counted.
        h.runner.runs.clear();
        // A title without a run target: nothing at all.
        OpenLauncherMenu(form, 1, false);
        // The temporary QByteArray lives until the end of the full expression, so the pointer from
        // constData() stays valid for the whole call. Storing that pointer in a variable first
        // would leave it dangling.
        Trigger(form, QStringLiteral("menuRunApprication(%1)").arg(k).toLatin1().constData());
        EXPECT_TRUE(h.runner.runs.empty());
        EXPECT_TRUE(h.host.registrations.empty());
        EXPECT_EQ(form.WindowMode(), kWindowModeLauncher);
        EXPECT_TRUE(form.isVisible());

        OpenLauncherMenu(form, 0, false);
        Trigger(form, QStringLiteral("menuRunApprication(%1)").arg(k).toLatin1().constData());
        ASSERT_EQ(h.runner.runs.size(), 1u);
        // The item's index is handed on as the window state: k = 0 for the normal size, 1 for
        // minimized, 2 for maximized. The command is the stored run target, with its arguments
        // untouched.
        EXPECT_EQ(h.runner.runs[0],
                  (FakeCommandRunner::Run{QStringLiteral("/bin/sh -c true"), k, 0}));
        EXPECT_EQ(form.WindowMode(), kWindowModeStandby);
        EXPECT_FALSE(form.isVisible());
    }
}

TEST(MainWindowMenus, OnAnEmptySlotTheOpenItemsRegisterAndRunNothing) {
    MainWindowHarness h;
    frmMain& form = h.load(1, 1);
    // The scroll bar's value is the page, counted from 1 with ten positions each. Page 3, position
    // 4 is slot (3 - 1) * 10 + 4 + 1 = 25, the number expected below.
    UI(form).VScroll2()->setValue(3);
    OpenLauncherMenu(form, 4, true);
    // Taken after the menu has been opened, so that only the refreshes caused by the item are
    // counted.
    const int before = form.refreshCount();
    Trigger(form, "menuRunApprication(2)");
    ASSERT_EQ(h.host.registrations.size(), 1u);
    EXPECT_EQ(h.host.registrations[0].slot, 25);
    // The dialog gets the slot number and three empty fields. The chosen state, maximized here,
    // plays no part because nothing runs.
    EXPECT_TRUE(h.host.registrations[0].title.isEmpty());
    EXPECT_TRUE(h.host.registrations[0].commandWord.isEmpty());
    EXPECT_TRUE(h.host.registrations[0].runTarget.isEmpty());
    EXPECT_TRUE(h.runner.runs.empty());
    EXPECT_EQ(form.refreshCount(), before + 1);
}

TEST(MainWindowMenus, EditingHandsTheDialogTheStoredSlotOfTheSamePositionInBothStyles) {
    for (int style = 0; style < 2; ++style) {
        SCOPED_TRACE(style);
        // Each style gets a harness of its own because the dialog hook overwrites slot 57. With a
        // shared one the second pass would start from the new title.
        MainWindowHarness h;
        h.slot(57, QStringLiteral(" 五十七 "), QStringLiteral("/bin/x -y"));
        Word(h, 57, QStringLiteral("FIFTY"));
        frmMain& form = h.load(style, 1);
        // The large style is paged through SelectPage() and the compact one through its scroll
        // bar. Both have to end on the same LanchPage(), where position 6 is slot (6 - 1) * 10 + 6
        // + 1 = 57.
        if (style == 0) {
            form.SelectPage(6);
        } else {
            UI(form).VScroll2()->setValue(6);
        }
        ASSERT_EQ(form.LanchPage(), 6);
        // The dialog writes the slot; the page shows it afterwards.
        h.host.onRegistration = [&](const RegistrationRequest& request) {
            EXPECT_TRUE(form.timerEnabled());  // a menu keeps the corner watcher
            // The hook stands in for the user's edit and writes the store while the item's handler
            // is still running. The window therefore has to read the slot again after the dialog
            // returns.
            h.slot(request.slot, QStringLiteral("新"), QStringLiteral("/bin/new"));
        };
        OpenLauncherMenu(form, 6, style == 1);
        Trigger(form, "menuAdjustment");
        ASSERT_EQ(h.host.registrations.size(), 1u);
        EXPECT_EQ(h.host.registrations[0].slot, 57);
        // The blanks around the title must reach the dialog as stored; a trimmed title would fail
        // here. The recorded request keeps the old values although the hook has changed the slot
        // by now.
        EXPECT_EQ(h.host.registrations[0].title, QStringLiteral(" 五十七 "));
        EXPECT_EQ(h.host.registrations[0].commandWord, QStringLiteral("FIFTY"));
        EXPECT_EQ(h.host.registrations[0].runTarget, QStringLiteral("/bin/x -y"));
        // Only the large style is checked for the new caption, on the button of the position.
        if (style == 0) {
            EXPECT_EQ(UI(form).cmdLanch(6)->text(), QStringLiteral("新"));
        }
    }
}

TEST(MainWindowMenus, DeleteAsksAndRemovesTheSlotsKeysOnYesOnly) {
    MainWindowHarness h;
    // Slot 58 is the neighbour that has to survive the deletion of 57, both having the same three
    // entries.
    for (int n : {57, 58}) {
        h.slot(n, QStringLiteral("スロット"), QStringLiteral("/bin/true"));
        Word(h, n, QStringLiteral("W"));
    }
    frmMain& form = h.load(1, 1);
    UI(form).VScroll2()->setValue(6);
    OpenLauncherMenu(form, 6, true);

    h.messages.answerYes = false;
    int before = form.refreshCount();
    Trigger(form, "menuDelete");
    ASSERT_EQ(h.messages.shown.size(), 1u);
    // The question names the slot number, 57, and not the position 6 within the page.
    EXPECT_EQ(h.messages.shown[0].text, QStringLiteral("コマンドＮｏ.57を削除してよろしいですか?"));
    EXPECT_EQ(h.messages.shown[0].icon, MessageIcon::Information);
    EXPECT_EQ(h.messages.shown[0].title, QStringLiteral("トヴィクスランチ"));
    EXPECT_TRUE(h.messages.shown[0].question);
    EXPECT_EQ(Stored(h, 57, UserCommandNameKey), QStringLiteral("スロット"));
    // The page is refreshed once even when the answer is no, just as after a deletion.
    EXPECT_EQ(form.refreshCount(), before + 1);

    h.messages.answerYes = true;
    before = form.refreshCount();
    // The menu is not opened again: the position from the first time still holds, so this asks
    // about slot 57 once more.
    Trigger(form, "menuDelete");
    // Name, command word and run target must all be gone as keys, not merely emptied. An empty
    // value left behind would read as "" and fail the comparison.
    for (auto key : {UserCommandNameKey, UserCommandCmdKey, UserCommandRunKey}) {
        EXPECT_EQ(Stored(h, 57, key), QStringLiteral("<missing>"));
        EXPECT_NE(Stored(h, 58, key), QStringLiteral("<missing>"));
    }
    EXPECT_EQ(form.refreshCount(), before + 1);
    // Read back from the file, in the second section.
    SettingsStore reread(h.storePath());
    // A second store on the same path shows that the deletion reached the file and not just the
    // memory of h.store. The key carries the full slot number, NAME_57, and does not start again
    // at 1 within the section.
    EXPECT_EQ(reread.ReadSetting(QStringLiteral("USERCOMMAND_2"), QStringLiteral("NAME_57"),
                                 QStringLiteral("<missing>")),
              QStringLiteral("<missing>"));
}

TEST(MainWindowMenus, TheModeMenuSwitchesHidesOpensTheFileManagerAndEndsTheSession) {
    MainWindowHarness h;
    h.fake.folders.home = QStringLiteral("/home/tester");
    // The window starts in standby, so the launcher item makes a real change of mode before the
    // standby item leads back.
    frmMain& form = h.load(0, 0);
    Trigger(form, "menuLanch");
    EXPECT_EQ(form.WindowMode(), kWindowModeLauncher);
    Trigger(form, "menuDelay");
    EXPECT_EQ(form.WindowMode(), kWindowModeStandby);
    Trigger(form, "menuExplorer");
    EXPECT_EQ(h.fake.fileManager.shown, std::vector<QString>{QStringLiteral("/home/tester")});
    Trigger(form, "menuExitWin");
    ASSERT_EQ(h.runner.runs.size(), 1u);
    // Ending the session goes to the runner as the command word "@EXITWIN", so the fake records it
    // and the test's own session is left alone.
    EXPECT_EQ(h.runner.runs[0], (FakeCommandRunner::Run{QStringLiteral("@EXITWIN"), 0, 0}));
    // Nothing brings a hidden window back: the item is off.
    Trigger(form, "menuHide");
    EXPECT_TRUE(form.isVisible());

    MainWindowHarness back;
    // The hot key is a way to bring a hidden window back. It has to be set before load() for
    // menuHide to be enabled.
    back.set("HOTKEY", "USE_HOTKEY_VIEWMODE", QStringLiteral("1"));
    frmMain& hideable = back.load(0, 0);
    ASSERT_TRUE(UI(hideable).action("menuHide")->isEnabled());
    Trigger(hideable, "menuHide");
    EXPECT_FALSE(hideable.isVisible());
}

TEST(MainWindowMenus, ADriveItemOpensItsMountPath) {
    MainWindowHarness h;
    // Path and caption differ on purpose, and one path contains a blank. Opening the caption, or
    // the path cut at the blank, would show up in the file manager's list.
    h.fake.drives.table = {{QStringLiteral("/"), QStringLiteral("/ HardDisk"), DriveKind::HardDisk},
                           {QStringLiteral("/media/cd rom"),
                            QStringLiteral("/media/cd rom CD-ROM Drive"), DriveKind::CdRom}};
    frmMain& form = h.load();
    // Triggered in reverse order, so that the recorded paths prove which item belongs to which
    // drive. The items follow the order of the table.
    UI(form).popupDriveName()[1]->trigger();
    UI(form).popupDriveName()[0]->trigger();
    EXPECT_EQ(h.fake.fileManager.shown,
              (std::vector<QString>{QStringLiteral("/media/cd rom"), QStringLiteral("/")}));

    // Without drives the design's item stays and opens nothing.
    MainWindowHarness none;
    frmMain& bare = none.load();
    ASSERT_EQ(UI(bare).popupDriveName().size(), 1u);
    UI(bare).popupDriveName()[0]->trigger();
    EXPECT_TRUE(none.fake.fileManager.shown.empty());
}

// ---------------------------------------------------------------------------
// Drops

struct DropCase {
    // The object name by which the control is found in the form.
    const char* control;
    bool takes;
};

TEST(MainWindowDrops, ExactlyTheListedControlsTakeFiles) {
    // The blank in the name shows that the path is added to the command line as it is, without
    // quotes.
    const QString file = QStringLiteral("/tmp/dropped file.txt");
    const auto files = FilesData({file});
    // Plain text that looks like a file URL: the kind of data has to decide, not what the text
    // says.
    const auto text = TextData(QStringLiteral("file:///tmp/dropped"));
    struct StyleCase {
        const char* name;
        int lanchMode;
        int startMode;
        std::vector<DropCase> controls;
    };
    // Each row gives a style, the two modes passed to load(), and its controls. The entries with
    // false matter as much as the others, because a control that starts taking drops would fail
    // here.
    const StyleCase styles[] = {
        {"large launcher",
         0,
         1,
         {{"cmdSetUP", true},
          {"comboLanchPage", true},
          {"LabelDrag(0)", true},
          {"LabelDrag(1)", true},
          {"cmdExplorer", false},
          {"cmdAppReSet", false},
          {"cmdInput", false},
          {"cmdHelp", false},
          {"cmdDelay", false},
          {"cmdHide", false},
          {"VScroll1", false}}},
        {"compact launcher",
         1,
         1,
         {{"cmdSetUP", true}, {"labelPage", false}, {"labelAppName", false}, {"VScroll2", false}}},
        {"standby", 0, 0, {{"cmdLancher", true}, {"cmdSetUP", true}, {"cmdHide", false}}},
    };
    for (const StyleCase& style : styles) {
        MainWindowHarness h;
        frmMain& form = h.load(style.lanchMode, style.startMode);
        // The recorder is not cleared between controls, so text and count build up. After two
        // taking controls the path stands there twice in a row, and a refusing control must leave
        // both values as they were.
        QString expected;
        int shows = 0;
        const auto check = [&](const char* name, QWidget* control, std::optional<QPoint> at,
                               bool takes) {
            SCOPED_TRACE(std::string(style.name) + ": " + name);
            // findChild() yields null for an unknown name. The assertion then leaves just this
            // lambda, and the loop goes on with the next control.
            ASSERT_NE(control, nullptr);
            // Text is never taken.
            EXPECT_FALSE(DropOn(control, *text, at).entered);
            const DeliveredDrop drop = DropOn(control, *files, at);
            // The window acts on a drop only after its delivery is over, so the pending events
            // must run before the recorder is compared.
            QCoreApplication::processEvents();
            EXPECT_EQ(drop.dropped, takes);
            if (takes) {
                // Linked, never moved away from its folder.
                EXPECT_EQ(drop.action, Qt::LinkAction);
                expected += file;
                ++shows;
            }
            EXPECT_EQ(h.host.recordingCommandInput.text, expected);
            // Shown with the focus left where it was.
            EXPECT_EQ(h.host.recordingCommandInput.showsKeepingFocus, shows);
            EXPECT_EQ(h.host.recordingCommandInput.shows, 0);
            EXPECT_TRUE(h.runner.runs.empty());
            EXPECT_TRUE(h.host.registrations.empty());
        };
        for (const DropCase& c : style.controls) {
            check(c.control, form.findChild<QWidget*>(QString::fromLatin1(c.control)), std::nullopt,
                  c.takes);
        }
        // The launcher leaves a strip of the window's own surface bare.
        const std::optional<QPoint> surface = SurfacePoint(&form);
        // Both launcher styles must offer a bare spot. In standby the controls may cover
        // everything, so the surface is tried there only if a point was found.
        if (style.startMode == 1) {
            ASSERT_TRUE(surface) << style.name;
        }
        if (surface) {
            check("the surface", &form, surface, true);
        }
    }
}

TEST(MainWindowDrops, ARegisteredPositionRunsItsWordWithTheFirstFileAsOneArgument) {
    MainWindowHarness h;
    h.slot(1, QStringLiteral("エディタ"), QStringLiteral("/usr/bin/editor"));
    Word(h, 1, QStringLiteral("EDIT"));
    h.slot(2, QStringLiteral("語なし"), QStringLiteral("/usr/bin/editor"));
    frmMain& form = h.load(0, 1);
    // The first name holds blanks, something that looks like an option, and quotes, so bad quoting
    // would split it. The other two files must not appear in any command.
    const auto three = FilesData({QStringLiteral("/tmp/x --output=/tmp/y \"q\""),
                                  QStringLiteral("/tmp/2"), QStringLiteral("/tmp/3")});
    struct Case {
        const char* name;
        QWidget* control;
        QString command;
    };
    // With a word the path is put in quotes, and each quote inside it becomes three. So "q" turns
    // into """q""", and the closing quote makes four at the end. Without a word the line is a
    // blank followed by the path as it is.
    const Case cases[] = {
        {"the button", UI(form).cmdLanch(0),
         QStringLiteral("EDIT \"/tmp/x --output=/tmp/y \"\"\"q\"\"\"\"")},
        {"its icon", UI(form).pictureAppIcon(0),
         QStringLiteral("EDIT \"/tmp/x --output=/tmp/y \"\"\"q\"\"\"\"")},
        {"a slot without a word", UI(form).cmdLanch(1),
         QStringLiteral(" /tmp/x --output=/tmp/y \"q\"")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.runner.runs.clear();
        ASSERT_TRUE(DropOn(c.control, *three).dropped);
        // The drop returns before the command is run, so the run has to be waited for. Checking
        // straight after the drop would find an empty list.
        ASSERT_TRUE(WaitUntil([&] { return !h.runner.runs.empty(); }));
        // Comparing the whole list also proves that three files lead to a single run, in the
        // normal window state 0.
        EXPECT_EQ(h.runner.runs, (std::vector<FakeCommandRunner::Run>{{c.command, 0, 0}}));
    }
    // The large style stays as it is after such a run.
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.WindowMode(), kWindowModeLauncher);
    EXPECT_TRUE(h.host.registrations.empty());
}

TEST(MainWindowDrops, AnEmptyPositionOpensTheDialogWithTheFile) {
    MainWindowHarness h;
    frmMain& form = h.load(0, 1);
    form.SelectPage(3);
    h.host.onRegistration = [&](const RegistrationRequest& request) {
        // While the dialog is up the window takes no drops.
        EXPECT_FALSE(DropOn(UI(form).cmdLanch(0), *FilesData({QStringLiteral("/tmp/b")})).entered);
        // Saves the slot as the dialog would, with the dropped path as its target, so that the
        // button has a caption to show afterwards.
        h.slot(request.slot, QStringLiteral("ドロップ"), request.runTarget);
    };
    const auto files = FilesData({QStringLiteral("/tmp/新しい file")});
    ASSERT_TRUE(DropOn(UI(form).cmdLanch(4), *files).dropped);
    ASSERT_TRUE(WaitUntil([&] { return !h.host.registrations.empty(); }));
    ASSERT_EQ(h.host.registrations.size(), 1u);
    // Page 3, position 4: (3 - 1) * 10 + 4 + 1 = 25.
    EXPECT_EQ(h.host.registrations[0].slot, 25);
    EXPECT_TRUE(h.host.registrations[0].title.isEmpty());
    EXPECT_TRUE(h.host.registrations[0].commandWord.isEmpty());
    EXPECT_EQ(h.host.registrations[0].runTarget, QStringLiteral("/tmp/新しい file"));
    // The new registration shows.
    EXPECT_EQ(UI(form).cmdLanch(4)->text(), QStringLiteral("ドロップ"));
    EXPECT_TRUE(h.runner.runs.empty());

    // The icon beside an empty button too.
    ASSERT_TRUE(DropOn(UI(form).pictureAppIcon(5), *files).dropped);
    // The hook is still installed, so the refusal of drops during the dialog is checked a second
    // time here. Waiting for a size of 2 keeps the first registration from ending the wait early.
    ASSERT_TRUE(WaitUntil([&] { return h.host.registrations.size() == 2; }));
    EXPECT_EQ(h.host.registrations[1].slot, 26);
}

TEST(MainWindowDrops, ACompactIconRunGoesToStandbyAndStaysHidden) {
    MainWindowHarness h;
    // Slot 3 is position 2 of page 1, the icon the file is dropped on.
    h.slot(3, QStringLiteral("エディタ"), QStringLiteral("/usr/bin/editor"));
    Word(h, 3, QStringLiteral("EDIT"));
    h.set("RUNDATA", "DelayAfterRun", QStringLiteral("1"));
    h.set("RUNDATA", "HideAfterRun", QStringLiteral("1"));
    h.set("VIEWMODE", "MouseView", QStringLiteral("1"));
    h.set("VIEWMODE", "MouseViewPos_0", QStringLiteral("1"));
    frmMain& form = h.load(1, 1);
    // Starts as false, so the later check fails too if the hook is never called.
    bool visibleDuringRun = false;
    // Records the visibility at the moment of the run: the window may hide only once the command
    // has been started, not before.
    h.runner.duringRun = [&] { visibleDuringRun = form.isVisible(); };
    ASSERT_TRUE(
        DropOn(UI(form).pictureAppIconL(2), *FilesData({QStringLiteral("/tmp/a")})).dropped);
    ASSERT_TRUE(WaitUntil([&] { return !h.runner.runs.empty(); }));
    // The path is quoted even though it has no blank in it.
    EXPECT_EQ(h.runner.runs[0].command, QStringLiteral("EDIT \"/tmp/a\""));
    EXPECT_TRUE(visibleDuringRun);
    EXPECT_EQ(form.WindowMode(), kWindowModeStandby);
    EXPECT_FALSE(form.isVisible());
}

// Names are bytes: a dropped file whose name is not UTF-8 has no text, and
// the text it would be carried as (a bad byte as U+FFFD) names another
// file. Wherever it is dropped the drop is refused with a message once it
// is over, and nothing runs, registers or is typed; not even the next file
// of the list is taken instead.
TEST(MainWindowDrops, AFileNamedWithBytesThatAreNotUtf8IsRefusedWithAMessage) {
    MainWindowHarness h;
    h.slot(1, QStringLiteral("エディタ"), QStringLiteral("/usr/bin/editor"));
    Word(h, 1, QStringLiteral("EDIT"));
    frmMain& form = h.load(0, 1);
    QMimeData data;
    // Set as raw bytes because the byte 0xFF can occur nowhere in UTF-8. The second entry is a
    // usable file, there to show that it is not taken in place of the first.
    data.setData(QStringLiteral("text/uri-list"), "file:///tmp/x%FF\r\nfile:///tmp/ok\r\n");
    // The message shows the unreadable byte as the four characters \xFF, so the user can still
    // tell which file is meant.
    const QString message = QStringLiteral(
        "名前に UTF-8 の文字として読めないバイトがあるため、このファイルは使えません。\r\n"
        "/tmp/x\\xFF");
    struct Case {
        const char* name;
        std::function<void()> drop;
    };
    const Case cases[] = {
        {"a registered button",
         [&] {
             // The drag is let in and only the drop itself is turned down, so entered and dropped
             // differ here.
             const DeliveredDrop drop = DropOn(UI(form).cmdLanch(0), data);
             EXPECT_TRUE(drop.entered);
             EXPECT_FALSE(drop.dropped);
         }},
        {"its icon", [&] { EXPECT_FALSE(DropOn(UI(form).pictureAppIcon(0), data).dropped); }},
        {"an empty slot", [&] { EXPECT_FALSE(DropOn(UI(form).cmdLanch(1), data).dropped); }},
        {"the background",
         [&] {
             QWidget* label = form.findChild<QWidget*>(QStringLiteral("LabelDrag(0)"));
             ASSERT_NE(label, nullptr);
             EXPECT_FALSE(DropOn(label, data).dropped);
         }},
        {"through the command input window", [&] { form.FileDrop(data); }},
    };
    // All cases share one harness, so a run, a registration or typed text left by an earlier case
    // would also fail the later ones.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case; otherwise the message of the case before would end the wait at
        // once.
        h.messages.shown.clear();
        c.drop();
        ASSERT_TRUE(WaitUntil([&] { return !h.messages.shown.empty(); }));
        // Exactly one message for the whole drop, although the list holds two files.
        ASSERT_EQ(h.messages.shown.size(), 1u);
        EXPECT_EQ(h.messages.shown[0].text, message);
        EXPECT_EQ(h.messages.shown[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(h.messages.shown[0].title, kApplicationTitle);
        EXPECT_TRUE(h.runner.runs.empty());
        EXPECT_TRUE(h.host.registrations.empty());
        EXPECT_EQ(h.host.recordingCommandInput.text, QString());
        EXPECT_EQ(h.host.recordingCommandInput.shows, 0);
    }
}

TEST(MainWindowDrops, BackgroundDropsAppendToTheCommandLineWithoutABlank) {
    MainWindowHarness h;
    frmMain& form = h.load(0, 1);
    // The text already there ends in a blank of its own. Nothing is put between the parts: "EDIT "
    // plus /tmp/one plus /tmp/two gives "EDIT /tmp/one/tmp/two".
    h.host.recordingCommandInput.text = QStringLiteral("EDIT ");
    // Through the port, as the command input window hands its drops on.
    form.FileDrop(*FilesData({QStringLiteral("/tmp/one"), QStringLiteral("/tmp/ignored")}));
    form.FileDrop(*FilesData({QStringLiteral("/tmp/two")}));
    // Neither plain text nor a URL that is not a local file may change the line, even when they
    // come in through the port.
    form.FileDrop(*TextData(QStringLiteral("/tmp/three")));
    auto remote = std::make_unique<QMimeData>();
    remote->setUrls({QUrl(QStringLiteral("https://example.org/four"))});
    form.FileDrop(*remote);
    EXPECT_EQ(h.host.recordingCommandInput.text, QStringLiteral("EDIT /tmp/one/tmp/two"));
    // Shown, the focus left where it was.
    EXPECT_EQ(h.host.recordingCommandInput.showsKeepingFocus, 2);
    EXPECT_EQ(h.host.recordingCommandInput.shows, 0);
    EXPECT_TRUE(h.runner.runs.empty());
}

}  // namespace
}  // namespace tovix
