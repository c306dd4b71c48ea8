#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "platform/MessageBoxes.h"
#include "settings/UserCommandTable.h"

namespace tovix {

// The rules of the settings dialog's command editor: two editor rows show
// two neighbouring slots, paged by a scroll bar from 1 to 100, over a
// working copy of all 200 slots that the OK step checks and writes back.

inline constexpr int kEditorPageCount = kUserCommandCount / 2;

// The list entry of a slot: "No." + n + two blanks + the title, or
// + "( none )" when the title is empty.
QString CommandListEntry(int slot, const QString& title);

// The slot editor row i (0 or 1) shows on page v: 2v + i - 1.
int EditorRowSlot(int page, int row);
// The page and row that show list entry k (slot k + 1).
int EditorPageOfEntry(int entry);
int EditorRowOfEntry(int entry);

// The first faulty slot of the working copy (slots[0] is slot 1), with the
// message and icon that report it; nothing when every slot may be stored.
// A slot with all three texts empty is free. Otherwise, in this order: a
// run target is needed, then a command word, the word must keep the
// command-word rule, and the title may not be "( none )".
struct CommandCheckFault {
    int slot = 0;
    QString message;
    MessageIcon icon = MessageIcon::Exclamation;
    friend bool operator==(const CommandCheckFault&, const CommandCheckFault&) = default;
};
std::optional<CommandCheckFault> CheckCommandTable(const std::vector<UserCommand>& slots);

// What the write-back does with one slot: a slot with a title is written
// (title, the command word upper-cased, run target), changed or not; a slot
// that had a title when the editor loaded and whose three texts are now
// empty is cleared (three empty texts); any other slot is left alone, so a
// word and a target without a title are not stored.
enum class CommandWriteBack { Skip, Write, Clear };
CommandWriteBack CommandWriteBackOf(const UserCommand& now, bool titledAtLoad);
// The texts a written slot is stored with.
UserCommand StoredCommand(const UserCommand& now);

}  // namespace tovix
