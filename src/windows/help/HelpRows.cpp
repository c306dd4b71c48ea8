/*
 * Turns the built-in vocabulary and the user's stored commands into rows of texts, each row
 * carrying its command word once more as a separate last value.
 */
#include "windows/help/HelpRows.h"

#include "engine/BuiltInVocabulary.h"
#include "settings/SettingsStore.h"
#include "settings/UserCommandTable.h"

namespace tovix {

std::vector<HelpRow> PredefinedHelpRows() {
    std::vector<HelpRow> rows;
    for (const BuiltInWord& entry : BuiltInVocabulary()) {
        rows.push_back({{entry.word, entry.helpDescription}, entry.word});
    }
    return rows;
}

std::vector<HelpRow> UserDefinedHelpRows(SettingsStore& store) {
    // One look at the file for all 600 reads.
    const SettingsStore::Batch batch(store);
    std::vector<HelpRow> rows;
    for (int slot = 1; slot <= kUserCommandCount; ++slot) {
        const UserCommand command = ReadUserCommand(store, slot);
        // Empty slots are skipped, so a row's index does not give its slot: with only slots 1 and
        // 3 filled, slot 3 lands at index 1.
        if (!command.isEmpty()) {
            rows.push_back(
                {{command.Title, command.CommandWord, command.RunTarget}, command.CommandWord});
        }
    }
    return rows;
}

}  // namespace tovix
