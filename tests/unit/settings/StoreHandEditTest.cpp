// Edits made to the file while the store is open are seen by the next read
// and survive the next write. The edits follow the store's own writes at
// once, well inside one tick of the file system's clock.
#include <gtest/gtest.h>

#include <QFile>
#include <cstdint>
#include <utility>

#include "StoreTestSupport.h"
#include "settings/SettingsStore.h"
#include "settings/UserCommandTable.h"

namespace tovix {
namespace {

using test::StoreFolder;

// Plays an editor that saves the settings file behind an open SettingsStore, then checks the
// values, the revision and the text on disk. Tests on StoreHandEdit run once for each way of
// saving: InPlace rewrites the same file, while ByRename puts another file in its place. Usually
// the store writes first, the test alters the bytes and saves them with edit(), and the next call
// on the store must notice. Later writes have to build on the edited text, not on what the store
// remembered.
enum class EditorSave { InPlace, ByRename };

// The folder is a member, so each test starts with a fresh one and it outlives the store, which is
// a local of the test body.
class StoreHandEdit : public ::testing::TestWithParam<EditorSave> {
  protected:
    // Replaces the whole content, so a test that wants to keep the store's lines reads the file
    // first and changes that text.
    void edit(const QByteArray& bytes) {
        if (GetParam() == EditorSave::InPlace) {
            test::WriteInPlace(folder.file(), bytes);
        } else {
            test::ReplaceByRename(folder.file(), bytes);
        }
    }
    StoreFolder folder;
};

TEST_P(StoreHandEdit, AnAddedPageLabelIsSeenAndSurvivesTheNextWrite) {
    SettingsStore store(folder.file());
    store.WriteSetting(QStringLiteral("STARTDATA"), QStringLiteral("StartPos"),
                       QStringLiteral("4"));
    // With no label stored, the page number makes the default. Asking before the edit also makes
    // sure that an earlier answer does not stick.
    EXPECT_EQ(PageLabel(store, 3), QStringLiteral("3 ページ"));

    QByteArray text = test::ReadBytes(folder.file());
    text += "\n[PAGELABEL]\nPage_3=よく使う\n";
    edit(text);

    EXPECT_EQ(PageLabel(store, 3), QStringLiteral("よく使う"));
    store.WriteSetting(QStringLiteral("STARTDATA"), QStringLiteral("StartHide"),
                       QStringLiteral("1"));
    const QStringList lines = test::ContentLines(folder.file());
    // The three lines come from the edit, the write after it and the write before it, so neither
    // side may overwrite the other.
    EXPECT_TRUE(lines.contains(QStringLiteral("Page_3=よく使う")));
    EXPECT_TRUE(lines.contains(QStringLiteral("StartHide=1")));
    EXPECT_TRUE(lines.contains(QStringLiteral("StartPos=4")));
}

TEST_P(StoreHandEdit, TheRevisionChangesWithEveryChangeAndOnlyThen) {
    SettingsStore store(folder.file());
    const QString section = QStringLiteral("STARTDATA");
    const QString key = QStringLiteral("StartPos");
    store.WriteSetting(section, key, QStringLiteral("4"));
    std::uint64_t seen = store.revision();
    // exchange() stores the new revision and returns the old one, so each call compares with the
    // call before and moves the baseline. If the revision goes from 5 to 6, the first call gives
    // true and a second gives false, so call it once per step.
    const auto changed = [&] {
        const std::uint64_t now = store.revision();
        return std::exchange(seen, now) != now;
    };

    store.ReadSetting(section, key);
    EXPECT_FALSE(changed()) << "a read";
    store.WriteSetting(section, key, QStringLiteral("4"));
    EXPECT_FALSE(changed()) << "the same value written";
    EXPECT_FALSE(store.RemoveSetting(section, QStringLiteral("Missing")));
    EXPECT_FALSE(changed()) << "a key that is not there removed";
    store.WriteSetting(section, key, QStringLiteral("2"));
    EXPECT_TRUE(changed()) << "another value";
    store.WriteSetting(section, QStringLiteral("StartHide"), QStringLiteral("1"));
    EXPECT_TRUE(changed()) << "a new key";
    EXPECT_TRUE(store.RemoveSetting(section, QStringLiteral("StartHide")));
    EXPECT_TRUE(changed()) << "a key removed";
    {
        const SettingsStore::Batch batch(store);
        store.WriteSetting(section, key, QStringLiteral("3"));
        // The revision moves with the write itself, not with the save at the end of the batch,
        // which must not count again.
        EXPECT_TRUE(changed()) << "inside a batch";
    }
    EXPECT_FALSE(changed()) << "the batch saved";

    // A hand edit of the same length.
    QByteArray text = test::ReadBytes(folder.file());
    text.replace("StartPos=3", "StartPos=1");
    edit(text);
    // No read comes before this, so revision() itself has to look at the file to notice the edit.
    EXPECT_TRUE(changed()) << "a hand edit";
    EXPECT_EQ(store.ReadSetting(section, key), QStringLiteral("1"));
    // The edit was already counted by the call to revision(), so loading its value must not count
    // it twice.
    EXPECT_FALSE(changed()) << "read after the hand edit";
}

TEST_P(StoreHandEdit, AValueChangedToOneOfTheSameLengthIsSeen) {
    // Same size and, in place, the same file: only the contents differ.
    SettingsStore store(folder.file());
    store.WriteSetting(QStringLiteral("STARTDATA"), QStringLiteral("StartPos"),
                       QStringLiteral("4"));
    QByteArray text = test::ReadBytes(folder.file());
    text.replace("StartPos=4", "StartPos=2");
    edit(text);

    EXPECT_EQ(store.ReadSetting(QStringLiteral("STARTDATA"), QStringLiteral("StartPos")),
              QStringLiteral("2"));
    // A write from stale memory would put StartPos=4 back, so the edited value is checked on disk
    // afterwards.
    store.WriteSetting(QStringLiteral("STARTDATA"), QStringLiteral("StartMode"),
                       QStringLiteral("1"));
    EXPECT_TRUE(test::ContentLines(folder.file()).contains(QStringLiteral("StartPos=2")));
}

TEST_P(StoreHandEdit, AnEditDuringABatchIsKeptWithTheBatchsWrites) {
    SettingsStore store(folder.file());
    store.WriteSetting(QStringLiteral("HISTORY"), QStringLiteral("1"), QStringLiteral("old"));
    {
        SettingsStore::Batch batch(store);
        store.WriteSetting(QStringLiteral("HISTORY"), QStringLiteral("1"), QStringLiteral("new"));
        store.WriteSetting(QStringLiteral("HISTORY"), QStringLiteral("2"), QStringLiteral("old"));
        // The batch has not saved yet, so this text still says 1=old and lacks key 2. When the
        // batch ends, its own values must win for those keys while the label from the edit stays.
        QByteArray text = test::ReadBytes(folder.file());
        text += "[PAGELABEL]\nPage_1=ツール\n";
        edit(text);
    }
    const QStringList lines = test::ContentLines(folder.file());
    EXPECT_TRUE(lines.contains(QStringLiteral("Page_1=ツール")));
    EXPECT_TRUE(lines.contains(QStringLiteral("1=new")));
    EXPECT_TRUE(lines.contains(QStringLiteral("2=old")));
    // One for the first write and one for the batch. The editor's save is not counted.
    EXPECT_EQ(store.replacementCount(), 2u);
}

TEST_P(StoreHandEdit, CommentsAndLayoutSurviveRewrites) {
    SettingsStore store(folder.file());
    store.WriteSetting(QStringLiteral("VIEWMODE"), QStringLiteral("LanchMode"),
                       QStringLiteral("1"));
    edit(
        "; my launcher settings\n"
        "\n"
        "[VIEWMODE]\n"
        "# compact style\n"
        "LanchMode = 1\n"
        "\n"
        "; labels of my pages\n"
        "[PAGELABEL]\n"
        "Page_1 = 仕事  ; not a comment\n");
    // The new key goes directly after the last key of its section, before the blank line and the
    // comment that lead to the next section.
    store.WriteSetting(QStringLiteral("VIEWMODE"), QStringLiteral("DoNotMove"),
                       QStringLiteral("0"));
    // In a value without quotes a semicolon is plain text, unlike after a closing quote, where it
    // starts a comment.
    EXPECT_EQ(store.ReadSetting(QStringLiteral("PAGELABEL"), QStringLiteral("Page_1")),
              QStringLiteral("仕事  ; not a comment"));
    // Lines that did not change keep their blanks around the equals sign, while the new line is
    // written without them.
    EXPECT_EQ(test::ReadText(folder.file()), QStringLiteral("; my launcher settings\n"
                                                            "\n"
                                                            "[VIEWMODE]\n"
                                                            "# compact style\n"
                                                            "LanchMode = 1\n"
                                                            "DoNotMove=0\n"
                                                            "\n"
                                                            "; labels of my pages\n"
                                                            "[PAGELABEL]\n"
                                                            "Page_1 = 仕事  ; not a comment\n"));
}

TEST(StoreHandDelete, ADeletedFileStartsAgainEmpty) {
    StoreFolder folder;
    SettingsStore store(folder.file());
    store.WriteSetting(QStringLiteral("HISTORY"), QStringLiteral("1"), QStringLiteral("x"));
    ASSERT_TRUE(QFile::remove(folder.file()));
    // A deleted file counts as an edit too, so the value held in memory must be dropped.
    EXPECT_EQ(
        store.ReadSetting(QStringLiteral("HISTORY"), QStringLiteral("1"), QStringLiteral("none")),
        QStringLiteral("none"));
    store.WriteSetting(QStringLiteral("HISTORY"), QStringLiteral("2"), QStringLiteral("y"));
    // Key 1 must not come back from memory when the file is created again.
    EXPECT_EQ(test::ContentLines(folder.file()),
              QStringList({QStringLiteral("[HISTORY]"), QStringLiteral("2=y")}));
}

INSTANTIATE_TEST_SUITE_P(EditorSaves, StoreHandEdit,
                         ::testing::Values(EditorSave::InPlace, EditorSave::ByRename),
                         [](const auto& info) {
                             // Gives the tests readable suffixes in place of index numbers.
                             return info.param == EditorSave::InPlace ? "InPlace" : "ByRename";
                         });

}  // namespace
}  // namespace tovix
