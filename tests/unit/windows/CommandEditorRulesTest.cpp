// The command editor's rules: the list entries, the rows' slots, the check
// of the working copy and what the write-back does with each slot.
#include <gtest/gtest.h>

#include "windows/settingsdialog/CommandEditorRules.h"

namespace tovix {
namespace {

// Exercises the command editor's rules as plain functions on UserCommand values, without a window
// or a store. The same three texts pass through two separate decisions: CheckCommandTable looks
// for the first fault in the whole table, and CommandWriteBackOf then decides slot by slot what
// happens to the stored copy. Slot builds those texts in the order title, word, target, reading
// the literals as UTF-8 so that Japanese and accented letters survive.
UserCommand Slot(const char* title, const char* word, const char* target) {
    return UserCommand{QString::fromUtf8(title), QString::fromUtf8(word),
                       QString::fromUtf8(target)};
}

// Slot numbers here count from 1, and an empty title is shown as "( none )". That is why the check
// further down refuses this text as a real title.
TEST(CommandEditorRules, ListEntriesNameTheSlotAndItsTitle) {
    EXPECT_EQ(CommandListEntry(1, QStringLiteral("メモ帳")), QStringLiteral("No.1  メモ帳"));
    EXPECT_EQ(CommandListEntry(200, QString()), QStringLiteral("No.200  ( none )"));
}

TEST(CommandEditorRules, RowsAndPages) {
    struct Case {
        const char* name;
        int entry;
        int page;
        int row;
    };
    // Entries and rows count from 0, pages and slots from 1, with two slots to a page. Entry 7
    // lies on page 7 / 2 + 1 = 4 in row 7 % 2 = 1, and going back from page 4, row 1 must give
    // slot 8.
    const Case cases[] = {
        {"slot 1 in the upper row of page 1", 0, 1, 0},
        {"slot 2 in the lower row of page 1", 1, 1, 1},
        {"entry 7 is slot 8: the lower row of page 4", 7, 4, 1},
        {"slot 199 on the last page", 198, 100, 0},
        {"slot 200 on the last page", 199, 100, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EditorPageOfEntry(c.entry), c.page);
        EXPECT_EQ(EditorRowOfEntry(c.entry), c.row);
        EXPECT_EQ(EditorRowSlot(c.page, c.row), c.entry + 1);
    }
}

TEST(CommandEditorRules, TheCheckStopsAtTheFirstFaultySlot) {
    struct Case {
        const char* name;
        UserCommand slot;
        std::optional<CommandCheckFault> fault;  // for slot 3
    };
    const QString bad = QStringLiteral(" のコマンド文字列が不正です。");
    // The rows fix the order of the checks: run target, then a missing word, then forbidden
    // characters in the word, then the title. A slot without a title passes even when it has a
    // word and a target.
    const Case cases[] = {
        {"all three empty is a free slot", Slot("", "", ""), std::nullopt},
        {"a complete slot", Slot("Edit", "ed", "/usr/bin/ed"), std::nullopt},
        {"a word and a target without a title", Slot("", "ED", "/usr/bin/ed"), std::nullopt},
        {"no run target", Slot("Edit", "ED", ""),
         CommandCheckFault{
             3, QStringLiteral("User Command 3 にアプリケーションが割り当てられていません。"),
             MessageIcon::Exclamation}},
        {"the run target is asked for before the word", Slot("Edit", "", ""),
         CommandCheckFault{
             3, QStringLiteral("User Command 3 にアプリケーションが割り当てられていません。"),
             MessageIcon::Exclamation}},
        {"no command word", Slot("Edit", "", "/usr/bin/ed"),
         CommandCheckFault{3, QStringLiteral("User Command 3 のコマンドが設定されていません。"),
                           MessageIcon::Exclamation}},
        {"a half-width blank in the word: two lines, no icon", Slot("Edit", "my ed", "/usr/bin/ed"),
         CommandCheckFault{3,
                           QStringLiteral("User Command 3 のコマンド文字列が不正です。\r\n"
                                          "コマンド名には \\ / ? * . ; < > | "
                                          "および半角スペースは使えません。"),
                           MessageIcon::None}},
        {"the title ( none )", Slot("( none )", "ED", "/usr/bin/ed"),
         CommandCheckFault{3, QStringLiteral("アプリケーション名に ( none ) は使えません。"),
                           MessageIcon::Exclamation}},
        {"the word is checked before the title", Slot("( none )", "a.b", "/usr/bin/ed"),
         CommandCheckFault{3,
                           QStringLiteral("User Command 3 のコマンド文字列が不正です。\r\n"
                                          "コマンド名には \\ / ? * . ; < > | "
                                          "および半角スペースは使えません。"),
                           MessageIcon::None}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh table for each row, so no fault carries over. Indexes run one below slot
        // numbers: slots[2] is slot 3.
        std::vector<UserCommand> slots(kUserCommandCount);
        slots[0] = Slot("One", "ONE", "/bin/one");
        slots[2] = c.slot;
        // A later faulty slot is not reached while slot 3 is faulty.
        slots[9] = Slot("Ten", "", "");
        const std::optional<CommandCheckFault> fault = CheckCommandTable(slots);
        if (c.fault) {
            EXPECT_EQ(fault, c.fault);
        } else {
            // Slot 3 passed, so the check must go on and report slot 10, which has a title but no
            // target. This shows that the slot was accepted and did not end the search.
            ASSERT_TRUE(fault);
            EXPECT_EQ(fault->slot, 10);
        }
    }
    // A table of nothing but free slots has no fault.
    EXPECT_EQ(CheckCommandTable(std::vector<UserCommand>(kUserCommandCount)), std::nullopt);
}

// The outcome depends on the texts now and on whether the slot had a title when it was loaded.
TEST(CommandEditorRules, WhatTheWriteBackDoesWithASlot) {
    struct Case {
        const char* name;
        UserCommand now;
        bool titledAtLoad;
        CommandWriteBack action;
    };
    // A title now means Write, whatever was there before. Clear needs both a title at load and all
    // three texts empty; what remains is Skip, so losing only the title leaves the stored command
    // as it was.
    const Case cases[] = {
        {"a slot with a title is written", Slot("Edit", "ed", "/usr/bin/ed"), false,
         CommandWriteBack::Write},
        {"an unchanged registered slot is written too", Slot("Edit", "ED", "/usr/bin/ed"), true,
         CommandWriteBack::Write},
        {"a registered slot emptied of all three texts is cleared", Slot("", "", ""), true,
         CommandWriteBack::Clear},
        {"a free slot stays free", Slot("", "", ""), false, CommandWriteBack::Skip},
        {"a word and a target without a title are not stored", Slot("", "ED", "/usr/bin/ed"), false,
         CommandWriteBack::Skip},
        {"a registered slot that lost only its title is left alone", Slot("", "ED", "/bin/ed"),
         true, CommandWriteBack::Skip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CommandWriteBackOf(c.now, c.titledAtLoad), c.action);
    }
    // The word is put into capitals for storing, beyond ASCII too: é becomes É. Title and target
    // stay as typed.
    EXPECT_EQ(StoredCommand(Slot("Edit", "édit", "/usr/bin/ed")),
              Slot("Edit", "ÉDIT", "/usr/bin/ed"));
}

}  // namespace
}  // namespace tovix
