// The registered words looked up by the word: the first slot that has it,
// as a scan of the slots gives, however the store changed since the last
// look (writes, removals, a hand edit of the file).
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "engine/RegisteredWords.h"
#include "settings/SettingsStore.h"
#include "settings/UserCommandTable.h"

namespace tovix {
namespace {

// What a scan of the slots answers: the first slot whose word is word.
int ScannedSlotOf(SettingsStore& store, const QString& word) {
    // Slots are numbered from 1, the last one included, which leaves 0 free to mean that no slot
    // has the word.
    for (int slot = 1; slot <= kUserCommandCount; ++slot) {
        // The comparison is exact, so "Mail" matches neither "MAIL" nor "mail". A slot whose key
        // was removed reads as empty text and therefore counts as a slot with the word "".
        if (store.ReadSetting(UserCommandSection(slot), UserCommandCmdKey(slot)) == word) {
            return slot;
        }
    }
    return 0;
}

TEST(RegisteredWords, TheFirstSlotOfAWordWhateverChanged) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("TovixLanch.ini"));
    SettingsStore store(file);
    const auto word = [&](int slot, const char* text) {
        WriteUserCommand(store, slot,
                         UserCommand{QStringLiteral("title"), QString::fromUtf8(text),
                                     QStringLiteral("/bin/true")});
    };
    for (int slot = 1; slot <= kUserCommandCount; ++slot) {
        word(slot, "");
    }
    // Slot 9 is written before slot 5, so the answer 5 for "MAIL" shows that the slot number
    // decides and not the order of writing.
    word(9, "MAIL");
    word(5, "MAIL");
    word(200, "LAST");
    word(7, "mail");
    // One object serves all the steps. An answer it kept from an earlier step would therefore show
    // up as a wrong slot in a later one.
    RegisteredWords words(store);

    struct Step {
        const char* name;
        std::function<void()> change;
        std::vector<std::pair<const char*, int>> lookUps;
    };
    // The steps build on each other and cannot be reordered: the removal in the third undoes the
    // write in the second, and the last edits what the fourth left in the file.
    const Step steps[] = {
        {"as stored",
         [] {},
         {{"MAIL", 5}, {"LAST", 200}, {"mail", 7}, {"Mail", 0}, {"NONE", 0}, {"", 1}}},
        {"a word written in an earlier slot", [&] { word(3, "MAIL"); }, {{"MAIL", 3}}},
        {"that word removed",
         [&] { store.RemoveSetting(UserCommandSection(3), UserCommandCmdKey(3)); },
         {{"MAIL", 5}, {"", 1}}},
        {"every empty slot given a word",
         [&] {
             // The batch ends with this lambda, so it is closed before the look-ups of the step
             // begin.
             const SettingsStore::Batch batch(store);
             for (int slot = 1; slot <= kUserCommandCount; ++slot) {
                 // Slots 5, 7, 9 and 200 keep their words. Slot 3, whose key the step before
                 // removed, reads as empty and is filled too, so "" has no slot left and gives 0.
                 if (store.ReadSetting(UserCommandSection(slot), UserCommandCmdKey(slot))
                         .isEmpty()) {
                     word(slot, "FILLER");
                 }
             }
         },
         {{"", 0}, {"FILLER", 1}, {"MAIL", 5}}},
        {"a hand edit of the file",
         [&] {
             QFile edit(file);
             ASSERT_TRUE(edit.open(QIODevice::ReadOnly));
             QByteArray text = edit.readAll();
             edit.close();
             // LAST and MAIL have the same length, so only the added line changes the size of the
             // file. Slot 200 now also has MAIL, but slot 5 still comes first.
             text.replace("CMD_200=LAST", "CMD_200=MAIL\nCMD_300=X");
             ASSERT_TRUE(edit.open(QIODevice::WriteOnly | QIODevice::Truncate));
             // The file object closes when the lambda returns, which flushes the text to disk
             // before the look-ups read it.
             edit.write(text);
         },
         {{"LAST", 0}, {"MAIL", 5}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        for (const auto& [typed, slot] : step.lookUps) {
            SCOPED_TRACE(typed);
            const QString asked = QString::fromUtf8(typed);
            EXPECT_EQ(words.FirstSlotOf(asked), slot);
            // The second look-up comes with nothing changed in between, and must agree with a
            // fresh scan as well as with the number in the table.
            EXPECT_EQ(words.FirstSlotOf(asked), ScannedSlotOf(store, asked));
        }
    }
}

}  // namespace
}  // namespace tovix
