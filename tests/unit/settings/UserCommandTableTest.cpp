/*
 * Checks how numbered command slots map to pages, sections and key names, and how commands and
 * page labels go through a store on a temporary file. The mapping tests need no store; the others
 * write through the table functions or the store, then read back and in places compare the file's
 * lines. The last test covers the two commands offered at first start.
 */
#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "settings/SettingsStore.h"
#include "settings/UserCommandTable.h"

namespace tovix {
namespace {

using test::StoreFolder;

// A page has ten slots and a section fifty, that is, five pages. Page 3, index 4 gives (3 - 1) *
// 10 + 4 + 1 = 25. The rows sit on the borders: page 5 ends with slot 50 in section 1, and page 6
// starts with slot 51 in section 2.
TEST(UserCommandTable, SlotsPagesAndSections) {
    const struct {
        int page;
        int index;
        int slot;
        const char* section;
    } cases[] = {
        {1, 0, 1, "USERCOMMAND_1"},    {1, 9, 10, "USERCOMMAND_1"},   {3, 4, 25, "USERCOMMAND_1"},
        {5, 9, 50, "USERCOMMAND_1"},   {6, 0, 51, "USERCOMMAND_2"},   {10, 9, 100, "USERCOMMAND_2"},
        {11, 0, 101, "USERCOMMAND_3"}, {16, 0, 151, "USERCOMMAND_4"}, {20, 9, 200, "USERCOMMAND_4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page) + " button " + std::to_string(c.index));
        EXPECT_EQ(UserCommandNumber(c.page, c.index), c.slot);
        // The section is reached from the slot and from the page. Both must agree, or a command
        // would be looked for in a section other than the one it was written to.
        EXPECT_EQ(UserCommandSection(c.slot), QLatin1StringView(c.section));
        EXPECT_EQ(UserCommandPageSection(c.page), QLatin1StringView(c.section));
    }
    EXPECT_EQ(UserCommandNameKey(57), QStringLiteral("NAME_57"));
    EXPECT_EQ(UserCommandCmdKey(57), QStringLiteral("CMD_57"));
    EXPECT_EQ(UserCommandRunKey(200), QStringLiteral("RUN_200"));
}

// The section number is the slot divided by 50 and rounded up: 99 gives 2, 199 gives 4 and 201
// gives 5. Slots outside 1 to 200 still give well-formed names, and 0 and -3 both give section 0.
TEST(UserCommandTable, KeyNamesAtEveryNumberOfDigitsAndOutsideTheTable) {
    const struct {
        int slot;
        const char* name;
        const char* cmd;
        const char* section;
    } cases[] = {
        {1, "NAME_1", "CMD_1", "USERCOMMAND_1"},
        {9, "NAME_9", "CMD_9", "USERCOMMAND_1"},
        {10, "NAME_10", "CMD_10", "USERCOMMAND_1"},
        {99, "NAME_99", "CMD_99", "USERCOMMAND_2"},
        {100, "NAME_100", "CMD_100", "USERCOMMAND_2"},
        {199, "NAME_199", "CMD_199", "USERCOMMAND_4"},
        {0, "NAME_0", "CMD_0", "USERCOMMAND_0"},
        {201, "NAME_201", "CMD_201", "USERCOMMAND_5"},
        {-3, "NAME_-3", "CMD_-3", "USERCOMMAND_0"},
        {1000, "NAME_1000", "CMD_1000", "USERCOMMAND_20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cmd);
        EXPECT_EQ(UserCommandNameKey(c.slot), QLatin1StringView(c.name));
        EXPECT_EQ(UserCommandCmdKey(c.slot), QLatin1StringView(c.cmd));
        EXPECT_EQ(UserCommandSection(c.slot), QLatin1StringView(c.section));
    }
    // A name handed out is an ordinary text: changing a copy changes nothing else.
    QString key = UserCommandRunKey(7);
    // Appending to the copy must not reach any text the function may hand out again, so the next
    // call has to give the plain name.
    key.append(u'x');
    EXPECT_EQ(UserCommandRunKey(7), QStringLiteral("RUN_7"));
}

TEST(UserCommandTable, WriteReadAndDelete) {
    StoreFolder folder;
    SettingsStore store(folder.file());
    const UserCommand command{QStringLiteral("エディタ"), QStringLiteral("EDIT"),
                              QStringLiteral("/usr/bin/mousepad \"%1\"")};
    WriteUserCommand(store, 57, command);
    // A command is three keys, yet the file is replaced once, so a reader of the file does not
    // meet a half-written command.
    EXPECT_EQ(store.replacementCount(), 1u);
    EXPECT_EQ(ReadUserCommand(store, 57), command);
    // Slot 57 lies in the second section, and its keys carry the slot number itself, not its place
    // within the section. The quotes inside the run target stay plain.
    EXPECT_EQ(test::ContentLines(folder.file()),
              QStringList({QStringLiteral("[USERCOMMAND_2]"), QStringLiteral("NAME_57=エディタ"),
                           QStringLiteral("CMD_57=EDIT"),
                           QStringLiteral("RUN_57=/usr/bin/mousepad \"%1\"")}));

    WriteUserCommand(store, 7, {QStringLiteral("七"), QString(), QStringLiteral("/bin/seven")});
    DeleteUserCommand(store, 7);
    // A deleted slot reads back as a default-made command, with no text left in any field.
    EXPECT_EQ(ReadUserCommand(store, 7), UserCommand());
    // The underscore in the pattern keeps the keys of slot 57 from matching.
    EXPECT_FALSE(test::ReadText(folder.file()).contains(QStringLiteral("_7=")));
    // Deleting a slot that holds nothing is no failure.
    DeleteUserCommand(store, 8);
    // Slot 57 must come through the deletions of slots 7 and 8 unchanged.
    EXPECT_EQ(ReadUserCommand(store, 57), command);
}

TEST(UserCommandTable, AnEmptyTitleMeansAnEmptySlot) {
    StoreFolder folder;
    SettingsStore store(folder.file());
    WriteUserCommand(store, 3, {QString(), QStringLiteral("X"), QStringLiteral("/bin/x")});
    // Only the title decides: the other two fields are filled, and the slot still counts as empty.
    EXPECT_TRUE(ReadUserCommand(store, 3).isEmpty());
    EXPECT_TRUE(ReadUserCommand(store, 4).isEmpty());
    // Being empty does not hide the rest; the run target is still stored and read back.
    EXPECT_EQ(ReadUserCommand(store, 3).RunTarget, QStringLiteral("/bin/x"));
    EXPECT_EQ(EmptySlotCaption, QStringLiteral("( none )"));
}

TEST(UserCommandTable, PageLabels) {
    StoreFolder folder;
    SettingsStore store(folder.file());
    store.WriteSetting(QStringLiteral("PAGELABEL"), QStringLiteral("Page_3"),
                       QStringLiteral("ゲーム"));
    // An empty label is stored as a value, so ReadSetting's default would not step in for it.
    // PageLabel has to test for empty text itself to fall back to the page number, as for a page
    // with no label.
    store.WriteSetting(QStringLiteral("PAGELABEL"), QStringLiteral("Page_4"), QString());
    EXPECT_EQ(PageLabel(store, 1), QStringLiteral("1 ページ"));
    EXPECT_EQ(PageLabel(store, 3), QStringLiteral("ゲーム"));
    EXPECT_EQ(PageLabel(store, 4), QStringLiteral("4 ページ"));
    EXPECT_EQ(PageLabel(store, 20), QStringLiteral("20 ページ"));
}

TEST(UserCommandTable, FirstStartCommands) {
    // A folder may come with or without a slash at its end, and the root is nothing but a slash;
    // the path must have exactly one slash before the file name in each case.
    const struct {
        const char* folder;
        const char* text;
    } cases[] = {
        {"/usr/lib/tovixlanch", "/usr/lib/tovixlanch/使い方.txt"},
        {"/opt/tovix/", "/opt/tovix/使い方.txt"},
        {"/", "/使い方.txt"},
    };
    for (const auto& c : cases) {
        // The expected paths hold Japanese text in plain char strings, so they are decoded as
        // UTF-8 and not as Latin-1.
        const FirstStartCommand text = FirstStartTextCommand(QString::fromUtf8(c.folder));
        EXPECT_EQ(text.slot, 1);
        EXPECT_EQ(text.command.Title, QStringLiteral("使い方(テキスト)"));
        EXPECT_EQ(text.command.CommandWord, QStringLiteral("HOWTOUSE"));
        EXPECT_EQ(text.command.RunTarget, QString::fromUtf8(c.text));
    }
    const FirstStartCommand doc = FirstStartDocCommand(QStringLiteral("/"));
    EXPECT_EQ(doc.slot, 2);
    EXPECT_EQ(doc.command.Title, QStringLiteral("使い方(ワード)"));
    EXPECT_EQ(doc.command.CommandWord, QStringLiteral("HOWTOUSE"));
    EXPECT_EQ(doc.command.RunTarget, QStringLiteral("/使い方.doc"));
    EXPECT_EQ(FirstStartDocumentPath(QStringLiteral("/opt/x"), QStringLiteral("使い方.doc")),
              QStringLiteral("/opt/x/使い方.doc"));
}

}  // namespace
}  // namespace tovix
