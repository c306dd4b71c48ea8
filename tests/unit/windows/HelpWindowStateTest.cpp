// The command help window's rules without the window: the header clicks'
// sort order, what it reads back from the store (the defaults rule), what
// it writes, and the rows of its two lists. A real store in a temporary
// folder.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <map>
#include <vector>

#include "settings/SettingsStore.h"
#include "settings/UserCommandTable.h"
#include "windows/help/HelpRows.h"
#include "windows/help/HelpWindowState.h"

namespace tovix {
namespace {

// Covers the state behind the help window: a header click turns one HelpSort into the next,
// LoadHelpViewState and SaveHelpWindow carry the view to and from the store, and the row functions
// fill the lists. Tests that need a store get a fresh one from this fixture, in a folder of their
// own. The folder member has to stay declared before the store, whose initializer takes its path
// from it. The two readers return "<missing>" for an absent key, so it can be told from an empty
// value.
struct HelpStore : ::testing::Test {
    QTemporaryDir folder;
    SettingsStore store{folder.filePath(QStringLiteral("TovixLanch.ini"))};

    QString help(const char* key) {
        return store.ReadSetting(QStringLiteral("HELP"), QString::fromLatin1(key),
                                 QStringLiteral("<missing>"));
    }
    QString window(const char* key) {
        return store.ReadSetting(QStringLiteral("WINDOW"), QString::fromLatin1(key),
                                 QStringLiteral("<missing>"));
    }
};

// A HelpSort holds the column, the order (0 ascending, 1 descending) and whether the list is
// sorted at all. There is one order for the whole list, not one per column.
TEST(HelpSort, EveryHeaderClickFlipsTheOrder) {
    struct Click {
        int column;
        HelpSort after;
    };
    // Every click takes the clicked column, flips the order and marks the list sorted. From {0, 0,
    // false}, a click on column 0 gives {0, 1, true}, and one on column 1 then gives {1, 0, true},
    // because the 1 left by the first click flips back.
    const struct {
        const char* name;
        HelpSort stored;
        std::vector<Click> clicks;
    } cases[] = {
        {"stored ascending: the same header twice",
         {0, 0, false},
         {{0, {0, 1, true}}, {0, {0, 0, true}}}},
        {"after a descending sort another header sorts ascending",
         {0, 0, false},
         {{0, {0, 1, true}}, {1, {1, 0, true}}, {1, {1, 1, true}}}},
        {"after an ascending sort another header sorts descending",
         {1, 1, true},
         {{1, {1, 0, true}}, {2, {2, 1, true}}, {0, {0, 0, true}}}},
        {"a stored descending order, unsorted", {2, 1, false}, {{0, {0, 0, true}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HelpSort sort = c.stored;
        for (const Click& click : c.clicks) {
            // The result feeds the next click, so each step depends on the order the one before it
            // left.
            sort = ClickHelpHeader(sort, click.column);
            EXPECT_EQ(sort, click.after) << "after a click on column " << click.column;
        }
    }
}

// A missing key reads as its default and nothing is written. A value that cannot be used discards
// all five keys and writes the defaults over them.
TEST_F(HelpStore, ViewStateAsStoredOrTheDefaultsWrittenOnce) {
    using Keys = std::map<const char*, const char*>;
    // The expected result both for an empty store and for every row with an unusable value.
    const HelpViewState defaults;
    // The row with LIST_MODE "x" and RUN_SOON "1" shows that one bad key spoils the good ones:
    // RUN_SOON comes back as "0" as well. The column 40000 fails because a signed 16-bit number
    // ends at 32767.
    const struct {
        const char* name;
        Keys stored;
        HelpViewState read;
        bool defaultsWritten;
    } cases[] = {
        {"nothing stored", {}, defaults, false},
        {"the registered list, sorted descending by the third column, run at once",
         {{"LIST_MODE", "0"},
          {"SORT_INDEX", "2"},
          {"SORT_ORDER", "1"},
          {"SORTED", "True"},
          {"RUN_SOON", "1"}},
         {false, {2, 1, true}, true},
         false},
        {"any number but 1 is the registered list",
         {{"LIST_MODE", "7"}},
         {false, {}, false},
         false},
        {"truth values in any letter case and as numbers",
         {{"SORTED", "tRUE"}},
         {true, {0, 0, true}, false},
         false},
        {"SORTED as a number", {{"SORTED", "-1"}}, {true, {0, 0, true}, false}, false},
        {"SORTED 0", {{"SORTED", "0"}, {"SORT_INDEX", "1"}}, {true, {1, 0, false}, false}, false},
        {"a list mode that is no number", {{"LIST_MODE", "x"}, {"RUN_SOON", "1"}}, defaults, true},
        {"a negative column", {{"SORT_INDEX", "-1"}}, defaults, true},
        {"an order other than 0 and 1", {{"SORT_ORDER", "2"}}, defaults, true},
        {"SORTED that is no truth value", {{"SORTED", "Yes"}}, defaults, true},
        {"a check value other than 0 and 1", {{"RUN_SOON", "2"}}, defaults, true},
        {"a column beyond 16 bits", {{"SORT_INDEX", "40000"}}, defaults, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share the fixture's store, so the keys of the row before, or the defaults
        // written for it, must go first.
        for (const char* key : {"LIST_MODE", "SORT_INDEX", "SORT_ORDER", "SORTED", "RUN_SOON"}) {
            store.RemoveSetting(QStringLiteral("HELP"), QString::fromLatin1(key));
        }
        for (const auto& [key, value] : c.stored) {
            store.WriteSetting(QStringLiteral("HELP"), QString::fromLatin1(key),
                               QString::fromUtf8(value));
        }
        // This call also does the writing, so it has to come before the keys are looked at below.
        EXPECT_EQ(LoadHelpViewState(store), c.read);
        if (c.defaultsWritten) {
            EXPECT_EQ(help("LIST_MODE"), QStringLiteral("1"));
            EXPECT_EQ(help("SORT_INDEX"), QStringLiteral("0"));
            EXPECT_EQ(help("SORT_ORDER"), QStringLiteral("0"));
            EXPECT_EQ(help("SORTED"), QStringLiteral("False"));
            EXPECT_EQ(help("RUN_SOON"), QStringLiteral("0"));
        } else {
            // What was stored stays; nothing is added.
            EXPECT_EQ(help("LIST_MODE"), c.stored.count("LIST_MODE")
                                             ? QString::fromUtf8(c.stored.at("LIST_MODE"))
                                             : QStringLiteral("<missing>"));
        }
    }
}

TEST_F(HelpStore, SavingWritesTheSevenKeysInOneReplacement) {
    // The count is taken relative to this point, so earlier replacements do not matter.
    const std::uint64_t before = store.replacementCount();
    // The point is left first: 1230 ends up in HELP_LEFT and 4560 in HELP_TOP.
    SaveHelpWindow(store, {1230, 4560}, HelpViewState{false, {1, 1, true}, true});
    // Two keys go to WINDOW and five to HELP, yet the file may be replaced only once; separate
    // writes would raise the count further.
    EXPECT_EQ(store.replacementCount(), before + 1);
    EXPECT_EQ(window("HELP_TOP"), QStringLiteral("4560"));
    EXPECT_EQ(window("HELP_LEFT"), QStringLiteral("1230"));
    EXPECT_EQ(help("LIST_MODE"), QStringLiteral("0"));
    EXPECT_EQ(help("SORT_INDEX"), QStringLiteral("1"));
    EXPECT_EQ(help("SORT_ORDER"), QStringLiteral("1"));
    EXPECT_EQ(help("SORTED"), QStringLiteral("True"));
    EXPECT_EQ(help("RUN_SOON"), QStringLiteral("1"));

    // A second save must overwrite the first one's values, including turning True back to False
    // and 1 back to 0.
    SaveHelpWindow(store, {0, 0}, HelpViewState{});
    EXPECT_EQ(help("LIST_MODE"), QStringLiteral("1"));
    EXPECT_EQ(help("SORTED"), QStringLiteral("False"));
    EXPECT_EQ(help("RUN_SOON"), QStringLiteral("0"));
    // What is saved reads back as it was.
    EXPECT_EQ(LoadHelpViewState(store), HelpViewState{});
}

// Each row holds its column texts, followed by the command word once more on its own.
TEST(HelpRows, TheSixBuiltInWordsWithTheirDescriptions) {
    const std::vector<HelpRow> expected{
        {{"@", "Windowを待機モードに変更します。"}, "@"},
        {{"@SETUP", "設定画面を起動します。"}, "@SETUP"},
        {{"@HELP", "コマンドヘルプ（この画面）を表示します。"}, "@HELP"},
        {{"@SYSTEM", "現在のシステムメモリーの残量を表示します。"}, "@SYSTEM"},
        {{"@EXITWIN", "Windowsを終了します。"}, "@EXITWIN"},
        {{"@EXIT", "トヴィクスランチを終了します。"}, "@EXIT"},
    };
    EXPECT_EQ(PredefinedHelpRows(), expected);
}

// Only a title makes a slot count as registered, whatever its other two texts hold.
TEST_F(HelpStore, RegisteredRowsAreTheTitledSlotsInSlotOrder) {
    // Slot 150 is written before slot 3 on purpose: the list must follow the slot numbers, not the
    // order of writing.
    WriteUserCommand(store, 150,
                     {QStringLiteral("後"), QStringLiteral("LATE"), QStringLiteral("/b")});
    WriteUserCommand(store, 3,
                     {QStringLiteral("前"), QStringLiteral("EARLY"), QStringLiteral("/a x")});
    // A word and a target without a title: an empty slot, not listed.
    WriteUserCommand(store, 7, {QString(), QStringLiteral("HIDDEN"), QStringLiteral("/c")});
    // A title alone: listed with empty texts.
    store.WriteSetting(UserCommandSection(200), UserCommandNameKey(200), QStringLiteral("題"));
    // Slot 200 has no stored word, so both its word column and the separate word are empty. Slot 7
    // must not appear.
    const std::vector<HelpRow> expected{
        {{"前", "EARLY", "/a x"}, "EARLY"},
        {{"後", "LATE", "/b"}, "LATE"},
        {{"題", "", ""}, ""},
    };
    EXPECT_EQ(UserDefinedHelpRows(store), expected);
}

}  // namespace
}  // namespace tovix
