#pragma once

#include <cstdint>
#include <optional>

namespace tovix {

// The X keysym that stands for a Windows virtual-key code: letters, digits,
// keypad digits and operators, arrows, the editing and navigation keys,
// space and F1 to F24. Nothing for any other code.
std::optional<std::uint32_t> keysymForVirtualKey(int virtualKey);

// The X modifier mask (Shift, Control, Mod1) for MOD_ALT, MOD_CONTROL and
// MOD_SHIFT. Nothing when other bits are set.
std::optional<std::uint16_t> modifierMaskFor(unsigned modifiers);

}  // namespace tovix
