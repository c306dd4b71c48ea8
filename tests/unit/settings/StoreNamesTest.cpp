// Section and key names match without regard to letter case; the spelling
// first written stays in the file.
#include <gtest/gtest.h>

#include <QDir>

#include "StoreTestSupport.h"
#include "settings/SettingsStore.h"

namespace tovix {
namespace {

using test::StoreFolder;

// Both names of a setting are varied in case on write, read and remove. Each check fails if any
// one path compares names exactly instead of folding case.
TEST(StoreNames, MatchWithoutRegardToCaseAndKeepTheFirstSpelling) {
    StoreFolder folder;
    SettingsStore store(folder.file());
    store.WriteSetting(QStringLiteral("RunData"), QStringLiteral("WarnValueSystemResource"),
                       QStringLiteral("25"));
    // Neither name is spelled as it was written, so a hit here proves that the section lookup and
    // the key lookup both ignore case.
    EXPECT_EQ(
        store.ReadSetting(QStringLiteral("RUNDATA"), QStringLiteral("WARNVALUESYSTEMRESOURCE")),
        QStringLiteral("25"));
    // This write must land on the entry made above. If it did not match, the file would gain a
    // second section or key, and which value a reader got would depend on the order of the lines.
    store.WriteSetting(QStringLiteral("RUNDATA"), QStringLiteral("warnvaluesystemresource"),
                       QStringLiteral("30"));
    // Full-width letters have cases too.
    store.WriteSetting(QStringLiteral("ＷＩＮＤＯＷ"), QStringLiteral("ｍａｉｎ"),
                       QStringLiteral("1"));
    // The section and the key swap case in opposite directions, so folding only ASCII letters
    // would leave two sections here.
    store.WriteSetting(QStringLiteral("ｗｉｎｄｏｗ"), QStringLiteral("ＭＡＩＮ"),
                       QStringLiteral("2"));

    // Four writes leave two headers and two keys: each value comes from the later write, 30 and 2,
    // and each spelling from the earlier one.
    EXPECT_EQ(
        test::ContentLines(folder.file()),
        QStringList({QStringLiteral("[RunData]"), QStringLiteral("WarnValueSystemResource=30"),
                     QStringLiteral("[ＷＩＮＤＯＷ]"), QStringLiteral("ｍａｉｎ=2")}));

    // A second store has only the file to go by, so these lookups test names that were parsed, not
    // names the first store still holds in memory.
    SettingsStore reopened(folder.file());
    EXPECT_EQ(
        reopened.ReadSetting(QStringLiteral("rundata"), QStringLiteral("WarnValueSystemResource")),
        QStringLiteral("30"));
    EXPECT_EQ(reopened.ReadSetting(QStringLiteral("Ｗｉｎｄｏｗ"), QStringLiteral("Ｍａｉｎ")),
              QStringLiteral("2"));
    EXPECT_TRUE(reopened.RemoveSetting(QStringLiteral("RUNDATA"),
                                       QStringLiteral("WARNVALUESYSTEMRESOURCE")));
    // The default tells a removed key from one that is still there with empty text.
    EXPECT_EQ(
        reopened.ReadSetting(QStringLiteral("RunData"), QStringLiteral("WarnValueSystemResource"),
                             QStringLiteral("gone")),
        QStringLiteral("gone"));
}

// A lone surrogate (only an escape in the file can give one) stays what it
// is: the letters around it still match in any case, and it is never taken
// for U+FFFD, the character Qt's upper-casing puts in its place.
TEST(StoreNames, ALoneSurrogateNeitherSplitsNorJoinsNames) {
    StoreFolder folder;
    SettingsStore store(folder.file());
    // QString holds UTF-16 units and accepts half of a pair. UTF-8 has no form for it, so this key
    // can survive in the file only as an escape.
    const QString lone = QString(QChar(0xD800));
    store.WriteSetting(QStringLiteral("s"), QStringLiteral("w") + lone + QStringLiteral("x"),
                       QStringLiteral("1"));
    EXPECT_EQ(
        store.ReadSetting(QStringLiteral("S"), QStringLiteral("W") + lone + QStringLiteral("X")),
        QStringLiteral("1"));
    // Folding both names with plain upper-casing would make them equal, and this read would give 1
    // instead of the default.
    EXPECT_EQ(
        store.ReadSetting(QStringLiteral("s"), QStringLiteral("w\uFFFDx"), QStringLiteral("none")),
        QStringLiteral("none"));
    // The two keys now differ only in their middle character. If they were joined, this write
    // would replace the 1 that the reopened store is asked for below.
    store.WriteSetting(QStringLiteral("s"), QStringLiteral("w\uFFFDx"), QStringLiteral("2"));
    SettingsStore reopened(folder.file());
    EXPECT_EQ(
        reopened.ReadSetting(QStringLiteral("S"), QStringLiteral("W") + lone + QStringLiteral("x")),
        QStringLiteral("1"));
    EXPECT_EQ(reopened.ReadSetting(QStringLiteral("S"), QStringLiteral("W\uFFFDX")),
              QStringLiteral("2"));
}

TEST(StoreNames, HandWrittenSpellingIsMatchedToo) {
    StoreFolder folder;
    // StoreFolder only names the folder, and WriteInPlace can create a file but not the directory
    // it sits in.
    ASSERT_TRUE(QDir().mkpath(folder.folder()));
    test::WriteInPlace(folder.file(), "[window]\nmain_left=1230\n");
    SettingsStore store(folder.file());
    EXPECT_EQ(store.ReadSetting(QStringLiteral("WINDOW"), QStringLiteral("MAIN_LEFT")),
              QStringLiteral("1230"));
    store.WriteSetting(QStringLiteral("WINDOW"), QStringLiteral("MAIN_LEFT"), QStringLiteral("45"));
    // The header and key typed by hand keep their small letters although the write used capitals;
    // only the value changes from 1230 to 45.
    EXPECT_EQ(test::ContentLines(folder.file()),
              QStringList({QStringLiteral("[window]"), QStringLiteral("main_left=45")}));
}

TEST(StoreNames, MissingKeysGiveTheDefaultAndEmptyTextIsAValue) {
    StoreFolder folder;
    SettingsStore store(folder.file());
    EXPECT_EQ(store.ReadSetting(QStringLiteral("NOSECTION"), QStringLiteral("Key"),
                                QStringLiteral("default")),
              QStringLiteral("default"));
    // A null QString is stored as a key with empty text, not treated as a removal.
    store.WriteSetting(QStringLiteral("RUNDATA"), QStringLiteral("EditorName"), QString());
    // QString compares null and empty as equal, so this asks only that the stored empty text wins
    // over the default.
    EXPECT_EQ(store.ReadSetting(QStringLiteral("RUNDATA"), QStringLiteral("EditorName"),
                                QStringLiteral("notepad.exe")),
              QString());
    // Here the section exists and only the key is missing, unlike the first read, where both are.
    EXPECT_EQ(store.ReadSetting(QStringLiteral("RUNDATA"), QStringLiteral("Other"),
                                QStringLiteral("default")),
              QStringLiteral("default"));
}

TEST(StoreNames, RemovingAMissingKeyFailsAndTouchesNothing) {
    StoreFolder folder;
    SettingsStore store(folder.file());
    store.WriteSetting(QStringLiteral("HISTORY"), QStringLiteral("1"), QStringLiteral("@HELP"));
    // Comparing this count before and after shows that the failed removals did not replace the
    // file, which its content alone could not show.
    const auto replacements = store.replacementCount();
    EXPECT_FALSE(store.RemoveSetting(QStringLiteral("HISTORY"), QStringLiteral("2")));
    EXPECT_FALSE(store.RemoveSetting(QStringLiteral("NOSECTION"), QStringLiteral("1")));
    EXPECT_EQ(store.replacementCount(), replacements);
    EXPECT_TRUE(store.RemoveSetting(QStringLiteral("history"), QStringLiteral("1")));
    EXPECT_FALSE(store.RemoveSetting(QStringLiteral("HISTORY"), QStringLiteral("1")));
    // Removing the last key leaves its section header in the file.
    EXPECT_EQ(test::ContentLines(folder.file()), QStringList({QStringLiteral("[HISTORY]")}));
}

}  // namespace
}  // namespace tovix
