// The settings dialog's pages while it is open: the controls that depend on
// others, the depth box, the sliders' labels, the corner rule and the
// hot-key page's load and click rules.
#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QTabWidget>

#include "SettingDialogFixture.h"
#include "windows/settingsdialog/pages/HotKeyPage.h"

namespace tovix {
namespace {

// Starts with the option off, so the first click is the tick that enables and the second the
// untick that disables. The name field and the search button have to change together both times.
TEST_F(SettingDialog, TheEditorBoxFollowsItsCheckBox) {
    records.run.UseEditor = 0;
    loadAndShow();
    click(button("checkUseEditor"));
    EXPECT_TRUE(line("textEditorName")->isEnabled());
    EXPECT_TRUE(button("cmdEditorSearch")->isEnabled());
    click(button("checkUseEditor"));
    EXPECT_FALSE(line("textEditorName")->isEnabled());
    EXPECT_FALSE(button("cmdEditorSearch")->isEnabled());
}

TEST_F(SettingDialog, UntickingTheSubfolderSearchStoresDepthOne) {
    records.search.SearchSubFolder = 1;
    records.search.SearchRank = 5;
    loadAndShow();
    QLineEdit* depth = line("textSearchSubFolderRank");
    click(button("checkSearchSubFolder"));
    // Unticking puts 0 into the box at once and locks it, though the record loaded a depth of 5.
    EXPECT_EQ(depth->text(), QStringLiteral("0"));
    EXPECT_FALSE(depth->isEnabled());
    form->cmdOK_Click();
    EXPECT_EQ(records.search.SearchSubFolder, 0);
    // The flag alone says that subfolders are off. The 0 on screen is not what OK stores: the
    // depth goes back as 1, and the earlier 5 is lost.
    EXPECT_EQ(records.search.SearchRank, 1);
}

TEST_F(SettingDialog, TheDepthBoxTakesDigitsOnly) {
    records.search.SearchSubFolder = 1;
    records.search.SearchRank = 0;
    loadAndShow();
    QLineEdit* depth = line("textSearchSubFolderRank");
    // The box's page has to be in front before setFocus, because a widget that is not visible gets
    // the focus only once it is shown.
    showPageOf(depth);
    depth->setFocus();
    // With the loaded text selected, the typed digits replace it. Otherwise they would be joined
    // to the depth already there.
    depth->selectAll();
    QTest::keyClicks(depth, QStringLiteral("a1 -b.7x"));
    // Of the eight characters typed only 1 and 7 get in. The blank, the minus sign and the point
    // are refused too, so neither a negative depth nor a fraction can be entered.
    EXPECT_EQ(depth->text(), QStringLiteral("17"));
    QTest::keyClick(depth, Qt::Key_Backspace);
    EXPECT_EQ(depth->text(), QStringLiteral("1"));
    // An emptied box keeps the depth as it was.
    QTest::keyClick(depth, Qt::Key_Backspace);
    EXPECT_TRUE(depth->text().isEmpty());
    // Changed after loading, when the depth was 0. A 6 that survives OK shows that an empty box
    // leaves the record alone, and that neither a 0 nor the value read at load is written over it.
    records.search.SearchRank = 6;
    form->cmdOK_Click();
    EXPECT_EQ(records.search.SearchRank, 6);
}

TEST_F(SettingDialog, TheSlidersFollowTheirWarningsAndShowTheirValues) {
    loadAndShow();
    auto* system = control<QSlider>(QStringLiteral("sliderSystemMemory"));
    auto* free = control<QSlider>(QStringLiteral("sliderWarnFreeMemory"));
    // With both warnings left at their defaults the two sliders load disabled. The clicks that
    // follow show that each box governs its own slider and not the other one.
    EXPECT_FALSE(system->isEnabled());
    EXPECT_FALSE(free->isEnabled());
    click(button("checkWarnSystemMemory"));
    EXPECT_TRUE(system->isEnabled());
    EXPECT_FALSE(free->isEnabled());
    click(button("checkWarnFreeMemory"));
    EXPECT_TRUE(free->isEnabled());

    // Keys move the sliders as the user does.
    system->setFocus();
    // A known start makes the result exact: one page step goes from 0 to 10, and position 10 is
    // labelled 50 ％. The other slider goes from 20 to 21, labelled 10.5, which is half its
    // position.
    system->setValue(0);
    QTest::keyClick(system, Qt::Key_PageUp);
    EXPECT_EQ(system->value(), 10);
    EXPECT_EQ(control<QLabel>(QStringLiteral("labelSysMemory"))->text(), QStringLiteral("50 ％"));
    free->setFocus();
    free->setValue(20);
    QTest::keyClick(free, Qt::Key_Right);
    EXPECT_EQ(control<QLabel>(QStringLiteral("labelFreeMemory"))->text(),
              QStringLiteral("10.5 Ｍｂ"));
    click(button("checkWarnSystemMemory"));
    EXPECT_FALSE(system->isEnabled());
    form->cmdOK_Click();
    EXPECT_EQ(records.resourceWarn.WarnSystemResource, 0);
    // Switching the warning off disables its slider but does not discard the value: OK stores 50
    // next to a flag of 0.
    EXPECT_EQ(records.resourceWarn.WarnValueSystemResource, 50);
    EXPECT_EQ(records.resourceWarn.WarnFreeMemory, 1);
    // The record takes the labelled value, not the slider position 21. 10.5 has an exact float
    // form, so comparing for equality is sound here.
    EXPECT_EQ(records.resourceWarn.WarnValueFreeMemory, 10.5f);
}

TEST_F(SettingDialog, TheCornerRuleEnablesTheCornersAndKeepsTheirTicks) {
    // One corner is stored for each window. The eight boxes hold both sets in a row: main window
    // corner 0 is box 0, command window corner 3 is box 4 + 3 = 7.
    records.view.MouseViewPos[0] = 1;
    records.view.CommandMouseViewPos[3] = 1;
    loadAndShow();
    for (int i = 0; i < 8; ++i) {
        // Both recall boxes are off, so all eight corners are disabled, including the two that are
        // ticked.
        EXPECT_FALSE(button("checkViewWindow", i)->isEnabled()) << i;
    }
    click(button("checkMouseViewMode", 1));
    for (int i = 0; i < 8; ++i) {
        // Recall box 1 belongs to the command window, so it enables boxes 4 to 7 and leaves 0 to 3
        // disabled.
        EXPECT_EQ(button("checkViewWindow", i)->isEnabled(), i >= 4) << i;
    }
    // Main window on, command window off: the enabled half changes sides.
    click(button("checkMouseViewMode", 0));
    click(button("checkMouseViewMode", 1));
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(button("checkViewWindow", i)->isEnabled(), i < 4) << i;
    }
    EXPECT_TRUE(ticked("checkViewWindow", 0));
    // Box 7 is disabled by now, yet its tick has to survive, since the corner is stored even while
    // its recall is off.
    EXPECT_TRUE(ticked("checkViewWindow", 7));
    form->cmdOK_Click();
    // The main window's recall counts with its corner; the command window's
    // box is off whatever its corners hold.
    EXPECT_EQ(records.view.MouseView, 1);
    EXPECT_EQ(records.view.CommandMouseView, 0);
    EXPECT_EQ(records.view.CommandMouseViewPos[3], 1);
}

TEST_F(SettingDialog, ARecallBoxWithoutACornerStoresNoRecall) {
    loadAndShow();
    click(button("checkMouseViewMode", 0));
    click(button("checkMouseViewMode", 1));
    click(button("checkViewWindow", 6));
    form->cmdOK_Click();
    // The main window's recall box is ticked, but none of corners 0 to 3 is, so it is stored as
    // off. Box 6 is the command window's corner 6 - 4 = 2, which is enough to keep that recall on.
    EXPECT_EQ(records.view.MouseView, 0);
    EXPECT_EQ(records.view.CommandMouseView, 1);
    EXPECT_EQ(records.view.CommandMouseViewPos[2], 1);
}

TEST_F(SettingDialog, AnOptionGroupWithoutAStoredOptionKeepsItsValue) {
    // Values that match no option: 3 is neither of the two start modes, and -1 none of the five
    // positions checked below.
    records.start.StartMode = 3;
    records.start.StartPos = -1;
    records.view.CommandStartPos = 9;
    loadAndShow();
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(ticked("optionStartMode", i));
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(ticked("optionStartPos", i));
    }
    form->cmdOK_Click();
    // With no button of a group selected, OK must leave the record as it is, not store an index
    // for "none".
    EXPECT_EQ(records.start.StartMode, 3);
    EXPECT_EQ(records.start.StartPos, -1);
    EXPECT_EQ(records.view.CommandStartPos, 9);
}

TEST_F(SettingDialog, TheHotKeyListsSelectTheStoredKeys) {
    // One stored code and box state, the entry it has to select, and the code OK writes back. The
    // two codes differ where loading falls back to A or selects nothing.
    struct Case {
        const char* name;
        std::int16_t code;
        bool on;
        QString shown;  // empty: no selection
        std::int16_t storedBack;
    };
    const Case cases[] = {
        {"nothing stored, off", 0, false, QStringLiteral("A"), 65},
        {"nothing stored, on", 0, true, QStringLiteral("A"), 65},
        {"65, off", 65, false, QStringLiteral("A"), 65},
        {"53, on", 53, true, QStringLiteral("5"), 53},
        {"101, off", 101, false, QStringLiteral("5 (num)"), 101},
        {"37, on", 37, true, QStringLiteral("←"), 37},
        {"38, off", 38, false, QStringLiteral("↑"), 38},
        {"39, on", 39, true, QStringLiteral("→"), 39},
        {"40, off", 40, false, QStringLiteral("↓"), 40},
        {"112 is in no entry, off: no selection", 112, false, QString(), 0},
        {"112 is in no entry, on: A", 112, true, QStringLiteral("A"), 65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh records for each case, because OK has written the previous case's key and flag
        // into them.
        records = SettingsRecords{};
        records.hotKey.USE_HOTKEY_VIEWMODE = c.on ? 1 : 0;
        records.hotKey.HOTKEY_VIEWMODE = c.code;
        loadAndShow();
        QComboBox* keys = list("comboHotKeyCode", 0);
        EXPECT_EQ(keys->currentIndex() >= 0 ? keys->currentText() : QString(), c.shown);
        // A box loaded unticked does not run the click rule: its list stays
        // enabled until the box is clicked.
        EXPECT_TRUE(keys->isEnabled());
        form->cmdOK_Click();
        EXPECT_EQ(records.hotKey.HOTKEY_VIEWMODE, c.storedBack);
        EXPECT_EQ(records.hotKey.USE_HOTKEY_VIEWMODE, c.on ? 1 : 0);
    }
    // Nothing stored: A, B and C, stored back as 65, 66 and 67.
    records = SettingsRecords{};
    loadAndShow();
    EXPECT_EQ(list("comboHotKeyCode", 0)->currentText(), QStringLiteral("A"));
    EXPECT_EQ(list("comboHotKeyCode", 1)->currentText(), QStringLiteral("B"));
    EXPECT_EQ(list("comboHotKeyCode", 2)->currentText(), QStringLiteral("C"));
}

// A hot key the input method switches itself with (here fcitx5's trigger
// key, as its configuration names it) is refused at OK with a message that
// names the conflict: nothing is applied, the dialog stays on the hot-key
// page with that key's list in focus. Another key then goes through.
TEST_F(SettingDialog, AHotKeyTheInputMethodSwitchesWithIsRefusedAtOk) {
    // Makes the fake report a conflict for code 75, the K entry. The first text is the key as the
    // input method writes it, the second where it was found, and the message has to quote both.
    inputMethodKeys.conflicts.insert(
        75, {QStringLiteral("Control+Alt+k"),
             QStringLiteral("TriggerKeys in /home/u/.config/fcitx5/config")});
    records.hotKey.USE_HOTKEY_COMMANDVIEW = 1;
    // The stored key, C, is free of conflict, so the refusal can come only from the key chosen in
    // the dialog. That it is still 67 afterwards proves nothing was applied.
    records.hotKey.HOTKEY_COMMANDVIEW = 67;
    loadAndShow();
    QComboBox* keys = list("comboHotKeyCode", 2);
    keys->setCurrentIndex(keys->findText(QStringLiteral("K")));
    form->SSTabSETUP->setCurrentIndex(0);
    form->cmdOK_Click();
    // Must stop the test on failure, since the next lines index the first message.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("コマンド入力Window切り替えのホットキー CTRL+ALT+K は、入力メソッド"
                             "の切り替えキー Control+Alt+k（TriggerKeys in "
                             "/home/u/.config/fcitx5/config）と同じです。\r\n別のキーを選んでく"
                             "ださい。"));
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Exclamation);
    EXPECT_FALSE(form->isUnloaded());
    EXPECT_EQ(records.hotKey.HOTKEY_COMMANDVIEW, 67);
    EXPECT_EQ(form->SSTabSETUP->currentIndex(), form->SSTabSETUP->indexOf(form->hotKeyPage));
    EXPECT_EQ(main.settingsRenewals, 0);
    // Focus may arrive only through the event loop, hence the wait in place of a direct check.
    EXPECT_TRUE(WaitUntil([&] { return keys->hasFocus(); }));

    keys->setCurrentIndex(keys->findText(QStringLiteral("L")));
    form->cmdOK_Click();
    // The count stays at 1: the second OK raises no new message, unloads the dialog and stores 76
    // for L.
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(form->isUnloaded());
    EXPECT_EQ(records.hotKey.HOTKEY_COMMANDVIEW, 76);
}

TEST_F(SettingDialog, TheHotKeyClickRule) {
    records.hotKey.HOTKEY_VIEWSTYLE = 112;  // no entry: no selection
    records.hotKey.USE_HOTKEY_COMMANDVIEW = 1;
    records.hotKey.HOTKEY_COMMANDVIEW = 77;
    loadAndShow();
    QComboBox* keys = list("comboHotKeyCode", 1);
    ASSERT_EQ(keys->currentIndex(), -1);
    // Ticking selects A; unticking disables the list and keeps its key.
    click(button("checkUseHotKey", 1));
    EXPECT_EQ(keys->currentText(), QStringLiteral("A"));
    EXPECT_TRUE(keys->isEnabled());
    // Index 25 is Z, with A at 0. OK stores its code, 65 + 25 = 90, although the box is unticked
    // by then.
    keys->setCurrentIndex(25);
    click(button("checkUseHotKey", 1));
    EXPECT_FALSE(keys->isEnabled());
    EXPECT_EQ(keys->currentText(), QStringLiteral("Z"));
    // A ticked box's list is enabled at load; unticked it keeps its key.
    EXPECT_TRUE(list("comboHotKeyCode", 2)->isEnabled());
    click(button("checkUseHotKey", 2));
    EXPECT_FALSE(list("comboHotKeyCode", 2)->isEnabled());
    form->cmdOK_Click();
    EXPECT_EQ(records.hotKey.USE_HOTKEY_VIEWSTYLE, 0);
    EXPECT_EQ(records.hotKey.HOTKEY_VIEWSTYLE, 90);
    EXPECT_EQ(records.hotKey.USE_HOTKEY_COMMANDVIEW, 0);
    EXPECT_EQ(records.hotKey.HOTKEY_COMMANDVIEW, 77);
    // Re-registered by the main window as the dialog closes.
    EXPECT_EQ(main.settingsRenewals, 1);
}

TEST_F(SettingDialog, TheWarningFlagRoundTrips) {
    // The explicit type gives the list the record's 16-bit type. Both values go through a full
    // load and OK, so neither can pass merely by being the default.
    for (const std::int16_t flag : {std::int16_t(0), std::int16_t(1)}) {
        SCOPED_TRACE(flag);
        records.hotKey.HOTKEY_ERRORWARNING = flag;
        loadAndShow();
        EXPECT_EQ(ticked("checkHotKeyWarning"), flag == 1);
        form->cmdOK_Click();
        EXPECT_EQ(records.hotKey.HOTKEY_ERRORWARNING, flag);
    }
}

}  // namespace
}  // namespace tovix
