// What the store could not get into its file: the sections still waiting,
// why the last replacement failed, and whether the store refuses to
// replace a file it cannot read. A program ending with unsaved changes
// says exactly this.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "StoreTestSupport.h"
#include "WriteProtectedFolder.h"
#include "settings/SettingsStore.h"

namespace tovix {
namespace {

using test::StoreFolder;

const QString kWindow = QStringLiteral("WINDOW");
const QString kHistory = QStringLiteral("HISTORY");

TEST(StoreUnsaved, AFolderThatCannotBeWrittenLeavesTheSectionsWaitingUntilItCan) {
    StoreFolder folder;
    SettingsStore store(folder.file());
    ASSERT_TRUE(store.WriteSetting(kWindow, QStringLiteral("MAIN_TOP"), QStringLiteral("0")));
    EXPECT_TRUE(store.unsavedSections().isEmpty());

    WriteProtectedFolder readOnly(folder.folder());
    if (!readOnly.protect()) {
        GTEST_SKIP() << kCannotProtect;
    }
    EXPECT_FALSE(store.WriteSetting(kWindow, QStringLiteral("MAIN_LEFT"), QStringLiteral("15")));
    {
        const SettingsStore::Batch batch(store);
        store.WriteSetting(kHistory, QStringLiteral("1"), QStringLiteral("ls"));
        store.WriteSetting(QStringLiteral("window"), QStringLiteral("MAIN_TOP"),
                           QStringLiteral("30"));
    }
    EXPECT_FALSE(store.lastWriteSucceeded());
    EXPECT_FALSE(store.lastWriteError().isEmpty());
    EXPECT_FALSE(store.writesRefused());  // the file itself reads fine
    EXPECT_EQ(store.unsavedSections(), (QStringList{kWindow, kHistory}));

    // Writable again: the next replacement takes everything waiting.
    readOnly.release();
    ASSERT_TRUE(store.WriteSetting(kHistory, QStringLiteral("2"), QStringLiteral("pwd")));
    EXPECT_TRUE(store.unsavedSections().isEmpty());
    EXPECT_TRUE(store.lastWriteError().isEmpty());
    SettingsStore disk(folder.file());
    EXPECT_EQ(disk.ReadSetting(kWindow, QStringLiteral("MAIN_LEFT")), QStringLiteral("15"));
    EXPECT_EQ(disk.ReadSetting(kWindow, QStringLiteral("MAIN_TOP")), QStringLiteral("30"));
    EXPECT_EQ(disk.ReadSetting(kHistory, QStringLiteral("1")), QStringLiteral("ls"));
}

TEST(StoreUnsaved, AFileThatCannotBeReadIsRefusedUntilItCanBeReadAgain) {
    StoreFolder folder;
    SettingsStore store(folder.file());
    ASSERT_TRUE(store.WriteSetting(kWindow, QStringLiteral("MAIN_TOP"), QStringLiteral("0")));
    EXPECT_FALSE(store.writesRefused());

    // A link to itself: every open ends in a loop.
    ASSERT_TRUE(QFile::remove(folder.file()));
    ASSERT_EQ(::symlink("TovixLanch.ini", QFile::encodeName(folder.file()).constData()), 0);
    EXPECT_TRUE(store.writesRefused());
    EXPECT_FALSE(store.WriteSetting(kHistory, QStringLiteral("1"), QStringLiteral("ls")));
    EXPECT_TRUE(store.lastWriteError().contains(QStringLiteral("読み込めません")))
        << store.lastWriteError().toStdString();
    EXPECT_EQ(store.unsavedSections(), QStringList{kHistory});
    EXPECT_TRUE(QFileInfo(folder.file()).isSymLink());

    // A readable file in its place: the store takes it in and writes again.
    ASSERT_TRUE(QFile::remove(folder.file()));
    test::WriteInPlace(folder.file(), "[WINDOW]\nMAIN_TOP=45\n");
    EXPECT_FALSE(store.writesRefused());
    EXPECT_TRUE(store.unsavedSections().isEmpty());
    SettingsStore disk(folder.file());
    EXPECT_EQ(disk.ReadSetting(kWindow, QStringLiteral("MAIN_TOP")), QStringLiteral("45"));
    EXPECT_EQ(disk.ReadSetting(kHistory, QStringLiteral("1")), QStringLiteral("ls"));
}

}  // namespace
}  // namespace tovix
