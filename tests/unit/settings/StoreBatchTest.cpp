// Writes outside a batch replace the file at once; a batch replaces it once
// at its end; every write is visible to the next read at once.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "StoreTestSupport.h"
#include "settings/SettingsStore.h"

namespace tovix {
namespace {

using test::StoreFolder;

// Compares replacementCount() with the bytes on disk, so a missing or an extra save shows up as a
// wrong number. Batches are scoped by braces, and the save happens when the outermost one is
// destroyed, so the final count is checked after the closing brace. Slot() rounds up to spread
// keys over sections of fifty: 1 to 50 give USERCOMMAND_1, 51 gives USERCOMMAND_2 and 200 gives
// USERCOMMAND_4.
QString Slot(int n) {
    return QStringLiteral("USERCOMMAND_%1").arg((n + 49) / 50);
}

TEST(StoreBatch, EachWriteOutsideABatchReplacesTheFile) {
    StoreFolder folder;
    SettingsStore store(folder.file());
    EXPECT_EQ(store.replacementCount(), 0u);
    EXPECT_FALSE(QFileInfo::exists(folder.file()));
    EXPECT_TRUE(
        store.WriteSetting(QStringLiteral("HISTORY"), QStringLiteral("1"), QStringLiteral("a")));
    EXPECT_EQ(store.replacementCount(), 1u);
    EXPECT_TRUE(test::ReadText(folder.file()).contains(QStringLiteral("1=a")));
    EXPECT_TRUE(
        store.WriteSetting(QStringLiteral("HISTORY"), QStringLiteral("1"), QStringLiteral("b")));
    EXPECT_EQ(store.replacementCount(), 2u);
    // Writing what is stored already changes nothing.
    EXPECT_TRUE(
        store.WriteSetting(QStringLiteral("HISTORY"), QStringLiteral("1"), QStringLiteral("b")));
    // The equal write still returned true, so true means the value is stored, not that the file
    // was replaced.
    EXPECT_EQ(store.replacementCount(), 2u);
    EXPECT_TRUE(store.lastWriteSucceeded());
}

TEST(StoreBatch, SixHundredKeysReplaceTheFileOnceAndAreReadableAtOnce) {
    StoreFolder folder;
    SettingsStore store(folder.file());
    store.WriteSetting(QStringLiteral("Password"), QStringLiteral("Version"),
                       QStringLiteral("1.10"));
    // Taken after a first write, so that there is a file whose bytes the batch must leave alone
    // until it ends.
    const QByteArray before = test::ReadBytes(folder.file());
    const auto replacements = store.replacementCount();
    {
        SettingsStore::Batch batch(store);
        // 200 rounds of three keys make the six hundred, spread over four sections.
        for (int n = 1; n <= 200; ++n) {
            store.WriteSetting(Slot(n), QStringLiteral("NAME_%1").arg(n),
                               QStringLiteral("アプリ %1").arg(n));
            store.WriteSetting(Slot(n), QStringLiteral("CMD_%1").arg(n),
                               QStringLiteral("APP%1").arg(n));
            store.WriteSetting(Slot(n), QStringLiteral("RUN_%1").arg(n),
                               QStringLiteral("/usr/bin/app%1 --flag").arg(n));
            EXPECT_EQ(store.ReadSetting(Slot(n), QStringLiteral("NAME_%1").arg(n)),
                      QStringLiteral("アプリ %1").arg(n));
        }
        {
            // Ending a nested batch must not save, because the outer one is still open.
            SettingsStore::Batch inner(store);
            store.RemoveSetting(Slot(7), QStringLiteral("RUN_7"));
        }
        EXPECT_EQ(store.replacementCount(), replacements) << "an inner batch wrote the file";
        EXPECT_EQ(test::ReadBytes(folder.file()), before);
        // The default tells a removed key from one that is stored but empty.
        EXPECT_EQ(store.ReadSetting(Slot(7), QStringLiteral("RUN_7"), QStringLiteral("gone")),
                  QStringLiteral("gone"));
    }
    EXPECT_EQ(store.replacementCount(), replacements + 1);

    // A second store has to load from disk, so this checks the saved file and not the memory of
    // the first store.
    SettingsStore reopened(folder.file());
    for (int n = 1; n <= 200; ++n) {
        EXPECT_EQ(reopened.ReadSetting(Slot(n), QStringLiteral("CMD_%1").arg(n)),
                  QStringLiteral("APP%1").arg(n));
    }
    EXPECT_EQ(reopened.ReadSetting(Slot(7), QStringLiteral("RUN_7"), QStringLiteral("gone")),
              QStringLiteral("gone"));
}

TEST(StoreBatch, ABatchWithoutChangesDoesNotWrite) {
    StoreFolder folder;
    SettingsStore store(folder.file());
    store.WriteSetting(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v"));
    {
        SettingsStore::Batch batch(store);
        store.ReadSetting(QStringLiteral("A"), QStringLiteral("k"));
        store.WriteSetting(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v"));
    }
    // The one replacement is the write before the batch.
    EXPECT_EQ(store.replacementCount(), 1u);
}

}  // namespace
}  // namespace tovix
