// The registration dialog on the offscreen platform: what its boxes start
// with, the register checks with their messages and focus, what it writes,
// delete, browse, the automatic names, where it opens and what its closing
// saves; and the program's entry point that runs it modally.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "FakeFindSources.h"
#include "FakeMessageBoxes.h"
#include "FakePlatform.h"
#include "RecordingForms.h"
#include "RecordingMainWindow.h"
#include "WaitUntil.h"
#include "app/ProgramForms.h"
#include "app/SingleInstance.h"
#include "engine/find/FindIndexKeeper.h"
#include "forms/CompletionList.h"
#include "hook/WindowPos.h"
#include "settings/SettingsStore.h"
#include "windows/registration/RunTargetCompletion.h"
#include "windows/registration/frmAppSet.h"

namespace tovix {
namespace {

// Slot 57 is stored in this section, while the tests with slot 25 read USERCOMMAND_1. The section
// follows from the slot number, so a test on another slot may need another section.
const QString kSection2 = QStringLiteral("USERCOMMAND_2");

// Member order matters. The initialisers run top to bottom, so folder must exist before storePath,
// and storePath before store. `form` is declared last and therefore destroyed first, while the
// store and the fakes it was built with are still alive.
struct RegistrationDialog : ::testing::Test {
    QTemporaryDir folder;
    QString storePath = folder.filePath(QStringLiteral("TovixLanch.ini"));
    std::unique_ptr<SettingsStore> store = std::make_unique<SettingsStore>(storePath);
    RecordingMainWindow main;
    RecordingForms forms;
    FakeMessageBoxes messages;
    FakePlatform fake;
    std::unique_ptr<frmAppSet> form;

    // Builds a new dialog and runs it through the order the tests rely on: Form_Load first, then
    // SetRequest to fill the boxes. Assigning to `form` destroys the dialog of an earlier call, so
    // a reference returned before is dangling after the next load. By default the request is for
    // slot 57 with three empty texts.
    frmAppSet& load(int slot = 57, const QString& title = {}, const QString& word = {},
                    const QString& target = {}) {
        form = std::make_unique<frmAppSet>(*store, main, forms, messages, fake.files, fake.folders,
                                           fake.formWindows);
        form->Form_Load();
        form->SetRequest(RegistrationRequest{slot, title, word, target});
        return *form;
    }
    // For tests that need real focus or key events. A widget reports the focus only while its
    // window is active, so the dialog is shown and activated before the wait.
    frmAppSet& loadAndShow(int slot = 57) {
        load(slot);
        form->show();
        QApplication::setActiveWindow(form.get());
        // EXPECT rather than ASSERT: the ASSERT macros leave with a bare return, which does not
        // compile in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // The focus timer has done its one move.
        EXPECT_TRUE(WaitUntil([&] { return form->textAppName->hasFocus(); }));
        return *form;
    }
    // Fills the boxes of the fixture's current `form`, so a dialog must have been loaded. setText
    // sends no key events; tests about typing use QTest::keyClicks instead.
    void type(const QString& title, const QString& word, const QString& target) {
        form->textAppName->setText(title);
        form->textCommand->setText(word);
        form->textRunApp->setText(target);
    }
    // The fallback text tells an absent key from an empty one. A cleared slot has to read back as
    // empty, and "<missing>" would fail that comparison.
    QString stored(const QString& section, const QString& key) {
        return store->ReadSetting(section, key, QStringLiteral("<missing>"));
    }
    // Gives the slot contents that differ from whatever the tests type, so an untouched slot can
    // be told from a written one. It also brings back the starting state when a test has changed
    // the slot.
    void seedSlot57() {
        store->WriteSetting(kSection2, QStringLiteral("NAME_57"), QStringLiteral("旧"));
        store->WriteSetting(kSection2, QStringLiteral("CMD_57"), QStringLiteral("OLD"));
        store->WriteSetting(kSection2, QStringLiteral("RUN_57"), QStringLiteral("/bin/old"));
    }
    // Passing QString() means that the key exists with an empty value: Qt compares null and empty
    // strings as equal, but a missing key comes back as "<missing>".
    void expectSlot57(const QString& title, const QString& word, const QString& target) {
        EXPECT_EQ(stored(kSection2, QStringLiteral("NAME_57")), title);
        EXPECT_EQ(stored(kSection2, QStringLiteral("CMD_57")), word);
        EXPECT_EQ(stored(kSection2, QStringLiteral("RUN_57")), target);
    }
};

// The opener's texts are shown exactly as handed in, even "( none )", which is refused only when
// registering.
TEST_F(RegistrationDialog, ControlsCaptionsAndTheOpenersTexts) {
    frmAppSet& form =
        load(57, QStringLiteral("( none )"), QStringLiteral("WORD"), QStringLiteral("/bin/x"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("アプリケーションの登録"));
    EXPECT_EQ(form.labelAppNumber->text(), QStringLiteral("No.57"));
    EXPECT_EQ(form.CommandIndex(), 57);
    EXPECT_EQ(form.textAppName->text(), QStringLiteral("( none )"));
    EXPECT_EQ(form.textCommand->text(), QStringLiteral("WORD"));
    EXPECT_EQ(form.textRunApp->text(), QStringLiteral("/bin/x"));
    EXPECT_EQ(form.cmdAutoName->text(), QStringLiteral("自動"));
    EXPECT_EQ(form.cmdAutoInput->text(), QStringLiteral("自動"));
    EXPECT_EQ(form.cmdSearch->text(), QStringLiteral("参照"));
    EXPECT_EQ(form.Command1->text(), QStringLiteral("登録(&R)"));
    EXPECT_EQ(form.Command3->text(), QStringLiteral("削除(&D)"));
    EXPECT_EQ(form.Command2->text(), QStringLiteral("キャンセル(&C)"));
    EXPECT_TRUE(form.Command1->isDefault());
    // In a dialog, a button with autoDefault on takes over the Enter key while it has the focus.
    // With it off everywhere else, Enter keeps meaning Register wherever the focus is.
    for (QPushButton* other :
         {form.Command2, form.Command3, form.cmdAutoName, form.cmdAutoInput, form.cmdSearch}) {
        EXPECT_FALSE(other->isDefault());
        EXPECT_FALSE(other->autoDefault());
    }
    // Asserted before the captions are read, since findChild returns null for an unknown name and
    // the checks below dereference the result.
    for (const char* name : {"Label1", "Label2", "Label3"}) {
        ASSERT_NE(form.findChild<QLabel*>(QString::fromLatin1(name)), nullptr) << name;
    }
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
              QStringLiteral("アプリケーション名"));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("Label2"))->text(),
              QStringLiteral("コマンド文字列"));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("Label3"))->text(),
              QStringLiteral("実行ファイル名"));
    // Each caption is shown whole, clear of its text box.
    for (const char* name : {"Label1", "Label2", "Label3"}) {
        const QLabel* caption = form.findChild<QLabel*>(QString::fromLatin1(name));
        EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()),
                  caption->contentsRect().width())
            << name;
        // right() is the last pixel column inside the label, so a strict comparison means that not
        // even one column is shared with the box.
        EXPECT_LT(caption->geometry().right(), form.textAppName->geometry().left()) << name;
    }
    // The text boxes take any length.
    EXPECT_EQ(form.textRunApp->maxLength(), QLineEdit().maxLength());
    // The keyboard order.
    QWidget* const order[] = {form.textAppName, form.textCommand, form.textRunApp,
                              form.cmdSearch,   form.Command1,    form.Command2,
                              form.Command3,    form.cmdAutoName, form.cmdAutoInput};
    // Nine widgets give eight neighbouring pairs, and the bound i + 1 keeps the last access inside
    // the array. The focus chain also contains widgets that Tab skips, so no label may sit between
    // two of these either.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        EXPECT_EQ(order[i]->nextInFocusChain(), order[i + 1]) << i;
    }
    // Already true here although the dialog has not been shown: load() alone is enough to put it
    // in the topmost state.
    EXPECT_TRUE(WindowPos::IsTopMost(&form));
}

TEST_F(RegistrationDialog, TheFocusGoesToTheTitleOnceShown) {
    frmAppSet& form = load();
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Polled instead of read once, because the focus moves from a timer and so only after the
    // event loop has run.
    EXPECT_TRUE(WaitUntil([&] { return form.textAppName->hasFocus(); }));
}

// The rows pin the order of the checks: title, word, run target, the "( none )" title, then the
// characters in the word. Several rows break a later rule as well, and exactly one message must
// come, the one for the earliest rule.
TEST_F(RegistrationDialog, RegisterChecksInOrderWithMessageIconAndFocus) {
    // The text carries the slot number, so it fits only a dialog loaded with the default slot 57.
    const QString invalid = QStringLiteral(
        "User Command 57 のコマンド文字列が不正です。\r\n"
        "コマンド名には \\ / ? * . ; < > | および半角スペースは使えません。");
    struct Case {
        const char* name;
        QString title;
        QString word;
        QString target;
        QString message;
        MessageIcon icon;
        const char* focus;  // the box with the focus afterwards
    };
    // The first row has a run target because three empty boxes would clear the slot instead of
    // complaining. The "( none )" row also has the bad word "my app", which shows that the title
    // is checked first. That row moves no focus, so the expected box is Command2, where the test
    // put it.
    const Case cases[] = {
        {"title empty first",
         {},
         {},
         QStringLiteral("/bin/x"),
         QStringLiteral("アプリケーション名を入力してください。"),
         MessageIcon::Exclamation,
         "textAppName"},
        {"command word empty",
         QStringLiteral("T"),
         {},
         {},
         QStringLiteral("コマンド文字列を入力してください。"),
         MessageIcon::Exclamation,
         "textCommand"},
        {"run target empty",
         QStringLiteral("T"),
         QStringLiteral("W"),
         {},
         QStringLiteral("実行ファイル名を入力してください。"),
         MessageIcon::Exclamation,
         "textRunApp"},
        {"( none ) before the word's rule", QStringLiteral("( none )"), QStringLiteral("my app"),
         QStringLiteral("/bin/x"), QStringLiteral("アプリケーション名に ( none ) は使えません。"),
         MessageIcon::None, "Command2"},
        {"a half-width blank in the word", QStringLiteral("T"), QStringLiteral("my app"),
         QStringLiteral("/bin/x"), invalid, MessageIcon::Exclamation, "textCommand"},
        {"a full stop in the word", QStringLiteral("T"), QStringLiteral("edit.exe"),
         QStringLiteral("/bin/x"), invalid, MessageIcon::Exclamation, "textCommand"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fake collects messages across the whole test, so it is emptied for each row to make
        // the count of one meaningful.
        messages.shown.clear();
        frmAppSet& form = loadAndShow();
        // Written after the dialog is up. If a refused registration wrote anything, the old values
        // would be gone at the end of the row.
        seedSlot57();
        type(c.title, c.word, c.target);
        // Somewhere else than every box the checks move the focus to.
        form.Command2->setFocus();
        // Called directly, so no mouse or key event can shift the focus between setting it and the
        // check.
        form.Command1_Click();
        // Asserted, because the lines below index the first message.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, c.message);
        EXPECT_EQ(messages.shown[0].icon, c.icon);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("トヴィクスランチ"));
        EXPECT_FALSE(messages.shown[0].question);
        EXPECT_EQ(QApplication::focusWidget(),
                  form.findChild<QWidget*>(QString::fromLatin1(c.focus)));
        // Still open, the text as typed, nothing written.
        EXPECT_FALSE(form.isUnloaded());
        // The word must still be in the typed case: turning it into capitals belongs to a
        // registration that succeeds, not to one that is refused.
        EXPECT_EQ(form.textCommand->text(), c.word);
        expectSlot57(QStringLiteral("旧"), QStringLiteral("OLD"), QStringLiteral("/bin/old"));
    }
}

// Only the command word is changed on the way to the store. Title and run target keep their case
// and their leading and trailing blanks, so "  Editor " is read back with all three blanks.
TEST_F(RegistrationDialog, RegisterWritesTheWordInCapitalsAndTheRestAsTyped) {
    struct Case {
        const char* name;
        QString title;
        QString word;
        QString target;
        QString storedWord;
    };
    // These rows mark the edges of the checks. "( none )" is refused only as an exact match, so "(
    // none )x" and "(none)" pass. Only the half-width blank is forbidden in a word, the full-width
    // one is not. Capitals also apply to full-width letters: ｅｄｉｔ becomes ＥＤＩＴ.
    const Case cases[] = {
        {"surrounding blanks kept", QStringLiteral("  Editor "), QStringLiteral("notepad"),
         QStringLiteral(" /usr/bin/Gedit  -x "), QStringLiteral("NOTEPAD")},
        {"a title containing ( none )", QStringLiteral("( none )x"), QStringLiteral("a"),
         QStringLiteral("b"), QStringLiteral("A")},
        {"(none) is a title", QStringLiteral("(none)"), QStringLiteral("a"), QStringLiteral("b"),
         QStringLiteral("A")},
        {"a full-width blank", QStringLiteral("T"), QStringLiteral("my　app"), QStringLiteral("b"),
         QStringLiteral("MY　APP")},
        {"a colon", QStringLiteral("T"), QStringLiteral("edit:1"), QStringLiteral("b"),
         QStringLiteral("EDIT:1")},
        {"full-width letters", QStringLiteral("T"), QStringLiteral("ｅｄｉｔ"), QStringLiteral("b"),
         QStringLiteral("ＥＤＩＴ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        frmAppSet& form = load();
        // Connected before the click, since the signal comes during it and a spy made later would
        // count nothing. The count must be exactly one, so unloading twice fails too.
        QSignalSpy unloaded(&form, &frmAppSet::unloaded);
        type(c.title, c.word, c.target);
        form.Command1_Click();
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_TRUE(form.isUnloaded());
        EXPECT_EQ(unloaded.count(), 1);
        expectSlot57(c.title, c.storedWord, c.target);
    }
}

// Three empty boxes are a request to clear and bring no message, unlike an empty title next to a
// filled box. The boxes are empty although the slot holds values: they are filled from the
// request, not from the store.
TEST_F(RegistrationDialog, RegisteringNothingClearsTheSlot) {
    seedSlot57();
    frmAppSet& form = load();
    form.Command1_Click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(form.isUnloaded());
    // The keys stay, empty.
    expectSlot57(QString(), QString(), QString());
}

TEST_F(RegistrationDialog, EnterRegistersAndEscCancels) {
    frmAppSet& form = loadAndShow();
    type(QStringLiteral("T"), QStringLiteral("w"), QStringLiteral("/bin/x"));
    // A line edit does not use up the Return key, so it travels on to the dialog and presses the
    // default button, even though a text box received it.
    QTest::keyClick(form.textRunApp, Qt::Key_Return);
    EXPECT_TRUE(form.isUnloaded());
    expectSlot57(QStringLiteral("T"), QStringLiteral("W"), QStringLiteral("/bin/x"));

    // The first half has overwritten the slot, so the old values are put back before checking that
    // Esc leaves them alone.
    seedSlot57();
    // This replaces the fixture's dialog and destroys the first one; from here on only `again` may
    // be used.
    frmAppSet& again = loadAndShow();
    type(QStringLiteral("New"), QStringLiteral("new"), QStringLiteral("/bin/new"));
    QTest::keyClick(again.textAppName, Qt::Key_Escape);
    EXPECT_TRUE(again.isUnloaded());
    expectSlot57(QStringLiteral("旧"), QStringLiteral("OLD"), QStringLiteral("/bin/old"));
}

// Answering no must leave both the dialog and the slot as they were, which is why the same dialog
// can be asked a second time with yes.
TEST_F(RegistrationDialog, DeleteAsksAndEmptiesTheSlotOnYesOnly) {
    seedSlot57();
    frmAppSet& form = load();
    messages.answerYes = false;
    form.Command3_Click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("コマンド No.57を削除します。"));
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Information);
    EXPECT_TRUE(messages.shown[0].question);
    EXPECT_FALSE(form.isUnloaded());
    expectSlot57(QStringLiteral("旧"), QStringLiteral("OLD"), QStringLiteral("/bin/old"));

    messages.answerYes = true;
    form.Command3_Click();
    EXPECT_TRUE(form.isUnloaded());
    // Deleting empties the three values but keeps the keys, the same end state as registering with
    // nothing typed.
    expectSlot57(QString(), QString(), QString());
}

TEST_F(RegistrationDialog, AStoreThatCannotBeWrittenIsReportedAndTheDialogStaysOpen) {
    // Seeding also puts the settings file on disk. QFile::remove returns false for a path that
    // does not exist, so without this the next step would fail.
    seedSlot57();
    // The settings file turns into a folder: no replacement can succeed.
    ASSERT_TRUE(QFile::remove(storePath));
    ASSERT_TRUE(QDir().mkdir(storePath));
    // Register and delete report a failed write with the same text, which names the path of the
    // settings file.
    const QString message =
        QStringLiteral("登録内容を設定ファイル「") + storePath +
        QStringLiteral(
            "」に保存できませんでした。\r\n"
            "ファイルに書き込めることを確かめてから、もう一度やり直してください。");
    frmAppSet& form = load();
    type(QStringLiteral("T"), QStringLiteral("w"), QStringLiteral("/bin/x"));
    form.Command1_Click();
    // back() on an empty container is undefined, so the test stops here if no message came.
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, message);
    EXPECT_EQ(messages.shown.back().icon, MessageIcon::Exclamation);
    // Staying open with the typed texts intact is what makes the retry at the end possible: the
    // same dialog is registered again without typing anything.
    EXPECT_FALSE(form.isUnloaded());
    EXPECT_EQ(form.textAppName->text(), QStringLiteral("T"));
    EXPECT_EQ(form.textCommand->text(), QStringLiteral("w"));
    EXPECT_EQ(form.textRunApp->text(), QStringLiteral("/bin/x"));

    messages.shown.clear();
    messages.answerYes = true;
    // The question is asked before the write is tried, so a confirmed delete that fails gives two
    // messages, in that order.
    form.Command3_Click();
    ASSERT_EQ(messages.shown.size(), 2u);  // the question, then the failure
    EXPECT_EQ(messages.shown[1].text, message);
    EXPECT_FALSE(form.isUnloaded());

    // Once the file can be written again, registering goes through.
    ASSERT_TRUE(QDir().rmdir(storePath));
    messages.shown.clear();
    form.Command1_Click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(form.isUnloaded());
    // A second store opened on the same path reads what is in the file, so the check does not
    // depend on anything the first store may hold in memory.
    SettingsStore reread(storePath);
    EXPECT_EQ(reread.ReadSetting(kSection2, QStringLiteral("CMD_57")), QStringLiteral("W"));
}

// What each way of ending the dialog hands back, written into the store or,
// when the request asks for no write, only handed back.
TEST_F(RegistrationDialog, EveryEndHandsBackWhatItDid) {
    using Result = RegistrationResult;
    // The same texts as seedSlot57 writes, so it stands for a slot left alone.
    const UserCommand old{QStringLiteral("旧"), QStringLiteral("OLD"), QStringLiteral("/bin/old")};
    const UserCommand typed{QStringLiteral(" T "), QStringLiteral("w"), QStringLiteral("/bin/x")};
    // What a registration hands back is the stored form: the word in capitals, the title " T "
    // still with its blanks.
    const UserCommand registered{typed.Title, QStringLiteral("W"), typed.RunTarget};
    const struct {
        const char* name;
        bool writeSlot;
        UserCommand boxes;
        // 1 Register, 3 Delete (answered yes), 2 Cancel, 0 the program
        // unloading it.
        int button;
        RegistrationOutcome outcome;
        // In the rows with writeSlot off this stays `old` even for register and delete: the
        // outcome tells what was chosen, and the store is left to the caller.
        UserCommand storedAfter;
    } cases[] = {
        {"register", true, typed, 1, {Result::Registered, registered}, registered},
        {"register with nothing", true, {}, 1, {Result::Cleared, {}}, {}},
        {"delete", true, typed, 3, {Result::Deleted, {}}, {}},
        {"cancel", true, typed, 2, {}, old},
        {"closed by the program", true, typed, 0, {}, old},
        {"register, handed back only", false, typed, 1, {Result::Registered, registered}, old},
        {"register with nothing, handed back only", false, {}, 1, {Result::Cleared, {}}, old},
        {"delete, handed back only", false, typed, 3, {Result::Deleted, {}}, old},
        {"cancel, handed back only", false, typed, 2, {}, old},
    };
    // Only the delete rows ask a question; the answer has no effect on the others.
    messages.answerYes = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from the old values, since the rows before it may have written or
        // emptied the slot.
        seedSlot57();
        messages.shown.clear();
        // Built here instead of through load(), which can pass neither the writeSlot flag nor the
        // pointer for the outcome.
        form = std::make_unique<frmAppSet>(*store, main, forms, messages, fake.files, fake.folders,
                                           fake.formWindows);
        form->Form_Load();
        RegistrationRequest request{57, {}, {}, {}};
        request.writeSlot = c.writeSlot;
        // The old texts matter for the delete rows. The result already says Deleted there, so only
        // the emptied command proves that the dialog wrote the outcome.
        RegistrationOutcome outcome{Result::Deleted, old};  // overwritten by any end but cancel
        // Rows that end without a change start from the default outcome, whose result is
        // Cancelled. They check that it is still so afterwards, not that the dialog resets a used
        // one.
        if (c.outcome.result == Result::Cancelled) {
            outcome = {};
        }
        // The dialog writes through this pointer while it is ending, so the outcome has to stay
        // alive until the dialog is unloaded.
        form->SetRequest(request, &outcome);
        type(c.boxes.Title, c.boxes.CommandWord, c.boxes.RunTarget);
        switch (c.button) {
            case 1:
                form->Command1_Click();
                break;
            case 2:
                form->Command2_Click();
                break;
            case 3:
                form->Command3_Click();
                break;
            default:
                form->Unload();
                break;
        }
        EXPECT_TRUE(form->isUnloaded());
        EXPECT_EQ(outcome, c.outcome);
        // changedSlot() follows the result alone. It is true for "register, handed back only" as
        // well, where the store keeps the old values.
        EXPECT_EQ(outcome.changedSlot(), c.outcome.result != Result::Cancelled);
        expectSlot57(c.storedAfter.Title, c.storedAfter.CommandWord, c.storedAfter.RunTarget);
    }
}

// A write the store refuses counts as nothing done: the dialog stays open,
// and cancelled then, it hands back that it did nothing. Handed back only,
// nothing is written, so nothing can fail.
TEST_F(RegistrationDialog, AWriteTheStoreRefusedHandsBackNothing) {
    seedSlot57();
    ASSERT_TRUE(QFile::remove(storePath));
    ASSERT_TRUE(QDir().mkdir(storePath));
    // The folder stands in the file's place for both rounds, so the second one shows that without
    // writeSlot the store is not written to: a write would fail and bring a message.
    for (const bool writeSlot : {true, false}) {
        SCOPED_TRACE(writeSlot ? "written" : "handed back only");
        messages.shown.clear();
        form = std::make_unique<frmAppSet>(*store, main, forms, messages, fake.files, fake.folders,
                                           fake.formWindows);
        form->Form_Load();
        RegistrationRequest request{57, {}, {}, {}};
        request.writeSlot = writeSlot;
        RegistrationOutcome outcome;
        form->SetRequest(request, &outcome);
        type(QStringLiteral("T"), QStringLiteral("w"), QStringLiteral("/bin/x"));
        form->Command1_Click();
        if (writeSlot) {
            EXPECT_EQ(messages.shown.size(), 1u);
            EXPECT_FALSE(form->isUnloaded());
            // The refused registration left the dialog open, so it still needs an end. Cancelling
            // must hand back the default outcome, with no trace of the registration that was
            // tried.
            form->Command2_Click();
            EXPECT_EQ(outcome, RegistrationOutcome{});
        } else {
            EXPECT_TRUE(messages.shown.empty());
            EXPECT_EQ(outcome.result, RegistrationResult::Registered);
        }
        EXPECT_TRUE(form->isUnloaded());
    }
    // rmdir succeeds only on an empty folder, so this also shows that the refused writes left
    // nothing behind in it.
    ASSERT_TRUE(QDir().rmdir(storePath));
}

// The name is the last part of the path without its arguments. In "/opt/Program Files/Tools/Edit
// -x" the blank inside the folder name must not end the path, while the one after Edit does; the
// fake is told that the folder exists. The result is "Edit".
TEST_F(RegistrationDialog, TheAutomaticNamesComeFromTheRunTarget) {
    fake.files.addFolder(QStringLiteral("/opt/Program Files/Tools"));
    frmAppSet& form = load();
    form.textRunApp->setText(QStringLiteral("/opt/Program Files/Tools/Edit -x"));
    form.cmdAutoName->click();
    EXPECT_EQ(form.textAppName->text(), QStringLiteral("Edit"));
    // The word as it comes: capitals only when registered.
    form.cmdAutoInput->click();
    EXPECT_EQ(form.textCommand->text(), QStringLiteral("Edit"));
    // With no run target the button still acts: it replaces the earlier "Edit" with an empty title
    // instead of leaving it.
    form.textRunApp->clear();
    form.cmdAutoName->click();
    EXPECT_EQ(form.textAppName->text(), QString());
}

// Makes an entry with just what the naming and completion tests look at; the program is a filler.
// nameJa may be empty, and the entry then goes by its plain name, as XTerm does in the completion
// test.
DesktopApplication EntryNamed(const QString& path, const QString& name, const QString& nameJa) {
    DesktopApplication application;
    application.desktopFile = path;
    application.name = name;
    application.nameJa = nameJa;
    application.program = QStringLiteral("example");
    return application;
}

TEST_F(RegistrationDialog, ADesktopEntryIsNamedByItsNamesNotItsFileName) {
    const QString editor = QStringLiteral("/usr/share/applications/org.gnome.TextEditor.desktop");
    // Stored under the same path the entry carries, which is also the text put into the run target
    // box, so the dialog can find the entry from that text.
    fake.desktopEntries.files.insert(editor, EntryNamed(editor, QStringLiteral("Text Editor"),
                                                        QStringLiteral("テキストエディター")));
    frmAppSet& form = load();
    // Passing no index keeper is allowed: taking names from an entry needs only the source of
    // entries.
    form.UseDesktopEntries(fake.desktopEntries, nullptr);
    form.textRunApp->setText(editor);
    form.cmdAutoName->click();
    EXPECT_EQ(form.textAppName->text(), QStringLiteral("テキストエディター"));
    form.cmdAutoInput->click();
    // Title and word come from different names. The title is the Japanese name, the word only the
    // first word of the plain one: "Text Editor" gives "Text".
    EXPECT_EQ(form.textCommand->text(), QStringLiteral("Text"));
    // A program is named as before.
    fake.files.addFolder(QStringLiteral("/usr/bin"));
    form.textRunApp->setText(QStringLiteral("/usr/bin/gedit"));
    form.cmdAutoName->click();
    EXPECT_EQ(form.textAppName->text(), QStringLiteral("gedit"));

    // A request that brings an entry without a title (a drop on an empty
    // slot) gets its name as the title; one with a title keeps it.
    form.Unload();
    form.deleteLater();
    // This dialog does not belong to the fixture's pointer, so the test deletes it itself at the
    // end.
    frmAppSet& dropped =
        *new frmAppSet(*store, main, forms, messages, fake.files, fake.folders, fake.formWindows);
    // Has to come before SetRequest, which looks up the entry behind the run target to find a
    // title.
    dropped.UseDesktopEntries(fake.desktopEntries, nullptr);
    dropped.Form_Load();
    dropped.SetRequest(RegistrationRequest{3, {}, {}, editor});
    EXPECT_EQ(dropped.textAppName->text(), QStringLiteral("テキストエディター"));
    // Only the title is filled in from the entry; the command word is left for the user to give.
    EXPECT_EQ(dropped.textCommand->text(), QString());
    EXPECT_EQ(dropped.textRunApp->text(), editor);
    // A second request on the same dialog overwrites the boxes of the first. The title that came
    // with it wins over the entry's name.
    dropped.SetRequest(RegistrationRequest{3, QStringLiteral("mine"), {}, editor});
    EXPECT_EQ(dropped.textAppName->text(), QStringLiteral("mine"));
    dropped.Unload();
    delete &dropped;
}

TEST_F(RegistrationDialog, TheRunTargetCompletesInstalledApplications) {
    FakeProgramFiles programs;
    FakeTextReadings readings;
    fake.desktopEntries.installed = {
        EntryNamed(QStringLiteral("/usr/share/applications/editor.desktop"),
                   QStringLiteral("Text Editor"), QStringLiteral("テキストエディター")),
        EntryNamed(QStringLiteral("/usr/share/applications/xterm.desktop"), QStringLiteral("XTerm"),
                   QString())};
    fake.folders.path = {QStringLiteral("/usr/bin")};
    // One program on PATH goes into the same index, so the exact comparison of the rows below
    // would also show it if the list offered more than applications.
    programs.folders.insert(QStringLiteral("/usr/bin"), {QStringLiteral("tekton")});
    FindIndexKeeper keeper(*store,
                           FindSources{fake.desktopEntries, programs, readings, fake.folders});
    keeper.Start();
    // The index is not there as soon as Start returns, so typing waits until the keeper reports it
    // ready.
    ASSERT_TRUE(WaitUntil([&] { return keeper.ready(); }));
    load();
    form->UseDesktopEntries(fake.desktopEntries, &keeper);
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->textRunApp->setFocus();
    LineCompletion& list = form->targetCompletion()->list();

    // By reading; applications only (no program on PATH).
    QTest::keyClicks(form->textRunApp, QStringLiteral("teki"));
    // The Latin letters "teki" find テキストエディター through its reading; neither of the entry's names
    // contains them.
    ASSERT_EQ(list.rowNames(), QStringList{QStringLiteral("テキストエディター")});
    // Escape closes the list, not the dialog.
    QTest::keyClick(form->textRunApp, Qt::Key_Escape);
    EXPECT_FALSE(list.isShown());
    EXPECT_FALSE(form->isUnloaded());
    // Chosen: the entry's path, and the name as the empty title.
    QTest::keyClicks(form->textRunApp, QStringLiteral("s"));
    // Escape left "teki" in the box, so the new letter makes "tekis". Typing on is enough to
    // reopen the list.
    ASSERT_TRUE(list.isShown());
    // Down marks the row, and Return then takes it. Without a marked row, Return would go to the
    // Register button, as the end of this test shows.
    QTest::keyClick(form->textRunApp, Qt::Key_Down);
    QTest::keyClick(form->textRunApp, Qt::Key_Return);
    EXPECT_FALSE(form->isUnloaded());  // Enter took the row, it did not register
    EXPECT_EQ(form->textRunApp->text(), QStringLiteral("/usr/share/applications/editor.desktop"));
    EXPECT_EQ(form->textAppName->text(), QStringLiteral("テキストエディター"));
    // A title already there stays; Tab chooses the first row.
    form->textRunApp->clear();
    // Full-width letters, as an input method commits them.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("ＸＴＥ"));
    QApplication::sendEvent(form->textRunApp, &commit);
    // The match ignores both width and case: full-width ＸＴＥ finds XTerm. This entry has no
    // Japanese name, so the row shows the plain one.
    ASSERT_EQ(list.rowNames(), QStringList{QStringLiteral("XTerm")});
    QTest::keyClick(form->textRunApp, Qt::Key_Tab);
    EXPECT_EQ(form->textRunApp->text(), QStringLiteral("/usr/share/applications/xterm.desktop"));
    // The title was filled by the first choice and is no longer empty, so choosing another
    // application does not replace it.
    EXPECT_EQ(form->textAppName->text(), QStringLiteral("テキストエディター"));
    // Enter with nothing chosen is the dialog's register button.
    form->textCommand->setText(QStringLiteral("xt"));
    QTest::keyClicks(form->textRunApp, QStringLiteral(" "));
    QTest::keyClick(form->textRunApp, Qt::Key_Return);
    EXPECT_TRUE(form->isUnloaded());
    EXPECT_EQ(stored(kSection2, QStringLiteral("CMD_57")), QStringLiteral("XT"));
}

// A topmost dialog would stay above an ordinary picker window, so it gives up that state for the
// time of the pick and takes it back afterwards, whether or not a file was chosen.
TEST_F(RegistrationDialog, BrowseAsksThePickerOutOfTheTopmostBand) {
    frmAppSet& form = loadAndShow();
    form.textRunApp->setText(QStringLiteral("/bin/before"));
    // Starts as true, so the check fails if the callback has not run at all.
    bool topMostDuringPick = true;
    // Runs while the picker would be open, the only moment at which the lowered state can be seen.
    forms.duringPick = [&] { topMostDuringPick = WindowPos::IsTopMost(&form); };
    struct Case {
        const char* name;
        std::optional<QString> picked;
        QString runTarget;
    };
    // "/bin/before" is set just once, ahead of the loop, so the two rows that must leave it alone
    // have to come before the one that replaces it. A path with a blank goes in as it is, without
    // quotes.
    const Case cases[] = {
        {"cancelled", std::nullopt, QStringLiteral("/bin/before")},
        {"nothing chosen", QString(), QStringLiteral("/bin/before")},
        {"a file", QStringLiteral("/usr/bin/a b"), QStringLiteral("/usr/bin/a b")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forms.picked = c.picked;
        forms.filePicks.clear();
        form.cmdSearch->click();
        ASSERT_EQ(forms.filePicks.size(), 1u);
        EXPECT_EQ(forms.filePicks[0].caption, QStringLiteral("実行ファイルの参照"));
        EXPECT_EQ(forms.filePicks[0].pattern, QStringLiteral("*"));
        EXPECT_FALSE(topMostDuringPick);
        EXPECT_TRUE(WindowPos::IsTopMost(&form));
        EXPECT_EQ(form.textRunApp->text(), c.runTarget);
    }
}

TEST_F(RegistrationDialog, OpensWhereItClosedPulledOntoTheScreen) {
    // The recording main window's screen: 1024 x 768 pixels.
    const int sw = main.screen.width;
    const int sh = main.screen.height;
    struct Case {
        const char* name;
        const char* top;
        const char* left;
        bool centred;
    };
    // "never closed" must stay first: the rows after it write the position keys, and closing the
    // dialog at the end of each row saves them too. Positions count 15 units to a pixel, so the
    // saved 1500 and 3000 mean 100 pixels down and 200 across.
    const Case cases[] = {
        {"never closed", nullptr, nullptr, true},
        {"saved", "1500", "3000", false},
        {"off the top left", "-4000", "-1", false},
        {"off the bottom right", "99999", "99999", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.top) {
            store->WriteSetting(QStringLiteral("WINDOW"), QStringLiteral("APPSET_TOP"),
                                QString::fromLatin1(c.top));
            store->WriteSetting(QStringLiteral("WINDOW"), QStringLiteral("APPSET_LEFT"),
                                QString::fromLatin1(c.left));
        }
        frmAppSet& form = load();
        const int w = form.frame().Width();
        const int h = form.frame().Height();
        // The expected place is worked out from the dialog's own size, so a change to its layout
        // does not break the test. Without a saved position it is the middle of the screen.
        int top = c.centred ? (sh - h) / 2 : QString::fromLatin1(c.top).toInt();
        int left = c.centred ? (sw - w) / 2 : QString::fromLatin1(c.left).toInt();
        // Pulling onto the screen keeps the whole frame visible: -4000 becomes 0, and 99999
        // becomes the screen's height less the dialog's. std::clamp needs its lower bound not
        // above the upper one, so the dialog must fit on the screen.
        top = std::clamp(top, 0, sh - h);
        left = std::clamp(left, 0, sw - w);
        // The tolerance of 15 units is one pixel, which allows for a window that can only stand on
        // whole pixels.
        EXPECT_NEAR(form.frame().Top(), top, 15);
        EXPECT_NEAR(form.frame().Left(), left, 15);
        form.Command2_Click();
    }
}

TEST_F(RegistrationDialog, EveryWayOfClosingSavesThePosition) {
    // Opens a fresh dialog, moves it to a known place and ends it in the named way; any name not
    // listed falls through to closing the window.
    const auto close = [&](const char* how) {
        frmAppSet& form = loadAndShow();
        form.move(120, 90);
        // All three boxes are filled with valid texts because the register way would otherwise be
        // refused and the dialog would stay open. The other ways do not need them.
        type(QStringLiteral("T"), QStringLiteral("w"), QStringLiteral("/bin/x"));
        // Copied into a std::string so that == compares the text; on two const char pointers it
        // would compare addresses.
        const std::string way = how;
        if (way == "register") {
            form.Command1->click();
        } else if (way == "delete") {
            messages.answerYes = true;
            form.Command3->click();
        } else if (way == "cancel") {
            form.Command2->click();
        } else if (way == "escape") {
            QTest::keyClick(&form, Qt::Key_Escape);
        } else {
            form.close();
        }
        EXPECT_TRUE(form.isUnloaded());
    };
    for (const char* how : {"register", "delete", "cancel", "escape", "close box"}) {
        SCOPED_TRACE(how);
        // Each way would save the same numbers, so without removing the keys a way that saves
        // nothing would pass on what the one before it left.
        store->RemoveSetting(QStringLiteral("WINDOW"), QStringLiteral("APPSET_TOP"));
        store->RemoveSetting(QStringLiteral("WINDOW"), QStringLiteral("APPSET_LEFT"));
        close(how);
        // Stored at 15 units to a pixel: move(120, 90) gives a top of 90 * 15 = 1350 and a left of
        // 120 * 15 = 1800.
        EXPECT_EQ(stored(QStringLiteral("WINDOW"), QStringLiteral("APPSET_TOP")),
                  QString::number(90 * 15));
        EXPECT_EQ(stored(QStringLiteral("WINDOW"), QStringLiteral("APPSET_LEFT")),
                  QString::number(120 * 15));
    }
}

// The program's entry point: the dialog loaded, filled, run modally and
// destroyed after its unload, one at a time, and unloaded by the closing
// order.
TEST_F(RegistrationDialog, TheProgramRunsItModallyOneAtATime) {
    SingleInstance instance;
    ProgramForms program(instance, messages);
    // Called to make the dialog for an opening. The test does not delete what it returns; that the
    // entry point does so is checked through the QPointer.
    program.setRegistrationDialog([&] {
        return new frmAppSet(*store, main, forms, messages, fake.files, fake.folders,
                             fake.formWindows);
    });
    // A QPointer turns null when its object is destroyed, which lets the test watch the end of a
    // dialog it does not own.
    QPointer<frmAppSet> shown;
    bool secondOpened = false;
    // Scheduled before the opening call because that call blocks until the dialog ends. The lambda
    // then runs inside the dialog's modal event loop and has to end it, or the call would not
    // return.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(WaitUntil([&] {
            shown = program.registrationDialog();
            return shown && shown->isVisible();
        }));
        EXPECT_TRUE(shown->isModal());
        EXPECT_EQ(shown->labelAppNumber->text(), QStringLiteral("No.25"));
        EXPECT_EQ(shown->textRunApp->text(), QStringLiteral("/tmp/dropped"));
        EXPECT_TRUE(WindowPos::IsTopMost(shown));
        // A second opener while it is up shows nothing.
        program.ShowRegistrationDialog(RegistrationRequest{26, {}, {}, {}}, true);
        // The same pointer as before means that the second request neither replaced the dialog nor
        // opened another one.
        secondOpened = program.registrationDialog() != shown;
        shown->textAppName->setText(QStringLiteral("Dropped"));
        shown->textCommand->setText(QStringLiteral("drop"));
        shown->Command1->click();
    });
    program.ShowRegistrationDialog(RegistrationRequest{25, {}, {}, QStringLiteral("/tmp/dropped")},
                                   true);
    EXPECT_FALSE(secondOpened);
    EXPECT_EQ(program.registrationDialog(), nullptr);
    // Slot 25 belongs to the first section, and the run target stored is the one from the request,
    // which nobody typed.
    EXPECT_EQ(stored(QStringLiteral("USERCOMMAND_1"), QStringLiteral("RUN_25")),
              QStringLiteral("/tmp/dropped"));
    EXPECT_EQ(stored(QStringLiteral("USERCOMMAND_1"), QStringLiteral("CMD_25")),
              QStringLiteral("DROP"));
    // Waited for, since the object may outlive the call's return for a moment and be destroyed
    // only when the event loop runs again.
    EXPECT_TRUE(WaitUntil([&] { return shown.isNull(); }));

    // The main window's closing unloads an open dialog; its modal run ends.
    QTimer::singleShot(0, [&] {
        // `shown` went null with the first dialog, so a visible one found here is the new one.
        ASSERT_TRUE(WaitUntil([&] {
            shown = program.registrationDialog();
            return shown && shown->isVisible();
        }));
        program.UnloadOtherForms();
    });
    // Returns only because the lambda unloads the dialog from inside its modal loop; nobody
    // presses a button.
    program.ShowRegistrationDialog(RegistrationRequest{30, {}, {}, {}}, true);
    EXPECT_EQ(program.registrationDialog(), nullptr);
    EXPECT_TRUE(WaitUntil([&] { return shown.isNull(); }));
}

// The program's entry point hands back what the dialog did; an opener that
// finds one already up gets nothing done.
TEST_F(RegistrationDialog, TheProgramHandsBackWhatTheDialogDid) {
    SingleInstance instance;
    ProgramForms program(instance, messages);
    program.setRegistrationDialog([&] {
        return new frmAppSet(*store, main, forms, messages, fake.files, fake.folders,
                             fake.formWindows);
    });
    // Starts with a result other than the default, so the later comparison proves that the refused
    // opening really returned an outcome.
    RegistrationOutcome second{RegistrationResult::Deleted, {}};
    QTimer::singleShot(0, [&] {
        QPointer<frmAppSet> shown;
        ASSERT_TRUE(WaitUntil([&] {
            shown = program.registrationDialog();
            return shown && shown->isVisible();
        }));
        // Has to return at once while the first dialog is up: the lines after it, which end that
        // dialog, would otherwise not be reached.
        second = program.ShowRegistrationDialog(RegistrationRequest{26, {}, {}, {}}, true);
        shown->textAppName->setText(QStringLiteral("Dropped"));
        shown->textCommand->setText(QStringLiteral("drop"));
        shown->Command1->click();
    });
    const RegistrationOutcome outcome = program.ShowRegistrationDialog(
        RegistrationRequest{25, {}, {}, QStringLiteral("/tmp/dropped")}, true);
    EXPECT_EQ(second, RegistrationOutcome{});
    // The word is handed back in capitals, as stored, although "drop" was typed; the run target is
    // the request's own.
    EXPECT_EQ(outcome, (RegistrationOutcome{RegistrationResult::Registered,
                                            {QStringLiteral("Dropped"), QStringLiteral("DROP"),
                                             QStringLiteral("/tmp/dropped")}}));
    EXPECT_EQ(stored(QStringLiteral("USERCOMMAND_1"), QStringLiteral("CMD_25")),
              QStringLiteral("DROP"));

    // Closed by the program: nothing done.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(WaitUntil([&] {
            const frmAppSet* shown = program.registrationDialog();
            return shown && shown->isVisible();
        }));
        program.UnloadOtherForms();
    });
    // An unload by the program counts as a cancel for the opener, which receives the default
    // outcome.
    EXPECT_EQ(program.ShowRegistrationDialog(RegistrationRequest{30, {}, {}, {}}, true),
              RegistrationOutcome{});
}

}  // namespace
}  // namespace tovix
