/*
 * Tells whether a hot key collides with a switch key of an input method. The code becomes a
 * KeyChord, which is matched against the switch keys read afresh on each call, so changed settings
 * count at once.
 */
#include "platform/linux/LinuxInputMethodKeys.h"

#include "platform/linux/InputMethodSwitchKeyReader.h"
#include "platform/linux/InputMethodSwitchKeys.h"
#include "platform/linux/KeyChord.h"

namespace tovix {

std::optional<InputMethodKeys::Conflict> LinuxInputMethodKeys::ConflictOf(
    std::int16_t hotKeyCode) const {
    const std::optional<KeyChord> chord = HotKeyChord(hotKeyCode);
    // A code without a chord gives the same empty answer as a chord without a conflict.
    if (!chord) {
        return std::nullopt;
    }
    const std::optional<InputMethodSwitchKey> conflict =
        FindInputMethodConflict(*chord, ReadInputMethodSwitchKeys());
    if (!conflict) {
        return std::nullopt;
    }
    return Conflict{conflict->text, conflict->where};
}

}  // namespace tovix
