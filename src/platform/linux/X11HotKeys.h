#pragma once

#include <map>
#include <vector>

#include "platform/HotKeys.h"
#include "platform/linux/KeyRepeatFilter.h"
#include "platform/linux/X11Connection.h"

namespace tovix {

// Hot keys as passive key grabs on the root window. A combination is grabbed
// once for every state of Caps Lock and Num Lock, so it works whichever lock
// is on; it is refused when any of those grabs is refused, and when the X
// server keeps the key press for itself (CTRL+ALT+F1 switches consoles).
class X11HotKeys final : public HotKeys {
  public:
    explicit X11HotKeys(X11Connection& x11);
    ~X11HotKeys() override;
    X11HotKeys(const X11HotKeys&) = delete;
    X11HotKeys& operator=(const X11HotKeys&) = delete;

    bool registerHotKey(int id, unsigned modifiers, int virtualKey) override;
    bool unregisterHotKey(int id) override;
    void setHandler(Handler handler) override;

    // One event from the connection: a press of a registered combination
    // calls the handler, unless it is an auto-repeat of a held key.
    void handleEvent(const xcb_generic_event_t& event);

  private:
    struct Combination {
        xcb_keycode_t keycode = 0;
        std::uint16_t modifiers = 0;
        friend bool operator==(const Combination&, const Combination&) = default;
    };
    struct Grab {
        Combination combination;
        std::vector<std::uint16_t> lockStates;  // the extra modifier sets grabbed
    };

    std::optional<xcb_keycode_t> keycodeFor(std::uint32_t keysym) const;
    bool serverSwitchesConsoles(xcb_keycode_t keycode) const;
    std::uint16_t findNumLockMask() const;
    std::vector<std::uint16_t> lockStates() const;
    // Grabs every lock state; on any refusal releases those it got.
    bool grab(Grab& grab);
    void ungrab(const Grab& grab);

    X11Connection& x11_;
    int listenerToken_ = 0;
    std::uint16_t numLockMask_ = 0;
    std::map<int, Grab> grabs_;
    KeyRepeatFilter repeats_;
    Handler handler_;
};

}  // namespace tovix
