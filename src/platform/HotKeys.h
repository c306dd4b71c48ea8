#pragma once

#include <cstdint>
#include <functional>

namespace tovix {

// Global hot keys: a key pressed together with modifiers anywhere on the
// desktop. Modifiers and key codes use the Windows values the stored
// settings hold (MOD_ALT 1, MOD_CONTROL 2, MOD_SHIFT 4; virtual-key codes).
class HotKeys {
  public:
    static constexpr unsigned kModAlt = 0x1;
    static constexpr unsigned kModControl = 0x2;
    static constexpr unsigned kModShift = 0x4;

    // Called on the user-interface thread with the identifier and the X
    // server timestamp of the key press (for focus requests).
    using Handler = std::function<void(int id, std::uint32_t timestamp)>;

    virtual ~HotKeys() = default;

    // False when the combination is taken by another client, is already
    // held by this process under another identifier, the key has no key
    // code, or no X server answers. Registering an identifier again
    // replaces its earlier combination.
    virtual bool registerHotKey(int id, unsigned modifiers, int virtualKey) = 0;
    // False when the identifier holds nothing.
    virtual bool unregisterHotKey(int id) = 0;
    virtual void setHandler(Handler handler) = 0;
};

}  // namespace tovix
