#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace tovix {

// The keys the desktop's input methods switch themselves with, which a hot
// key must not take: the input method would never see the key again.
class InputMethodKeys {
  public:
    // An input method's switch key, as its owner writes it ("Control+Alt+k")
    // and where it is configured ("TriggerKeys in ~/.config/fcitx5/config";
    // empty for the keys every Japanese input method uses).
    struct Conflict {
        QString key;
        QString where;
    };

    virtual ~InputMethodKeys() = default;

    // The switch key that CTRL+ALT with a key of the hot-key list (its key
    // code, GetHotKeyCode) would take; nothing when the key is free of them
    // all or cannot be told. The configured keys are read afresh each time.
    virtual std::optional<Conflict> ConflictOf(std::int16_t hotKeyCode) const = 0;
};

}  // namespace tovix
