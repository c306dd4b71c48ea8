/*
 * Checks how the settings records are filled from the settings file and written back: defaults,
 * odd values, key order and round trips. The fixture's helpers write a text to the test's own
 * folder and load it, optionally save the result, or read one key back as text. To see what
 * reached the file, the tests open another SettingsStore on it instead of looking at the records
 * in memory. Where whole sets of records must agree, both are saved and the two files are compared
 * as text.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "StoreTestSupport.h"
#include "settings/SettingsRecords.h"
#include "settings/SettingsStore.h"

namespace tovix {
namespace {

using test::StoreFolder;

// GoogleTest makes a new fixture for each test, so no test sees the file another one left behind.
class SettingsRecordsTest : public ::testing::Test {
  protected:
    // Loads records from a file holding the given text.
    SettingsRecords loadFrom(const QByteArray& text) {
        // The folder does not exist until something creates it; the first test relies on that to
        // show that loading writes nothing.
        EXPECT_TRUE(QDir().mkpath(folder.folder()));
        test::WriteInPlace(folder.file(), text);
        SettingsStore store(folder.file());
        SettingsRecords records;
        LoadSettings(store, records);
        // A text the store itself complains about fails the test here. An unreadable number is no
        // such problem: it passes this point and shows only in the record's field.
        EXPECT_FALSE(store.takeProblem());
        return records;
    }
    QString stored(const QString& section, const QString& key) {
        SettingsStore store(folder.file());
        // The marker tells a key that is absent from one stored with an empty value.
        return store.ReadSetting(section, key, QStringLiteral("<missing>"));
    }
    void loadAndSave(const QByteArray& text) {
        SettingsRecords records = loadFrom(text);
        // The store that loadFrom used is gone by now, so this one reads the file afresh before
        // saving into it.
        SettingsStore store(folder.file());
        SaveSettings(store, records);
    }

    StoreFolder folder;
};

TEST_F(SettingsRecordsTest, AnEmptyStoreGivesEveryDefault) {
    SettingsStore store(folder.file());
    SettingsRecords records;
    LoadSettings(store, records);

    // Newly made records are not yet the defaults: HOTKEY_ERRORWARNING, for one, starts at 0 and
    // becomes 1 only through LoadSettings. The values that differ are therefore set by hand here.
    SettingsRecords expected;
    expected.hotKey.HOTKEY_ERRORWARNING = 1;
    expected.run.EditorName = QStringLiteral("notepad.exe");
    expected.run.UseSound = QStringLiteral("1");
    expected.run.UseMessage = QStringLiteral("0");
    expected.resourceWarn.WarnValueSystemResource = 25;
    expected.start.StartPos = 4;
    expected.start.StartMode = 1;
    expected.view.LanchMode = 1;
    // Everything else stays zero or empty: compare the records as saved.
    StoreFolder other;
    // Both copies go to the roots and not to folder.folder(), which must still be absent at the
    // end of the test.
    SettingsStore loaded(folder.root() + QStringLiteral("/loaded.ini"));
    SettingsStore wanted(other.root() + QStringLiteral("/wanted.ini"));
    SaveSettings(loaded, records);
    SaveSettings(wanted, expected);
    EXPECT_EQ(test::ReadText(loaded.filePath()), test::ReadText(wanted.filePath()));
    // The fields are checked directly as well, because a value that saving wrote wrongly in the
    // same way twice would not show in the comparison of the files.
    EXPECT_EQ(records.hotKey.HOTKEY_ERRORWARNING, 1);
    EXPECT_EQ(records.run.EditorName, QStringLiteral("notepad.exe"));
    EXPECT_EQ(records.run.UseSound, QStringLiteral("1"));
    EXPECT_EQ(records.run.UseMessage, QStringLiteral("0"));
    EXPECT_EQ(records.resourceWarn.WarnValueSystemResource, 25);
    EXPECT_EQ(records.resourceWarn.WarnValueFreeMemory, 0.0f);
    EXPECT_EQ(records.start.StartPos, 4);
    EXPECT_EQ(records.start.StartMode, 1);
    EXPECT_EQ(records.view.LanchMode, 1);
    EXPECT_EQ(records.view.MouseView, 0);
    EXPECT_TRUE(records.search.SearchFolderName[4].isEmpty());
    EXPECT_FALSE(QDir(folder.folder()).exists()) << "loading wrote something";
}

// A default stands in only for an absent key. These keys are present but hold words, a number
// beyond 16 bits and nothing at all, so the fields become 0 and not 4, 25 and 1.
TEST_F(SettingsRecordsTest, AnUnreadableNumberLeavesTheFieldAtZeroNotTheDefault) {
    const SettingsRecords records = loadFrom(
        "[STARTDATA]\nStartPos=top left\n"
        "[RUNDATA]\nWarnValueSystemResource=100000\n"
        "[HOTKEY]\nHOTKEY_ERRORWARNING=\n");
    EXPECT_EQ(records.start.StartPos, 0);
    EXPECT_EQ(records.resourceWarn.WarnValueSystemResource, 0);
    EXPECT_EQ(records.hotKey.HOTKEY_ERRORWARNING, 0);
}

// The number is rounded before it is judged: "1.5" becomes 2, which is neither 0 nor 1 and so
// gives 0, and "0.5" rounds to the even 0. An absent key would give 1.
TEST_F(SettingsRecordsTest, LanchModeOtherThanZeroOrOneIsZero) {
    const struct {
        const char* stored;
        std::int16_t expected;
    } cases[] = {{"0", 0}, {"1", 1}, {"2", 0}, {"-1", 0}, {"1.5", 0}, {"0.5", 0}, {"x", 0}};
    for (const auto& c : cases) {
        const SettingsRecords records =
            loadFrom(QByteArray("[VIEWMODE]\nLanchMode=") + c.stored + "\n");
        EXPECT_EQ(records.view.LanchMode, c.expected) << c.stored;
    }
}

// Only the stored 2 is changed. The stored 0 must stay 0 and not turn into 1, the default for an
// absent key.
TEST_F(SettingsRecordsTest, StartModeTwoIsZeroAndThreeStays) {
    EXPECT_EQ(loadFrom("[STARTDATA]\nStartMode=2\n").start.StartMode, 0);
    EXPECT_EQ(loadFrom("[STARTDATA]\nStartMode=3\n").start.StartMode, 3);
    EXPECT_EQ(loadFrom("[STARTDATA]\nStartMode=0\n").start.StartMode, 0);
}

// Loading clears MouseView unless at least one of the four corners is exactly 1.
TEST_F(SettingsRecordsTest, MouseViewCountsOnlyWithACornerEnabled) {
    // Saving afterwards puts the cleared value into the file, so the stored 1 is lost and not
    // merely ignored.
    loadAndSave("[VIEWMODE]\nMouseView=1\nMouseViewPos_0=0\n");
    EXPECT_EQ(stored(QStringLiteral("VIEWMODE"), QStringLiteral("MouseView")), QStringLiteral("0"));
    for (int corner = 0; corner < 4; ++corner) {
        const QByteArray text =
            "[VIEWMODE]\nMouseView=1\nMouseViewPos_" + QByteArray::number(corner) + "=1\n";
        EXPECT_EQ(loadFrom(text).view.MouseView, 1) << corner;
    }
    // A corner value of 2 does not count as enabled, though it is not zero.
    EXPECT_EQ(loadFrom("[VIEWMODE]\nMouseView=1\nMouseViewPos_2=2\n").view.MouseView, 0);
}

// The field keeps the text as it was read, so "01" is saved as "01" and not as "1". Code that
// needs the meaning asks SettingIsOne.
TEST_F(SettingsRecordsTest, UseSoundIsHeldAsItsText) {
    const SettingsRecords records = loadFrom("[RUNDATA]\nUseSound=01\nUseMessage= 1.0\n");
    EXPECT_EQ(records.run.UseSound, QStringLiteral("01"));
    EXPECT_TRUE(SettingIsOne(records.run.UseSound));
    EXPECT_TRUE(SettingIsOne(records.run.UseMessage));
    loadAndSave("[RUNDATA]\nUseSound=01\n");
    EXPECT_EQ(stored(QStringLiteral("RUNDATA"), QStringLiteral("UseSound")), QStringLiteral("01"));
}

// The text is rounded to a whole number and then compared with 1: "1.4" gives 1 and counts, while
// "1.5" gives 2 and "0.5" gives 0. Text that is no number counts as not one.
TEST_F(SettingsRecordsTest, SettingIsOneReadsTheTextAsANumber) {
    const struct {
        const char* text;
        bool one;
    } cases[] = {{"1", true},    {"01", true}, {" 1 ", true}, {"1.4", true}, {"0.5", false},
                 {"1.5", false}, {"0", false}, {"", false},   {"yes", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(SettingIsOne(QString::fromLatin1(c.text)), c.one) << c.text;
    }
}

TEST_F(SettingsRecordsTest, WarnValueFreeMemoryIsWrittenAsShortDecimal) {
    // One value with a fraction and one without: a whole number is written with no decimal point.
    // The second round saves over the file of the first.
    for (const auto& [value, text] : {std::pair{7.5f, "7.5"}, std::pair{20.0f, "20"}}) {
        SettingsRecords records;
        records.resourceWarn.WarnValueFreeMemory = value;
        {
            // The block ends this store before the file is read back, so the checks below see what
            // was saved and not what this store holds.
            SettingsStore store(folder.file());
            SaveSettings(store, records);
        }
        EXPECT_EQ(stored(QStringLiteral("RUNDATA"), QStringLiteral("WarnValueFreeMemory")),
                  QString::fromLatin1(text));
        SettingsStore store(folder.file());
        SettingsRecords loaded;
        LoadSettings(store, loaded);
        EXPECT_EQ(loaded.resourceWarn.WarnValueFreeMemory, value);
    }
}

// The default for this key is 1, so a 0 has to be written out. If saving left zeros out, the next
// load would find no key and turn the warning on again.
TEST_F(SettingsRecordsTest, HotKeyErrorWarningZeroSurvivesARun) {
    SettingsRecords records;
    {
        SettingsStore store(folder.file());
        LoadSettings(store, records);
        records.hotKey.HOTKEY_ERRORWARNING = 0;
        SaveSettings(store, records);
    }
    EXPECT_EQ(stored(QStringLiteral("HOTKEY"), QStringLiteral("HOTKEY_ERRORWARNING")),
              QStringLiteral("0"));
    SettingsStore store(folder.file());
    SettingsRecords next;
    LoadSettings(store, next);
    EXPECT_EQ(next.hotKey.HOTKEY_ERRORWARNING, 0);
}

// Section names are matched without regard to case too. WatchFreeMemory stands under VIEWMODE in
// the file, although its field belongs to the resourceWarn record.
TEST_F(SettingsRecordsTest, KeysAreReadWithoutRegardToCase) {
    const SettingsRecords records =
        loadFrom("[viewmode]\nwatchfreememory=1\n[RunData]\nEDITORNAME=vi\n");
    EXPECT_EQ(records.resourceWarn.WatchFreeMemory, 1);
    EXPECT_EQ(records.run.EditorName, QStringLiteral("vi"));
}

TEST_F(SettingsRecordsTest, SavingWritesTheFileOnceInTheDocumentedOrder) {
    SettingsRecords records;
    records.run.EditorName = QStringLiteral("mousepad");
    records.search.SearchFolderName[0] = QStringLiteral("/home/user/bin");
    SettingsStore store(folder.file());
    SaveSettings(store, records);
    // All the keys go out in one replacement of the file, so a reader finds either the old
    // settings or the complete new ones, never some of each.
    EXPECT_EQ(store.replacementCount(), 1u);

    // These records were never loaded, so the values are the initial zeros and empty texts and not
    // the defaults. Fields that are zero or empty are still written, each with its key.
    const QStringList expected = {
        QStringLiteral("[HOTKEY]"),
        QStringLiteral("USE_HOTKEY_VIEWMODE=0"),
        QStringLiteral("USE_HOTKEY_VIEWSTYLE=0"),
        QStringLiteral("USE_HOTKEY_COMMANDVIEW=0"),
        QStringLiteral("HOTKEY_VIEWMODE=0"),
        QStringLiteral("HOTKEY_VIEWSTYLE=0"),
        QStringLiteral("HOTKEY_COMMANDVIEW=0"),
        QStringLiteral("HOTKEY_ERRORWARNING=0"),
        QStringLiteral("[RUNDATA]"),
        QStringLiteral("AddExe=0"),
        QStringLiteral("DelayAfterRun=0"),
        QStringLiteral("HideAfterRun=0"),
        QStringLiteral("UseEditor=0"),
        QStringLiteral("EditorName=mousepad"),
        QStringLiteral("UseMessage="),
        QStringLiteral("UseSound="),
        QStringLiteral("HideCommandAfterRun=0"),
        QStringLiteral("WarnSystemResource=0"),
        QStringLiteral("WarnValueSystemResource=0"),
        QStringLiteral("WarnValueFreeMemory=0"),
        QStringLiteral("WarnFreeMemory=0"),
        QStringLiteral("[VIEWMODE]"),
        QStringLiteral("WatchFreeMemory=0"),
        QStringLiteral("DoNotMove=0"),
        QStringLiteral("MouseView=0"),
        QStringLiteral("LanchMode=0"),
        QStringLiteral("MouseViewPos_0=0"),
        QStringLiteral("MouseViewPos_1=0"),
        QStringLiteral("MouseViewPos_2=0"),
        QStringLiteral("MouseViewPos_3=0"),
        QStringLiteral("CommandMouseView=0"),
        QStringLiteral("CommandStartPos=0"),
        QStringLiteral("CommandTopMost=0"),
        QStringLiteral("MainTopMost=0"),
        QStringLiteral("CommandMouseViewPos_0=0"),
        QStringLiteral("CommandMouseViewPos_1=0"),
        QStringLiteral("CommandMouseViewPos_2=0"),
        QStringLiteral("CommandMouseViewPos_3=0"),
        QStringLiteral("[SEARCHFILE]"),
        QStringLiteral("SearchFolderName_0=/home/user/bin"),
        QStringLiteral("SearchFolderName_1="),
        QStringLiteral("SearchFolderName_2="),
        QStringLiteral("SearchFolderName_3="),
        QStringLiteral("SearchFolderName_4="),
        QStringLiteral("SearchRank=0"),
        QStringLiteral("SearchSubFolder=0"),
        QStringLiteral("[STARTDATA]"),
        QStringLiteral("StartMode=0"),
        QStringLiteral("StartHide=0"),
        QStringLiteral("StartPos=0"),
        QStringLiteral("ShowCommandInput=0"),
    };
    // The whole list is compared, so an added, missing or moved key fails the test; a new setting
    // needs its line here at the right place.
    EXPECT_EQ(test::ContentLines(folder.file()), expected);
}

TEST_F(SettingsRecordsTest, EveryFieldRoundTrips) {
    SettingsRecords records;
    // The 26 fields get the numbers 1 to 26, each different, so a key read into the wrong field
    // changes the second file. A new plain number field belongs in this list.
    std::int16_t next = 1;
    for (std::int16_t* field : {&records.hotKey.USE_HOTKEY_VIEWMODE,
                                &records.hotKey.USE_HOTKEY_VIEWSTYLE,
                                &records.hotKey.USE_HOTKEY_COMMANDVIEW,
                                &records.hotKey.HOTKEY_VIEWMODE,
                                &records.hotKey.HOTKEY_VIEWSTYLE,
                                &records.hotKey.HOTKEY_COMMANDVIEW,
                                &records.hotKey.HOTKEY_ERRORWARNING,
                                &records.run.AddExe,
                                &records.run.DelayAfterRun,
                                &records.run.HideAfterRun,
                                &records.run.HideCommandAfterRun,
                                &records.run.UseEditor,
                                &records.resourceWarn.WarnSystemResource,
                                &records.resourceWarn.WarnValueSystemResource,
                                &records.resourceWarn.WatchFreeMemory,
                                &records.resourceWarn.WarnFreeMemory,
                                &records.start.StartPos,
                                &records.start.StartHide,
                                &records.start.ShowCommandInput,
                                &records.search.SearchSubFolder,
                                &records.search.SearchRank,
                                &records.view.DoNotMove,
                                &records.view.MainTopMost,
                                &records.view.CommandMouseView,
                                &records.view.CommandStartPos,
                                &records.view.CommandTopMost}) {
        *field = next++;
    }
    for (int i = 0; i < 4; ++i) {
        // The corners are 1 because MouseView, set below, would be cleared on loading without one.
        // The CommandMouseViewPos values get no such check and can be 10 to 13.
        records.view.MouseViewPos[i] = 1;
        records.view.CommandMouseViewPos[i] = std::int16_t(10 + i);
    }
    // These three fields are adjusted on loading, so they get values that loading leaves alone: a
    // LanchMode of 2 or a StartMode of 2 would come back as 0.
    records.view.MouseView = 1;
    records.view.LanchMode = 1;
    records.start.StartMode = 3;
    // Spaces at both ends, quotation marks and Japanese characters must all come through the file
    // unchanged.
    records.run.EditorName = QStringLiteral(" /opt/エディタ/bin/edit \"-n\" ");
    records.run.UseMessage = QStringLiteral("1");
    records.run.UseSound = QStringLiteral("01");
    records.resourceWarn.WarnValueFreeMemory = 12.5f;
    for (int i = 0; i < 5; ++i) {
        records.search.SearchFolderName[i] = QStringLiteral("/data/検索 %1").arg(i);
    }
    {
        SettingsStore store(folder.file());
        SaveSettings(store, records);
    }
    // This store reads from disk what the one above saved; the block made sure that one is
    // finished.
    SettingsStore store(folder.file());
    SettingsRecords loaded;
    LoadSettings(store, loaded);
    StoreFolder other;
    SettingsStore again(other.root() + QStringLiteral("/again.ini"));
    SaveSettings(again, loaded);
    // Equal files mean that each key written was loaded back as the same value. A field that
    // saving leaves out would be absent from both files and go unnoticed here.
    EXPECT_EQ(test::ReadText(again.filePath()), test::ReadText(folder.file()));
    EXPECT_EQ(loaded.run.EditorName, records.run.EditorName);
    // The last corner was set to 10 + 3.
    EXPECT_EQ(loaded.view.CommandMouseViewPos[3], 13);
    EXPECT_EQ(loaded.start.StartMode, 3);
}

}  // namespace
}  // namespace tovix
