// The settings dialog's command editor (page 4) over a real store: the
// deferred load, the list and the two rows, paging, the focus between list
// and title boxes, the check of OK and the write-back.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMetaObject>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>

#include "SettingDialogFixture.h"

namespace tovix {
namespace {

struct CommandEditor : SettingDialog {
    CommandEditorPage& page() { return *form->editorPage; }
    QComboBox* entries() { return page().comboAppNameList; }
    QScrollBar* scroll() { return page().VScroll1; }
    QString number(int row) { return page().labelAppNumber[std::size_t(row)]->text(); }
    QLineEdit* title(int row) { return line("textAppName", row); }
    QLineEdit* word(int row) { return line("textCommand", row); }
    QLineEdit* target(int row) { return line("textRunApp", row); }
    // Shows the page and types over a box's text as the user does (the
    // input method's way for Japanese text).
    void type(QLineEdit* box, const QString& text) {
        showPageOf(box);
        box->setFocus();
        box->selectAll();
        box->del();
        box->insert(text);
    }
    void clickInto(QLineEdit* box) {
        showPageOf(box);
        QTest::mouseClick(box, Qt::LeftButton);
    }
};

TEST_F(CommandEditor, TheTableLoadsAfterTheShowWithANoteInTheCaption) {
    slot(1, QStringLiteral("Edit"), QStringLiteral("ED"), QStringLiteral("/usr/bin/ed"));
    slot(2, QStringLiteral("Term"), QStringLiteral("xt"), QStringLiteral("/usr/bin/xterm -e top"));
    // A word and a target without a title are not read.
    set("USERCOMMAND_1", "CMD_4", QStringLiteral("LOST"));
    set("USERCOMMAND_1", "RUN_4", QStringLiteral("/bin/lost"));
    slot(200, QStringLiteral("Last"), QStringLiteral("L"), QStringLiteral("/bin/l"));
    frmSetting& f = load();
    EXPECT_EQ(entries()->count(), 0);
    EXPECT_FALSE(page().isLoaded());

    // The caption while the table loads, seen by what runs while it is
    // painted.
    QString captionWhileLoading;
    QMetaObject::invokeMethod(
        &f, [&] { captionWhileLoading = f.windowTitle(); }, Qt::QueuedConnection);
    f.Timer1_Timer();
    EXPECT_EQ(captionWhileLoading, QStringLiteral("環境設定 [登録アプリケーション読み込み中]"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("環境設定"));
    EXPECT_FALSE(f.Timer1.isActive());

    ASSERT_EQ(entries()->count(), 200);
    EXPECT_EQ(entries()->itemText(0), QStringLiteral("No.1  Edit"));
    EXPECT_EQ(entries()->itemText(1), QStringLiteral("No.2  Term"));
    EXPECT_EQ(entries()->itemText(3), QStringLiteral("No.4  ( none )"));
    EXPECT_EQ(entries()->itemText(199), QStringLiteral("No.200  Last"));
    EXPECT_EQ(entries()->currentIndex(), 0);
    EXPECT_FALSE(entries()->isEditable());
    EXPECT_EQ(scroll()->value(), 1);
    EXPECT_EQ(number(0), QStringLiteral("No.1"));
    EXPECT_EQ(number(1), QStringLiteral("No.2"));
    EXPECT_EQ(title(0)->text(), QStringLiteral("Edit"));
    EXPECT_EQ(word(0)->text(), QStringLiteral("ED"));
    EXPECT_EQ(target(1)->text(), QStringLiteral("/usr/bin/xterm -e top"));
    // The word as stored, not upper-cased for the show.
    EXPECT_EQ(word(1)->text(), QStringLiteral("xt"));
    EXPECT_EQ(page().workingCopy()[3], UserCommand{});
    // Page 1 stays in front; the table is read once.
    EXPECT_EQ(f.SSTabSETUP->currentIndex(), 1);
    set("USERCOMMAND_1", "NAME_1", QStringLiteral("Changed"));
    f.Timer1_Timer();
    EXPECT_EQ(entries()->itemText(0), QStringLiteral("No.1  Edit"));
}

TEST_F(CommandEditor, TheTimerLoadsTheTableOnceTheDialogShows) {
    frmSetting& f = load();
    f.show();
    EXPECT_TRUE(WaitUntil([&] { return page().isLoaded(); }));
    EXPECT_EQ(entries()->count(), 200);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("環境設定"));
}

TEST_F(CommandEditor, TheScrollBarPagesTwoSlotsAtATime) {
    slot(199, QStringLiteral("Nine"), QStringLiteral("N"), QStringLiteral("/bin/n"));
    loadAndShow();
    EXPECT_EQ(scroll()->minimum(), 1);
    EXPECT_EQ(scroll()->maximum(), 100);
    EXPECT_EQ(scroll()->singleStep(), 1);
    EXPECT_EQ(scroll()->pageStep(), 1);
    scroll()->setValue(100);
    EXPECT_EQ(number(0), QStringLiteral("No.199"));
    EXPECT_EQ(number(1), QStringLiteral("No.200"));
    EXPECT_EQ(title(0)->text(), QStringLiteral("Nine"));
    EXPECT_TRUE(title(1)->text().isEmpty());
    scroll()->setValue(101);
    EXPECT_EQ(scroll()->value(), 100);
    scroll()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(number(0), QStringLiteral("No.197"));
}

TEST_F(CommandEditor, ListEntrySevenShowsSlotEightInTheLowerRow) {
    loadAndShow();
    form->SSTabSETUP->setCurrentIndex(4);
    entries()->setFocus();
    entries()->setCurrentIndex(6);
    QTest::keyClick(entries(), Qt::Key_Down);  // the user picks entry 7
    EXPECT_EQ(scroll()->value(), 4);
    EXPECT_EQ(number(0), QStringLiteral("No.7"));
    EXPECT_EQ(number(1), QStringLiteral("No.8"));
    EXPECT_TRUE(title(1)->hasFocus());
    EXPECT_EQ(entries()->currentIndex(), 7);
    // The list follows the title box the user goes to next.
    clickInto(title(0));
    EXPECT_EQ(entries()->currentIndex(), 6);
    EXPECT_TRUE(title(0)->hasFocus());
}

TEST_F(CommandEditor, TheLoadsOwnSelectionLeavesNoFocusBehind) {
    // The load selects slot 1 while page 1 is in front: nothing takes the
    // focus then, so the user's first click into a title box moves the
    // list to it.
    loadAndShow();
    form->SSTabSETUP->setCurrentIndex(4);
    clickInto(title(1));
    EXPECT_EQ(entries()->currentIndex(), 1);
}

TEST_F(CommandEditor, TypingGoesIntoTheWorkingCopyAndTheListOnLeaving) {
    loadAndShow();
    scroll()->setValue(3);
    type(title(1), QStringLiteral("メモ"));
    type(word(1), QStringLiteral("memo"));
    type(target(1), QStringLiteral("/usr/bin/mousepad"));
    EXPECT_EQ(page().workingCopy()[5], (UserCommand{QStringLiteral("メモ"), QStringLiteral("memo"),
                                                    QStringLiteral("/usr/bin/mousepad")}));
    EXPECT_EQ(entries()->itemText(5), QStringLiteral("No.6  メモ"));
    // Paged away and back, the rows show the copy; the word as typed.
    scroll()->setValue(50);
    scroll()->setValue(3);
    EXPECT_EQ(word(1)->text(), QStringLiteral("memo"));
    form->cmdOK_Click();
    EXPECT_EQ(stored(6), (UserCommand{QStringLiteral("メモ"), QStringLiteral("MEMO"),
                                      QStringLiteral("/usr/bin/mousepad")}));
}

TEST_F(CommandEditor, TheCheckStopsAtTheFirstFaultySlotAndShowsIt) {
    struct Case {
        const char* name;
        UserCommand slot5;
        QString message;
        MessageIcon icon;
    };
    const Case cases[] = {
        {"no run target", UserCommand{QStringLiteral("Five"), QStringLiteral("F"), QString()},
         QStringLiteral("User Command 5 にアプリケーションが割り当てられていません。"),
         MessageIcon::Exclamation},
        {"no word", UserCommand{QStringLiteral("Five"), QString(), QStringLiteral("/bin/f")},
         QStringLiteral("User Command 5 のコマンドが設定されていません。"),
         MessageIcon::Exclamation},
        {"a blank in the word",
         UserCommand{QStringLiteral("Five"), QStringLiteral("f ive"), QStringLiteral("/bin/f")},
         QStringLiteral("User Command 5 のコマンド文字列が不正です。\r\n"
                        "コマンド名には \\ / ? * . ; < > | および半角スペースは使えません。"),
         MessageIcon::None},
        {"the title ( none )",
         UserCommand{QStringLiteral("( none )"), QStringLiteral("F"), QStringLiteral("/bin/f")},
         QStringLiteral("アプリケーション名に ( none ) は使えません。"), MessageIcon::Exclamation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        main.settingsRenewals = 0;
        records = SettingsRecords{};
        slot(1, QStringLiteral("One"), QStringLiteral("ONE"), QStringLiteral("/bin/one"));
        loadAndShow();
        // Slot 5 as the user types it; a later faulty slot too.
        scroll()->setValue(3);
        type(title(0), c.slot5.Title);
        type(word(0), c.slot5.CommandWord);
        type(target(0), c.slot5.RunTarget);
        scroll()->setValue(10);
        type(title(0), QStringLiteral("Nineteen"));
        // Back on page 1, something else changed.
        button("checkStartHide")->setChecked(true);
        form->SSTabSETUP->setCurrentIndex(1);
        form->cmdOK_Click();

        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, c.message);
        EXPECT_EQ(messages.shown[0].icon, c.icon);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("トヴィクスランチ"));
        EXPECT_EQ(form->SSTabSETUP->currentIndex(), 4);
        EXPECT_EQ(entries()->currentIndex(), 4);
        EXPECT_EQ(scroll()->value(), 3);
        EXPECT_TRUE(title(0)->hasFocus());
        // Nothing applied, nothing written, still open.
        EXPECT_FALSE(form->isUnloaded());
        EXPECT_EQ(records.start.StartHide, 0);
        EXPECT_EQ(main.settingsRenewals, 0);
        EXPECT_EQ(stored(5).Title, QStringLiteral("<missing>"));
        EXPECT_EQ(stored(1).Title, QStringLiteral("One"));
    }
}

TEST_F(CommandEditor, TheWriteBackStoresEverySlotWithATitle) {
    slot(1, QStringLiteral("Edit"), QStringLiteral("ED"), QStringLiteral("/usr/bin/ed"));
    slot(3, QStringLiteral("Gone"), QStringLiteral("GONE"), QStringLiteral("/bin/gone"));
    slot(5, QStringLiteral("Kept"), QStringLiteral("KEPT"), QStringLiteral("/bin/kept"));
    loadAndShow();
    // Slot 3 emptied of all three texts: cleared, as the registration dialog
    // clears a slot, and no longer listed.
    scroll()->setValue(2);
    type(title(0), QString());
    type(word(0), QString());
    type(target(0), QString());
    EXPECT_EQ(entries()->itemText(2), QStringLiteral("No.3  ( none )"));
    // Slot 4: a word and a target without a title pass the check and are
    // not stored.
    type(word(1), QStringLiteral("w"));
    type(target(1), QStringLiteral("/bin/w"));
    // Slot 5 lost only its title: left as stored.
    scroll()->setValue(3);
    type(title(0), QString());
    const std::uint64_t replacements = store.replacementCount();
    form->cmdOK_Click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(form->isUnloaded());

    EXPECT_EQ(stored(1), (UserCommand{QStringLiteral("Edit"), QStringLiteral("ED"),
                                      QStringLiteral("/usr/bin/ed")}));
    EXPECT_EQ(stored(3), UserCommand{});
    EXPECT_EQ(stored(4).CommandWord, QStringLiteral("<missing>"));
    EXPECT_EQ(stored(5).Title, QStringLiteral("Kept"));
    EXPECT_EQ(stored(2).Title, QStringLiteral("<missing>"));
    // One replacement of the file for the table, one for the position.
    EXPECT_EQ(store.replacementCount(), replacements + 2);
}

TEST_F(CommandEditor, AFailedWriteIsToldOnceAndTheRecordsStayApplied) {
    slot(1, QStringLiteral("Edit"), QStringLiteral("ED"), QStringLiteral("/usr/bin/ed"));
    loadAndShow();
    type(title(0), QStringLiteral("Editor"));
    button("checkDoNotMove")->setChecked(true);
    // The settings file becomes something the store cannot replace.
    const QString path = store.filePath();
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));
    form->cmdOK_Click();

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(
        messages.shown[0].text,
        QStringLiteral("登録アプリケーションの変更を設定ファイル「%1」に保存できませんでした。")
            .arg(path));
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("トヴィクスランチ"));
    EXPECT_EQ(records.view.DoNotMove, 1);
    EXPECT_TRUE(form->isUnloaded());
    EXPECT_EQ(main.settingsRenewals, 1);
}

TEST_F(CommandEditor, OkBeforeTheTableHasLoadedWritesNoSlot) {
    slot(1, QStringLiteral("Edit"), QStringLiteral("ED"), QStringLiteral("/usr/bin/ed"));
    frmSetting& f = load();
    f.cmdOK_Click();
    EXPECT_TRUE(f.isUnloaded());
    EXPECT_EQ(stored(1), (UserCommand{QStringLiteral("Edit"), QStringLiteral("ED"),
                                      QStringLiteral("/usr/bin/ed")}));
    EXPECT_EQ(stored(2).Title, QStringLiteral("<missing>"));
}

}  // namespace
}  // namespace tovix
