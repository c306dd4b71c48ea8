#include "engine/RegisteredWords.h"

#include "engine/TypedWidth.h"
#include "settings/SettingsStore.h"
#include "settings/UserCommandTable.h"

namespace tovix {

int RegisteredWords::FirstSlotOf(const QString& word) {
    const std::uint64_t revision = store_.revision();
    if (revision_ != revision) {
        slots_.clear();
        // One look at the file on disk serves the whole scan.
        const SettingsStore::Batch scan(store_);
        for (int slot = 1; slot <= kUserCommandCount; ++slot) {
            const QString stored = FoldedWidth(
                store_.ReadSetting(UserCommandSection(slot), UserCommandCmdKey(slot), QString()));
            if (!slots_.contains(stored)) {
                slots_.insert(stored, slot);
            }
        }
        // A change the scan itself took in gives another number, and the
        // next look reads the slots again.
        revision_ = revision;
    }
    return slots_.value(FoldedWidth(word), 0);
}

}  // namespace tovix
