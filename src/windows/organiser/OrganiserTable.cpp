#include "windows/organiser/OrganiserTable.h"

#include "settings/SettingsStore.h"

namespace tovix {

namespace {

// The slot as OK writes it.
UserCommand StoredForm(const UserCommand& command) {
    UserCommand stored = command;
    if (stored.Title == EmptySlotCaption) {
        stored.Title.clear();
    }
    return stored;
}

}  // namespace

OrganiserTable ReadOrganiserTable(SettingsStore& store) {
    // One look at the file for all 600 reads.
    const SettingsStore::Batch batch(store);
    OrganiserTable table;
    for (int slot = 1; slot <= kUserCommandCount; ++slot) {
        UserCommand command = ReadUserCommand(store, slot);
        if (command.Title.isEmpty()) {
            command.Title = EmptySlotCaption;
        }
        table[slot - 1] = std::move(command);
    }
    return table;
}

bool WriteOrganiserTable(SettingsStore& store, const OrganiserTable& table) {
    bool written = true;
    {
        SettingsStore::Batch batch(store);
        for (int slot = 1; slot <= kUserCommandCount; ++slot) {
            const UserCommand command = StoredForm(table[slot - 1]);
            const QString section = UserCommandSection(slot);
            // Every key is written even after one has failed, so that the
            // store holds the whole arrangement in memory.
            written &= store.WriteSetting(section, UserCommandNameKey(slot), command.Title);
            written &= store.WriteSetting(section, UserCommandCmdKey(slot), command.CommandWord);
            written &= store.WriteSetting(section, UserCommandRunKey(slot), command.RunTarget);
        }
    }
    return written && store.lastWriteSucceeded();
}

bool OrganiserTableIsStored(SettingsStore& store, const OrganiserTable& table) {
    const SettingsStore::Batch batch(store);
    for (int slot = 1; slot <= kUserCommandCount; ++slot) {
        if (StoredForm(table[slot - 1]) != ReadUserCommand(store, slot)) {
            return false;
        }
    }
    return true;
}

}  // namespace tovix
