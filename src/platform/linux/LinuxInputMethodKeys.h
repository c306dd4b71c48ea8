#pragma once

#include "platform/InputMethodKeys.h"

namespace tovix {

// The switch keys every Japanese input method uses, fcitx5's from its
// configuration file and IBus's from its settings
// (InputMethodSwitchKeyReader.h).
class LinuxInputMethodKeys : public InputMethodKeys {
  public:
    std::optional<Conflict> ConflictOf(std::int16_t hotKeyCode) const override;
};

}  // namespace tovix
