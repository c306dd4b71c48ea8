// The organiser's working copy and the store: reading the 200 slots, OK's
// 600 keys in one replacement and telling pending changes. A real store in
// a temporary folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "settings/SettingsStore.h"
#include "windows/organiser/OrganiserTable.h"

namespace tovix {
namespace {

struct OrganiserStore : ::testing::Test {
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("TovixLanch.ini"));
    SettingsStore store{path};

    QString stored(int slot, QString (*key)(int)) {
        return store.ReadSetting(UserCommandSection(slot), key(slot), QStringLiteral("<missing>"));
    }
};

const UserCommand kEditor{QStringLiteral("エディタ"), QStringLiteral("edit"),
                          QStringLiteral("/usr/bin/mousepad \"a b\"")};
const UserCommand kTerm{QStringLiteral("端末"), QStringLiteral("TERM"), QStringLiteral("xterm")};

TEST_F(OrganiserStore, FreeSlotsReadAsNone) {
    WriteUserCommand(store, 1, kEditor);
    // A word and a target without a title: the slot is free all the same.
    WriteUserCommand(store, 200, {QString(), QStringLiteral("W"), QStringLiteral("/t")});
    const OrganiserTable table = ReadOrganiserTable(store);
    EXPECT_EQ(table[0], kEditor);
    EXPECT_EQ(table[1], (UserCommand{QStringLiteral("( none )"), QString(), QString()}));
    EXPECT_EQ(table[199],
              (UserCommand{QStringLiteral("( none )"), QStringLiteral("W"), QStringLiteral("/t")}));
}

TEST_F(OrganiserStore, OkWritesAll600KeysAsTheyStandInOneReplacement) {
    WriteUserCommand(store, 1, kEditor);
    WriteUserCommand(store, 12, kTerm);
    OrganiserTable table = ReadOrganiserTable(store);
    std::swap(table[0], table[11]);
    const std::uint64_t before = store.replacementCount();
    ASSERT_TRUE(WriteOrganiserTable(store, table));
    EXPECT_EQ(store.replacementCount(), before + 1);
    EXPECT_EQ(ReadUserCommand(store, 1), kTerm);
    // No case conversion: the word stays as it stood.
    EXPECT_EQ(ReadUserCommand(store, 12), kEditor);
    // Every free slot gets its three keys, empty: "( none )" is not stored.
    for (int slot = 2; slot <= 200; ++slot) {
        if (slot == 12) {
            continue;
        }
        SCOPED_TRACE(slot);
        ASSERT_EQ(stored(slot, UserCommandNameKey), QString());
        ASSERT_EQ(stored(slot, UserCommandCmdKey), QString());
        ASSERT_EQ(stored(slot, UserCommandRunKey), QString());
    }
    EXPECT_TRUE(OrganiserTableIsStored(store, table));
}

TEST_F(OrganiserStore, PendingChangesAreToldApart) {
    WriteUserCommand(store, 10, kEditor);
    WriteUserCommand(store, 11, kTerm);
    OrganiserTable table = ReadOrganiserTable(store);
    EXPECT_TRUE(OrganiserTableIsStored(store, table));
    std::swap(table[9], table[10]);
    EXPECT_FALSE(OrganiserTableIsStored(store, table));
    // Moved back: nothing is pending any more.
    std::swap(table[9], table[10]);
    EXPECT_TRUE(OrganiserTableIsStored(store, table));
    // Two free slots swapped change nothing.
    std::swap(table[0], table[1]);
    EXPECT_TRUE(OrganiserTableIsStored(store, table));
    table[1].RunTarget = QStringLiteral("/x");
    EXPECT_FALSE(OrganiserTableIsStored(store, table));
}

TEST_F(OrganiserStore, AStoreThatCannotBeSavedIsReported) {
    WriteUserCommand(store, 1, kEditor);
    OrganiserTable table = ReadOrganiserTable(store);
    std::swap(table[0], table[1]);
    // The settings file has become a folder: nothing can replace it.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));
    EXPECT_FALSE(WriteOrganiserTable(store, table));
    // The store still holds the arrangement in memory.
    EXPECT_EQ(ReadUserCommand(store, 2), kEditor);
}

}  // namespace
}  // namespace tovix
