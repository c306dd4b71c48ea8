#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace tovix {

// The keys a hot key can use after CTRL+ALT, as the settings dialog lists
// them, and the virtual-key codes the settings records keep for them.
//
// The list, the same in all three drop-down lists: "A" to "Z" (65-90), "0"
// to "9" (48-57), "0 (num)" to "9 (num)" (the keypad, 96-105), then "↑"
// (38), "→" (39), "↓" (40) and "←" (37).
inline constexpr int kHotKeyListSize = 50;
const QStringList& HotKeyListEntries();

// The code of one list text: 0 for the empty text; 96 plus the leading
// digit for a text ending in " (num)"; the character's own code for a text
// that begins with "0"-"9" or "A"-"Z"; 37-40 for the four arrows; 0 for
// anything else.
std::int16_t GetHotKeyCode(const QString& name);

// The entry a list selects at load for a stored code, given the selection
// it has before (-1 for none, or 0 when its hot key was switched on):
// code 0 selects entry listIndex ("A", "B" or "C"); a keypad code its
// " (num)" entry; a letter or plain digit the first entry that begins with
// it; 37-40 their arrows. Any other code keeps the selection as it was.
int HotKeyLoadSelection(int listIndex, std::int16_t code, int selectionBefore);

}  // namespace tovix
