// The main window on the offscreen platform: start-up, closing, types,
// the launcher's buttons, pages and icons, and the hooked messages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <memory>

#include "MainWindowFixture.h"
#include "WaitUntil.h"
#include "hook/WindowMessage.h"
#include "hook/WindowProcedure.h"
#include "mainwindow/PictureBox.h"
#include "settings/UserCommandTable.h"

namespace tovix {
namespace {

// The two tips tell a position's state apart by its slot's title: a slot without one gets
// kRegisterTip, even if it holds a run target, and a titled one gets kRunTip.
const QString kRegisterTip = QStringLiteral("クリックすればアプリを登録できます");
const QString kRunTip = QStringLiteral("左クリックで実行、右クリックで設定変更");

// The harness writes the marker "1.10" when it is made, so the test has to take it out before
// load(). With it in place the start would count as a later one and register no documents.
TEST(MainWindowStart, FirstStartWritesTheMarkerAndTheTwoDocuments) {
    MainWindowHarness h;
    h.store->RemoveSetting(QStringLiteral("Password"), QStringLiteral("Version"));
    frmMain& form = h.load(1, 1);
    EXPECT_EQ(h.get("Password", "Version"), QStringLiteral("1.10"));
    h.expectFirstStartDocuments();
    EXPECT_EQ(form.WindowMode(), kWindowModeLauncher);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.timerEnabled());
    EXPECT_TRUE(form.hooked());
    EXPECT_EQ(form.LanchPage(), 1);
}

// Any marker at all, even one below "1.10", keeps the two documents from being registered: slot 1
// stays without a title while the marker is brought up to "1.10".
TEST(MainWindowStart, AnOlderMarkerIsOnlyRewritten) {
    for (const char* stored : {"1.00", "0.9"}) {
        MainWindowHarness h;
        h.set("Password", "Version", QString::fromLatin1(stored));
        h.load();
        EXPECT_EQ(h.get("Password", "Version"), QStringLiteral("1.10"));
        EXPECT_TRUE(ReadUserCommand(*h.store, 1).Title.isEmpty()) << stored;
    }
}

TEST(MainWindowStart, AnotherCopyShowsNothingAndSavesOnItsWayOut) {
    MainWindowHarness h;
    h.host.otherCopy = true;
    h.set("RUNDATA", "EditorName", QStringLiteral("kate"));
    // Made by hand, as load() drops what Form_Load returns and leaves no room to connect a spy
    // between making the window and loading it.
    h.form =
        std::make_unique<frmMain>(*h.store, h.records, h.platform, h.runner, h.host, h.messages);
    // The spy has to be connected before Form_Load: with another copy running, the window unloads
    // inside that call, and a later spy would count 0.
    QSignalSpy unloaded(h.form.get(), &frmMain::unloaded);
    EXPECT_FALSE(h.form->Form_Load());
    EXPECT_FALSE(h.form->isVisible());
    EXPECT_EQ(unloaded.count(), 1);
    EXPECT_TRUE(h.form->isUnloaded());
    // The test never wrote MAIN_LEFT, so a value here can only come from the save on the way out.
    // The editor's name below shows that this save keeps what was stored.
    EXPECT_FALSE(h.get("WINDOW", "MAIN_LEFT").isEmpty());
    EXPECT_EQ(h.get("RUNDATA", "EditorName"), QStringLiteral("kate"));
}

// StartHide is followed only if the window can be recalled. A chosen corner counts only together
// with its watcher, so MouseView "0" with MouseViewPos_0 "1" still shows the window.
TEST(MainWindowStart, StartHideNeedsAWayBack) {
    struct Case {
        const char* name;
        const char* mouseView;
        const char* corner;
        bool hidden;
    };
    const Case cases[] = {
        {"nothing brings it back", "0", "0", false},
        {"the corner watcher does", "1", "1", true},
        {"a corner without the watcher", "0", "1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindowHarness h;
        h.set("STARTDATA", "StartHide", QStringLiteral("1"));
        h.set("VIEWMODE", "MouseView", QString::fromLatin1(c.mouseView));
        h.set("VIEWMODE", "MouseViewPos_0", QString::fromLatin1(c.corner));
        frmMain& form = h.load();
        EXPECT_EQ(form.isVisible(), !c.hidden);
    }
}

TEST(MainWindowStart, DriveMenuListsTheVolumesInOrder) {
    MainWindowHarness h;
    // The second volume's text and root differ on purpose: the menu item shows the description,
    // while its data carries the bare root, "/media/cd".
    h.fake.drives.table = {
        {QStringLiteral("/"), QStringLiteral("/ HardDisk"), DriveKind::HardDisk},
        {QStringLiteral("/media/cd"), QStringLiteral("/media/cd CD-ROM Drive"), DriveKind::CdRom}};
    frmMain& form = h.load();
    ASSERT_EQ(UI(form).popupDriveName().size(), 2u);
    EXPECT_EQ(UI(form).popupDriveName()[0]->text(), QStringLiteral("/ HardDisk"));
    EXPECT_EQ(UI(form).popupDriveName()[1]->text(), QStringLiteral("/media/cd CD-ROM Drive"));
    EXPECT_EQ(UI(form).popupDriveName()[1]->data().toString(), QStringLiteral("/media/cd"));
}

TEST(MainWindowLayout, TheCompactStyleHasItsHeightAndTwoRowsOfFive) {
    MainWindowHarness h;
    frmMain& form = h.load(1, 1);
    EXPECT_EQ(form.FrameHeight(), 0);
    // With no frame on the offscreen platform this comes to 0 + 1275 + 360 = 1635.
    EXPECT_EQ(form.Height(), form.FrameHeight() + 1275 + 360);
    EXPECT_EQ(form.Width(), form.sizes().LauncherWidth);
    for (int i = 0; i < 10; ++i) {
        ASSERT_NE(UI(form).pictureAppIconL(i), nullptr);
        // Five to a row, 32 pixels apart: position 7 stands at (2 * 32, 1 * 32) = (64, 32). The
        // boxes are 33 pixels wide and high, so neighbours share one pixel line.
        EXPECT_EQ(UI(form).pictureAppIconL(i)->pos(), QPoint((i % 5) * 32, (i / 5) * 32)) << i;
        EXPECT_EQ(UI(form).pictureAppIconL(i)->size(), QSize(33, 33));
    }
    // The large style's positions 1 to 9 are not created in the compact style, so the lookup by
    // name gives null. A test that runs in both styles has to choose its controls by style before
    // using them.
    for (int i = 1; i < 10; ++i) {
        EXPECT_EQ(UI(form).cmdLanch(i), nullptr);
        EXPECT_EQ(UI(form).pictureAppIcon(i), nullptr);
    }
    EXPECT_TRUE(UI(form).pictureLanchL()->isVisible());
    EXPECT_FALSE(UI(form).pictureLanch()->isVisible());
}

TEST(MainWindowLayout, TheLargeStyleHasTenRowsAndSwitchesBackToStandby) {
    MainWindowHarness h;
    frmMain& form = h.load(0, 1);
    EXPECT_EQ(form.Height(), 4305);
    for (int i = 0; i < 10; ++i) {
        ASSERT_NE(UI(form).cmdLanch(i), nullptr);
        // A button and its icon share a row, 24 pixels high, below a strip of 24: row 0 starts at
        // 24, row 9 at 24 + 216 = 240.
        EXPECT_EQ(UI(form).cmdLanch(i)->y(), 24 + 24 * i);
        EXPECT_EQ(UI(form).pictureAppIcon(i)->y(), 24 + 24 * i);
    }
    // Of the two switch buttons the one for the other type is shown: cmdDelay while the launcher
    // is open, cmdLancher in standby.
    EXPECT_TRUE(UI(form).tool("cmdDelay")->isVisible());
    EXPECT_FALSE(UI(form).tool("cmdLancher")->isVisible());
    form.ChangeWindowType(kWindowModeStandby, false);
    EXPECT_EQ(form.Height(), 360);
    EXPECT_FALSE(UI(form).pictureLanch()->isVisible());
    EXPECT_TRUE(UI(form).tool("cmdLancher")->isVisible());
    EXPECT_EQ(UI(form).tool("cmdLancher")->toolTip(), QStringLiteral("ランチャー"));
}

TEST(MainWindowLayout, WithoutAWayBackHidingIsOff) {
    struct Case {
        const char* name;
        const char* mouseView;
        bool allowed;
    };
    for (const Case& c : {Case{"no recall", "0", false}, Case{"corner recall", "1", true}}) {
        SCOPED_TRACE(c.name);
        MainWindowHarness h;
        h.set("RUNDATA", "HideAfterRun", QStringLiteral("1"));
        h.set("VIEWMODE", "MouseView", QString::fromLatin1(c.mouseView));
        // The corner is chosen in both cases, so the watcher's MouseView is the one thing that
        // differs between them.
        h.set("VIEWMODE", "MouseViewPos_2", QStringLiteral("1"));
        frmMain& form = h.load();
        EXPECT_EQ(UI(form).action("menuHide")->isEnabled(), c.allowed);
        EXPECT_EQ(form.cmdHideShowsHidePicture(), c.allowed);
        // Only the picture tells: the tool tip stays.
        EXPECT_EQ(UI(form).tool("cmdHide")->toolTip(), QStringLiteral("隠す"));
        // The stored "1" does not survive the load in the records when nothing can recall the
        // window: they then hold 0. A test that expects hiding after a run must therefore set up a
        // recall first.
        EXPECT_EQ(h.records.run.HideAfterRun, c.allowed ? 1 : 0);
    }
}

TEST(MainWindowLayout, ThePageListShowsStoredLabels) {
    MainWindowHarness h;
    h.set("PAGELABEL", "Page_3", QStringLiteral("仕事"));
    // A label stored as an empty text counts as no label: page 4 shows its number like a page that
    // was never named. List index i stands for page i + 1.
    h.set("PAGELABEL", "Page_4", QString());
    frmMain& form = h.load();
    ASSERT_EQ(UI(form).comboLanchPage()->count(), 20);
    EXPECT_EQ(UI(form).comboLanchPage()->itemText(0), QStringLiteral("1 ページ"));
    EXPECT_EQ(UI(form).comboLanchPage()->itemText(2), QStringLiteral("仕事"));
    EXPECT_EQ(UI(form).comboLanchPage()->itemText(3), QStringLiteral("4 ページ"));
    EXPECT_EQ(UI(form).comboLanchPage()->itemText(19), QStringLiteral("20 ページ"));
    EXPECT_EQ(UI(form).comboLanchPage()->currentIndex(), 0);
}

TEST(MainWindowLauncher, CaptionsAndToolTips) {
    MainWindowHarness h;
    // On the first page position i shows slot i + 1, so these two slots are positions 0 and 1.
    h.slot(1, QStringLiteral("エディタ"), QStringLiteral("/bin/true"));
    h.slot(2, QString(), QStringLiteral("/bin/true"));  // no title: an empty slot
    frmMain& form = h.load(0, 1);
    EXPECT_EQ(UI(form).cmdLanch(0)->text(), QStringLiteral("エディタ"));
    EXPECT_EQ(UI(form).cmdLanch(0)->toolTip(), kRunTip);
    EXPECT_EQ(UI(form).pictureAppIcon(0)->toolTip(), kRunTip);
    for (int i = 1; i < 10; ++i) {
        EXPECT_EQ(UI(form).cmdLanch(i)->text(), QStringLiteral("( none )")) << i;
        EXPECT_EQ(UI(form).cmdLanch(i)->toolTip(), kRegisterTip);
        EXPECT_EQ(UI(form).pictureAppIcon(i)->toolTip(), kRegisterTip);
    }
}

// Two titled slots tell the cases apart: one without a run target, where a click does nothing, and
// one with a target, where the click runs it and the window's changes follow.
TEST(MainWindowLauncher, AClickRunsTheTargetThenStandbyThenHides) {
    MainWindowHarness h;
    h.slot(1, QStringLiteral("空"), QString());
    h.slot(2, QStringLiteral("シェル"), QStringLiteral("/bin/sh -c true"));
    h.set("RUNDATA", "DelayAfterRun", QStringLiteral("1"));
    h.set("RUNDATA", "HideAfterRun", QStringLiteral("1"));
    // Without a watched corner HideAfterRun would be turned off while loading, and the window
    // would still be visible at the end.
    h.set("VIEWMODE", "MouseView", QStringLiteral("1"));
    h.set("VIEWMODE", "MouseViewPos_0", QStringLiteral("1"));
    frmMain& form = h.load(0, 1);

    // A title without a run target: nothing at all.
    QTest::mouseClick(UI(form).cmdLanch(0), Qt::LeftButton);
    EXPECT_TRUE(h.runner.runs.empty());
    // An empty run target is not an empty slot: the title alone keeps the click from opening the
    // registration.
    EXPECT_TRUE(h.host.registrations.empty());
    EXPECT_EQ(form.WindowMode(), kWindowModeLauncher);
    EXPECT_TRUE(form.isVisible());

    bool visibleDuringRun = false;
    h.runner.duringRun = [&] { visibleDuringRun = form.isVisible(); };
    QTest::mouseClick(UI(form).cmdLanch(1), Qt::LeftButton);
    // An ASSERT, not an EXPECT: with no run recorded, reading runs[0] below would go past the end
    // of the vector.
    ASSERT_EQ(h.runner.runs.size(), 1u);
    EXPECT_EQ(h.runner.runs[0], (FakeCommandRunner::Run{QStringLiteral("/bin/sh -c true"), 0, 0}));
    EXPECT_TRUE(visibleDuringRun);
    EXPECT_EQ(form.WindowMode(), kWindowModeStandby);
    EXPECT_FALSE(form.isVisible());
}

TEST(MainWindowLauncher, TheIconClickDoesWhatTheButtonDoes) {
    MainWindowHarness h;
    h.slot(3, QStringLiteral("シェル"), QStringLiteral("/bin/sh"));
    frmMain& form = h.load(1, 1);
    // Position 2 on the first page is slot 3.
    QTest::mouseClick(UI(form).pictureAppIconL(2), Qt::LeftButton);
    ASSERT_EQ(h.runner.runs.size(), 1u);
    EXPECT_EQ(h.runner.runs[0].command, QStringLiteral("/bin/sh"));
    // A release outside the icon is no click.
    QTest::mousePress(UI(form).pictureAppIconL(2), Qt::LeftButton);
    // The point (-5, 40) lies left of and below the 33 pixel box, so the press is given up and the
    // count stays at the one run from before.
    QTest::mouseRelease(UI(form).pictureAppIconL(2), Qt::LeftButton, {}, QPoint(-5, 40));
    EXPECT_EQ(h.runner.runs.size(), 1u);
}

TEST(MainWindowLauncher, AnEmptySlotOpensRegistrationForItsNumber) {
    MainWindowHarness h;
    frmMain& form = h.load(0, 1);
    form.SelectPage(3);
    ASSERT_EQ(form.LanchPage(), 3);
    // Plays the user who fills in the registration while it is open. It writes to the store alone,
    // so the new caption can appear only if the window reads its slots again once the request
    // returns.
    h.host.onRegistration = [&](const RegistrationRequest& request) {
        h.slot(request.slot, QStringLiteral("新しいアプリ"), QStringLiteral("/bin/true"));
    };
    // Taken after the page turn, so that the difference of 1 belongs to the registration and not
    // to the change of page.
    const int before = form.refreshCount();
    QTest::mouseClick(UI(form).cmdLanch(4), Qt::LeftButton);
    ASSERT_EQ(h.host.registrations.size(), 1u);
    // Slots count on through the pages, ten to a page: page 3, position 4 is (3 - 1) * 10 + 4 + 1
    // = 25.
    EXPECT_EQ(h.host.registrations[0].slot, 25);
    EXPECT_EQ(form.refreshCount(), before + 1);
    EXPECT_EQ(UI(form).cmdLanch(4)->text(), QStringLiteral("新しいアプリ"));
    EXPECT_TRUE(h.runner.runs.empty());
}

// The menu opens on the press, not on the release. A button needs a titled slot for it, but the
// icon beside it opens the menu even for an empty one, so that position 1 answers differently on
// its two controls.
TEST(MainWindowLauncher, ContextMenuOpensOnTitledButtonsAndOnEveryIcon) {
    MainWindowHarness h;
    h.slot(1, QStringLiteral("エディタ"), QStringLiteral("/bin/true"));
    frmMain& form = h.load(0, 1);
    // Makes the pointer type known to Qt's meta-type system, so that the spy can keep the signal's
    // argument and value<QMenu*>() can give it back.
    qRegisterMetaType<QMenu*>();
    QSignalSpy opened(&form, &frmMain::menuOpened);

    QTest::mousePress(UI(form).cmdLanch(1), Qt::RightButton);  // "( none )"
    EXPECT_EQ(opened.count(), 0);
    QTest::mousePress(UI(form).cmdLanch(1), Qt::LeftButton);
    EXPECT_EQ(opened.count(), 0);

    QTest::mousePress(UI(form).pictureAppIcon(1), Qt::RightButton);
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened[0][0].value<QMenu*>(), UI(form).menu("popButtonMenu"));
    // PopupIndex is the position on the page, counted from 0, not the slot number.
    EXPECT_EQ(form.PopupIndex(), 1);
    EXPECT_EQ(UI(form).pictureAppIcon(1)->BorderStyle(), 1);  // pressed look
    QTest::mouseRelease(UI(form).pictureAppIcon(1), Qt::RightButton);
    EXPECT_EQ(UI(form).pictureAppIcon(1)->BorderStyle(), 0);  // highlighted again

    QTest::mousePress(UI(form).cmdLanch(0), Qt::RightButton);
    // The count runs on from the icon's menu above, so 2 means one more opening.
    EXPECT_EQ(opened.count(), 2);
    EXPECT_EQ(form.PopupIndex(), 0);
}

TEST(MainWindowLauncher, HoverHighlightsOneIcon) {
    MainWindowHarness h;
    // Slot 13 is page 2, position 2: (2 - 1) * 10 + 2 + 1. It has a title but no run target, which
    // is enough for its name to be shown under the pointer.
    h.slot(13, QStringLiteral("十三"), QString());
    frmMain& form = h.load(1, 1);
    UI(form).VScroll2()->setValue(2);
    Hover(UI(form).pictureAppIconL(2), QPoint(5, 5));
    EXPECT_EQ(UI(form).labelAppName()->text(), QStringLiteral("十三"));
    for (int i = 0; i < 10; ++i) {
        // BorderStyle 0 is the highlighted look and 1 the plain one, so exactly one of the ten
        // boxes may have 0.
        EXPECT_EQ(UI(form).pictureAppIconL(i)->BorderStyle(), i == 2 ? 0 : 1) << i;
    }
    Hover(UI(form).pictureAppIconL(3), QPoint(6, 6));
    EXPECT_EQ(UI(form).labelAppName()->text(), QString());  // an empty slot
    EXPECT_EQ(UI(form).pictureAppIconL(2)->BorderStyle(), 1);
    // Moving onto a control that is not a position puts out the last highlight; no box has to be
    // entered for that.
    Hover(UI(form).labelPage(), QPoint(3, 3));
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(UI(form).pictureAppIconL(i)->BorderStyle(), 1) << i;
    }
}

TEST(MainWindowLauncher, HoverInTheLargeStyleGivesTheButtonTheFocus) {
    MainWindowHarness h;
    frmMain& form = h.load(0, 1);
    // hasFocus() is true only inside the active window, so the window has to be active before a
    // hover can be seen to move the focus.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    Hover(UI(form).pictureAppIcon(4), QPoint(3, 3));
    EXPECT_TRUE(UI(form).cmdLanch(4)->hasFocus());
    EXPECT_EQ(UI(form).pictureAppIcon(4)->BorderStyle(), 0);
    // The focus moving on by the keyboard lights the next icon only.
    UI(form).cmdLanch(5)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(UI(form).pictureAppIcon(5)->BorderStyle(), 0);
    // Position 4 keeps its highlight: a focus change by the keyboard adds one without clearing the
    // others, unlike the hover in the compact style. Two icons are lit from here on.
    EXPECT_EQ(UI(form).pictureAppIcon(4)->BorderStyle(), 0);
    Hover(UI(form).cmdLanch(2), QPoint(3, 3));  // over a button: only the tool buttons reset
    EXPECT_EQ(UI(form).pictureAppIcon(5)->BorderStyle(), 0);
}

TEST(MainWindowPages, TheListAndTheScrollBarSetEachOtherOnce) {
    MainWindowHarness h;
    // Slot 51 is the first position of page 6, (6 - 1) * 10 + 1. The harness files it under
    // USERCOMMAND_2, as (51 + 49) / 50 = 2.
    h.slot(51, QStringLiteral("六頁"), QString());
    frmMain& form = h.load(0, 1);
    int before = form.refreshCount();
    UI(form).comboLanchPage()->setCurrentIndex(5);
    // The list counts from 0 and the scroll bar from 1, so index 5 goes with value 6 and, below,
    // value 9 with index 8.
    EXPECT_EQ(UI(form).VScroll1()->value(), 6);
    EXPECT_EQ(form.LanchPage(), 6);
    // Each control sets the other, whose own change signal then comes in as well. Exactly one more
    // refresh shows that this echo does not redraw the page a second time.
    EXPECT_EQ(form.refreshCount(), before + 1);
    EXPECT_EQ(UI(form).cmdLanch(0)->text(), QStringLiteral("六頁"));

    before = form.refreshCount();
    UI(form).VScroll1()->setValue(9);
    EXPECT_EQ(UI(form).comboLanchPage()->currentIndex(), 8);
    EXPECT_EQ(form.LanchPage(), 9);
    EXPECT_EQ(form.refreshCount(), before + 1);
}

TEST(MainWindowPages, ThePageLabelTurnsOnReleasesInsideOnly) {
    MainWindowHarness h;
    frmMain& form = h.load(1, 1);
    QLabel* label = UI(form).labelPage();
    const QPoint inside(2, 2);
    // One pixel past the label's last one in both directions. This point still turns the page,
    // while one pixel further right, used below, no longer does.
    const QPoint corner(label->width(), label->height());
    QTest::mouseClick(label, Qt::LeftButton, {}, inside);
    EXPECT_EQ(UI(form).VScroll2()->value(), 2);
    EXPECT_EQ(label->text(), QStringLiteral("2"));
    QTest::mouseClick(label, Qt::LeftButton, {}, corner);  // the edge counts as inside
    EXPECT_EQ(form.LanchPage(), 3);
    // The right button turns back where the left one turns on.
    QTest::mouseClick(label, Qt::RightButton, {}, inside);
    EXPECT_EQ(form.LanchPage(), 2);
    QTest::mousePress(label, Qt::LeftButton, {}, inside);
    QTest::mouseRelease(label, Qt::LeftButton, {}, corner + QPoint(1, 0));
    EXPECT_EQ(form.LanchPage(), 2);
    // A point left of the label is outside for the right button as well, so page 2 stays.
    QTest::mouseRelease(label, Qt::RightButton, {}, QPoint(-1, 2));
    EXPECT_EQ(form.LanchPage(), 2);

    // The ends hold: a click on from page 20 does not wrap to page 1, and a click back from page 1
    // does not wrap to page 20.
    UI(form).VScroll2()->setValue(20);
    QTest::mouseClick(label, Qt::LeftButton, {}, inside);
    EXPECT_EQ(form.LanchPage(), 20);
    UI(form).VScroll2()->setValue(1);
    QTest::mouseClick(label, Qt::RightButton, {}, inside);
    EXPECT_EQ(form.LanchPage(), 1);
}

TEST(MainWindowPages, ARefreshInTheStandbyTypeChangesNothing) {
    MainWindowHarness h;
    h.slot(1, QStringLiteral("前"), QStringLiteral("/bin/true"));
    frmMain& form = h.load(0, 1);
    form.ChangeWindowType(kWindowModeStandby, false);
    ASSERT_TRUE(UI(form).pictureAppIcon(0)->hasDrawnPicture());
    // Empties the slot in the store behind the window's back. A refresh that did its work would
    // now show "( none )" and the other tip, so the old caption, tip and picture prove that
    // standby skips it.
    h.slot(1, QString(), QString());
    const int before = form.refreshCount();
    form.RenewalLanchBotton();
    EXPECT_EQ(form.refreshCount(), before);
    EXPECT_EQ(UI(form).cmdLanch(0)->text(), QStringLiteral("前"));
    EXPECT_EQ(UI(form).cmdLanch(0)->toolTip(), kRunTip);
    EXPECT_TRUE(UI(form).pictureAppIcon(0)->hasDrawnPicture());
}

// Four kinds of run target: a file that is there, a path whose file is gone, a bare program name
// and none at all. All but the last give a drawn icon, of the size that belongs to the style.
TEST(MainWindowIcons, FoundMissingBareAndEmpty) {
    MainWindowHarness h;
    const QString existing = h.dir.filePath(QStringLiteral("notes.txt"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    h.slot(1, QStringLiteral("文書"), existing);
    h.slot(2, QStringLiteral("消えた"), h.dir.filePath(QStringLiteral("gone.txt")));
    h.slot(3, QStringLiteral("名前だけ"), QStringLiteral("notesprogram"));
    h.slot(4, QStringLiteral("空き"), QString());
    h.runner.resolvable[QStringLiteral("notesprogram")] = existing;
    for (int style : {0, 1}) {
        SCOPED_TRACE(style);
        // Both styles share one harness, so the lookups of the first round have to go before the
        // second one is compared.
        h.runner.liteQueries.clear();
        frmMain& form = h.load(style, 1);
        auto icon = [&](int i) {
            return style == 0 ? UI(form).pictureAppIcon(i) : UI(form).pictureAppIconL(i);
        };
        const int size = style == 0 ? 24 : 30;
        EXPECT_EQ(icon(0)->drawnIconSize(), size);
        EXPECT_EQ(icon(1)->drawnIconSize(), size);  // the stock error icon
        EXPECT_EQ(icon(2)->drawnIconSize(), size);
        EXPECT_FALSE(icon(3)->hasDrawnPicture());
        // The runner is asked only for what is not found as a file by its path, in slot order:
        // neither the existing file nor the empty target appears here.
        EXPECT_EQ(h.runner.liteQueries,
                  (std::vector<QString>{h.dir.filePath(QStringLiteral("gone.txt")),
                                        QStringLiteral("notesprogram")}));
        // The next page clears what the boxes showed.
        if (style == 0) {
            form.SelectPage(2);
        } else {
            UI(form).VScroll2()->setValue(2);
        }
        // Page 2 holds slots 11 to 20, all empty, so a picture still in the box would be left over
        // from slot 1.
        EXPECT_FALSE(icon(0)->hasDrawnPicture());
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(icon(i)->BorderStyle(), 1);
        }
    }
}

TEST(MainWindowIcons, EachWindowFindsItsIconsAnew) {
    MainWindowHarness h;
    const QString picture = h.dir.filePath(QStringLiteral("own.png"));
    // Writes the picture over under the same path, so that nothing but its content changes. The
    // ASSERT inside ends this lambda only, not the test.
    const auto paint = [&](QColor colour) {
        QImage image(30, 30, QImage::Format_ARGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(picture, "PNG"));
    };
    paint(Qt::green);
    const QString launcher = h.dir.filePath(QStringLiteral("own.desktop"));
    QFile entry(launcher);
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nIcon=" + picture.toUtf8() + "\n");
    entry.close();
    h.fake.desktopEntries.iconNames.insert(launcher, picture);
    h.slot(1, QStringLiteral("自前の絵"), launcher);
    const auto shown = [&](frmMain& form) {
        // The pixel (12, 12) is in the middle of the large style's 24 pixel icon, away from its
        // edges, where scaling could blend the colour.
        return UI(form).pictureAppIcon(0)->drawnPicture().toImage().pixelColor(12, 12);
    };

    // Each load() puts a new window into h.form and destroys the one before, so this reference,
    // like second further down, may be used only until the next load().
    frmMain& first = h.load(0, 1);
    EXPECT_EQ(shown(first), QColor(Qt::green));
    // The picture changes, its launcher does not: the window keeps what it
    // found, page after page.
    paint(Qt::yellow);
    first.SelectPage(2);
    first.SelectPage(1);
    EXPECT_EQ(shown(first), QColor(Qt::green));
    // The window's timer writes the picture it drew to the icon store.
    const QDir store(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                     QStringLiteral("/TovixLanch/icons"));
    // The store is filled later, from the timer, so the test waits for it. The next window shows
    // green at first only because the stored picture is already there.
    ASSERT_TRUE(WaitUntil([&] { return !store.isEmpty(QDir::Files); }));
    // A window made after it has nothing kept: it shows the stored picture
    // without looking the icon up, and once its check after the start has
    // looked it up and drawn it anew, the new picture.
    frmMain& second = h.load(0, 1);
    EXPECT_EQ(shown(second), QColor(Qt::green));
    // The change comes from a check that runs some time after the start, so the colour is polled
    // instead of compared once.
    EXPECT_TRUE(WaitUntil([&] { return shown(second) == QColor(Qt::yellow); }));
    // And so does the next one, straight from the store.
    frmMain& third = h.load(0, 1);
    EXPECT_EQ(shown(third), QColor(Qt::yellow));
}

TEST(MainWindowClosing, SavesThePositionAndTheRecords) {
    MainWindowHarness h;
    frmMain& form = h.load(1, 0);
    form.ChangeWindowType(kWindowModeLauncher, false);
    const int left = form.Left();
    const int top = form.Top();
    // Changed in the records alone. It can reach the settings file only through the save that
    // Unload makes.
    h.records.run.EditorName = QStringLiteral("mousepad");
    QSignalSpy unloaded(&form, &frmMain::unloaded);
    EXPECT_TRUE(form.Unload());
    EXPECT_EQ(unloaded.count(), 1);
    EXPECT_EQ(h.host.otherFormUnloads, 1);
    EXPECT_EQ(h.host.recordingCommandInput.unloadCalls, 1);
    EXPECT_FALSE(form.timerEnabled());
    EXPECT_FALSE(form.hooked());
    EXPECT_EQ(h.get("WINDOW", "MAIN_LEFT"), QString::number(left));
    EXPECT_EQ(h.get("WINDOW", "MAIN_TOP"), QString::number(top));
    EXPECT_EQ(h.get("RUNDATA", "EditorName"), QStringLiteral("mousepad"));
    // Unload may be called again: it reports success, and the signal is not sent a second time.
    EXPECT_TRUE(form.Unload());  // already unloaded: nothing more
    EXPECT_EQ(unloaded.count(), 1);
}

TEST(MainWindowClosing, AFailedCloseKeepsTheProgramReachable) {
    MainWindowHarness h;
    frmMain& form = h.load(1, 1);
    // Hidden first, so that being visible at the end shows that the failed close brings the window
    // back.
    form.hide();
    // The settings file turns into a folder: every write fails.
    ASSERT_TRUE(QFile::remove(h.storePath()));
    // A folder under the settings file's name cannot be replaced by a file, so the save on closing
    // fails.
    ASSERT_TRUE(QDir().mkdir(h.storePath()));
    QSignalSpy unloaded(&form, &frmMain::unloaded);
    EXPECT_FALSE(form.Unload());
    EXPECT_EQ(unloaded.count(), 0);
    ASSERT_EQ(h.messages.messages.size(), 1u);
    EXPECT_EQ(h.messages.messages[0],
              QStringLiteral("Ｗｉｎｄｏｗを閉じているときにエラーが発生しました。"
                             "しばらくしてからやり直してください。"));
    // After a failed close the window must work as before: the message hook and the timer run, and
    // it is shown, so that the user can try again.
    EXPECT_TRUE(form.hooked());
    EXPECT_TRUE(form.timerEnabled());
    EXPECT_TRUE(form.isVisible());

    // Once the store works again, the program can be quit.
    ASSERT_TRUE(QDir().rmdir(h.storePath()));
    EXPECT_TRUE(form.Unload());
    EXPECT_EQ(unloaded.count(), 1);
}

TEST(MainWindowClosing, QuitAsksFirst) {
    MainWindowHarness h;
    h.set("VIEWMODE", "MainTopMost", QStringLiteral("1"));
    frmMain& form = h.load();
    form.menuEnd_Click();
    ASSERT_EQ(h.messages.questions.size(), 1u);
    EXPECT_EQ(h.messages.questions[0], QStringLiteral("終了してよろしいですか？"));
    EXPECT_FALSE(form.isUnloaded());
    // Although MainTopMost is 1, the window no longer stays on top once the question has been put,
    // and the answer no does not change that.
    EXPECT_FALSE(form.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    h.messages.answerYes = true;
    // The second try goes through the menu's action, which shows that the action leads to the same
    // handler as the direct call above.
    UI(form).action("menuEnd")->trigger();
    EXPECT_TRUE(form.isUnloaded());
}

TEST(MainWindowMessages, MovesArePulledBackAndDisplayChangesKeepTheEdgeDistance) {
    MainWindowHarness h;
    frmMain& form = h.load(1, 0);
    ASSERT_TRUE(form.hooked());
    QScreen* screen = QGuiApplication::primaryScreen();
    const QSize old = screen->geometry().size();

    form.move(-40, old.height() - 5);  // dropped partly off the screen
    // The test sends the message itself after each move, as the hooked procedure is where the
    // window's place is corrected.
    WindowProcedures::SendMessage(&form, WindowMessage::WM_MOVE, 0, 0);
    // Both directions are corrected in one go: x from -40 up to 0, y up until the window's lower
    // edge meets the screen's.
    EXPECT_EQ(form.pos(), QPoint(0, old.height() - form.height()));

    // A wider display: a window in the right quarter keeps its distance to
    // the right edge; its own moves meanwhile do not pull it back onto the
    // old, narrower screen.
    const int x = old.width() * 9 / 10;
    form.move(x, 10);
    WindowProcedures::SendMessage(&form, WindowMessage::WM_MOVE, 0, 0);
    // Read back and not assumed to be x: with a tenth of the screen left to its right, a wider
    // window has already been pulled in.
    const int settledX = form.pos().x();
    // Sending the signal by hand reports a screen 200 pixels wider while QScreen itself keeps the
    // old size. That is what makes a pull back onto the old screen possible here.
    Q_EMIT screen->geometryChanged(QRect(QPoint(0, 0), old + QSize(200, 0)));
    EXPECT_EQ(form.pos().x(), settledX + 200);
    Q_EMIT screen->geometryChanged(QRect(QPoint(0, 0), old));
    EXPECT_EQ(form.pos().x(), old.width() - form.width());
}

TEST(MainWindowLayout, OnlyATypeSwitchTakesTheTopmostStateAway) {
    MainWindowHarness h;
    frmMain& form = h.load(1, 0);
    auto topMost = [&] { return form.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint); };
    ASSERT_FALSE(topMost());
    // The record is changed in memory and takes effect at the next SetFormsTopMost or type switch,
    // so each step below is a change followed by a call.
    h.records.view.MainTopMost = 1;
    form.SetFormsTopMost();
    EXPECT_TRUE(topMost());
    h.records.view.MainTopMost = 0;
    form.SetFormsTopMost();
    EXPECT_TRUE(topMost());  // brought to the top, the topmost state kept
    form.ChangeWindowType(kWindowModeLauncher, false);
    EXPECT_FALSE(topMost());
}

TEST(MainWindowMessages, TheEndOfAMoveLoopPlacesTheWindowToo) {
    MainWindowHarness h;
    h.set("VIEWMODE", "DoNotMove", QStringLiteral("1"));
    // A panel at the bottom of the offscreen screen: corner snapping needs a
    // taskbar, as on the desktop the program was written for.
    const QSize screen = QGuiApplication::primaryScreen()->size();
    h.fake.desktop.screen = {screen.width(), screen.height()};
    h.fake.desktop.addTaskBar(77,
                              {-2, screen.height() - 30, screen.width() + 2, screen.height() + 2});
    frmMain& form = h.load(1, 0);
    ASSERT_EQ(form.hWndTaskBar(), 77u);
    form.move(screen.width() - 300, screen.height() - 200);
    WindowProcedures::SendMessage(&form, WindowMessage::WM_EXITSIZEMOVE, 0, 0);
    // The window stood nearest the lower right corner, so it snaps there, with its lower edge on
    // the panel's upper edge, 30 pixels above the screen's bottom.
    EXPECT_EQ(form.pos(),
              QPoint(screen.width() - form.width(), screen.height() - 30 - form.height()));
    form.move(40, 50);
    form.hide();
    WindowProcedures::SendMessage(&form, WindowMessage::WM_EXITSIZEMOVE, 0, 0);
    // From (40, 50) the nearest corner is the upper left one, which has no panel to keep clear of.
    EXPECT_EQ(form.pos(), QPoint(0, 0));
    EXPECT_TRUE(form.isVisible());  // placing the window also shows it
}

TEST(MainWindowMessages, AMoveAfterAMonitorWentUnheardFollowsTheMonitors) {
    MainWindowHarness h;
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // M1 is the offscreen screen, M2 stands beside it; no panels.
    const WinRect m1Rect{0, 0, screen.width(), screen.height()};
    const WinRect m2Rect{screen.width(), 0, screen.width() + 1024, 768};
    const auto monitor = [](const char* name, WinRect rect, bool primary) {
        Monitor m;
        m.identity.output = QString::fromLatin1(name);
        m.rect = rect;
        // With no panels the work area is the whole monitor, so positions can be worked out from
        // the monitor's corner alone.
        m.workArea = rect;
        m.primary = primary;
        return m;
    };
    const Monitor m1 = monitor("M1", m1Rect, true);
    const Monitor m2 = monitor("M2", m2Rect, false);
    h.fake.monitors.list = {m1, m2};
    frmMain& form = h.load(1, 0);
    ASSERT_TRUE(form.hooked());
    // Placed on M2 by its rules.
    const QPoint onM2(screen.width() + 200, 300);
    form.move(onM2);
    WindowProcedures::SendMessage(&form, WindowMessage::WM_MOVE, 0, 0);
    // The window has to be settled on M2 before M2 goes: its distance from M2's corner, 200 across
    // and 300 down, is what is carried over to M1.
    ASSERT_EQ(form.pos(), onM2);
    // M2 goes, and the window manager pushes the window onto M1 before the
    // program is told: the move's own check of the monitors finds M2 gone,
    // and the window comes onto M1 as far from its corner as it stood from
    // M2's, not where it was pushed.
    h.fake.monitors.list = {m1};
    // The list has changed but nobody is told, so the next move has to find it out for itself.
    h.fake.monitors.changedUnheard = true;
    form.move(0, 300);
    WindowProcedures::SendMessage(&form, WindowMessage::WM_MOVE, 0, 0);
    // M2's corner was (width, 0) and the window stood at (width + 200, 300); the same distance
    // from M1's corner (0, 0) gives (200, 300). The pushed place, (0, 300), would mean the check
    // came too late.
    EXPECT_EQ(form.pos(), QPoint(200, 300));
    // A later word of the same change moves nothing.
    h.fake.monitors.change();
    EXPECT_EQ(form.pos(), QPoint(200, 300));
}

TEST(MainWindowMessages, AnotherWindowOnAMonitorThatWentIsPulledOntoTheNearest) {
    MainWindowHarness h;
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const WinRect m1Rect{0, 0, screen.width(), screen.height()};
    const WinRect m2Rect{screen.width(), 0, screen.width() + 1024, 768};
    Monitor m1;
    m1.identity.output = QStringLiteral("M1");
    m1.rect = m1.workArea = m1Rect;
    m1.primary = true;
    Monitor m2;
    m2.identity.output = QStringLiteral("M2");
    m2.rect = m2.workArea = m2Rect;
    h.fake.monitors.list = {m1, m2};
    frmMain& form = h.load(1, 0);
    // Dialogs on M2, across the two, and on M1, all shown.
    const auto dialog = [](QPoint at) {
        // Top-level windows without a parent, so they are not tied to the main window and would
        // not move along with it.
        auto window = std::make_unique<QWidget>(nullptr, Qt::Dialog);
        window->resize(300, 200);
        window->move(at);
        window->show();
        return window;
    };
    const auto onM2 = dialog({screen.width() + 600, 100});
    // Starts 100 pixels before M1's right edge and is 300 wide, so about a third of it is on M1
    // and the rest on M2.
    const auto across = dialog({screen.width() - 100, 50});
    const auto onM1 = dialog({100, 100});
    // M2 goes: the dialogs that stood on it come wholly onto M1, against
    // M1's right edge; the one on M1 stays.
    h.fake.monitors.list = {m1};
    // Here the change is announced, unlike in the test before: replacing the list alone tells
    // nobody.
    h.fake.monitors.change();
    // The dialogs have the same size, so one x serves for both that are pulled in. Their heights
    // on the screen, 100 and 50, stay as they were.
    const int right = screen.width() - onM2->frameGeometry().width();
    EXPECT_EQ(onM2->frameGeometry().topLeft(), QPoint(right, 100));
    EXPECT_EQ(across->frameGeometry().topLeft(), QPoint(right, 50));
    EXPECT_EQ(onM1->frameGeometry().topLeft(), QPoint(100, 100));
    EXPECT_TRUE(form.isVisible());
}

TEST(MainWindowMessages, HeightOnlyDisplayChangeLeavesTheWindow) {
    MainWindowHarness h;
    frmMain& form = h.load(1, 0);
    form.move(100, 100);
    // The message carries the new width in the low half of its last argument and the height in the
    // high half. The width is the present one, and the height of 50 would leave the window at y =
    // 100 below the screen, yet it is not moved.
    WindowProcedures::SendMessage(&form, WindowMessage::WM_DISPLAYCHANGE, 24,
                                  MakeLParam(QGuiApplication::primaryScreen()->size().width(), 50));
    EXPECT_EQ(form.pos(), QPoint(100, 100));
}

}  // namespace
}  // namespace tovix
