#pragma once

#include <array>

#include "settings/UserCommandTable.h"

namespace tovix {

class SettingsStore;

// The registration list organiser's working copy of the command table and
// its way to and from the store.

// Slot n at index n - 1. A free slot's title reads "( none )".
using OrganiserTable = std::array<UserCommand, kUserCommandCount>;

// All 200 slots as stored; missing keys read as empty texts, an empty title
// as "( none )".
OrganiserTable ReadOrganiserTable(SettingsStore& store);

// NAME_n, CMD_n and RUN_n of every slot, in this order and as they stand
// (no case conversion; a "( none )" title is written empty), 600 keys in one
// batch. False when the store could not save them: the values are then held
// in the store's memory only, and the next successful save writes them.
bool WriteOrganiserTable(SettingsStore& store, const OrganiserTable& table);

// Whether the working copy holds what the store holds, a "( none )" title
// standing for an empty one: false once records have been moved (or an
// edit kept back) and not yet written.
bool OrganiserTableIsStored(SettingsStore& store, const OrganiserTable& table);

}  // namespace tovix
