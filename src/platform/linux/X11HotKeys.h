#pragma once

#include <QTimer>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/HotKeys.h"
#include "platform/linux/KeyRepeatFilter.h"
#include "platform/linux/X11Connection.h"

namespace tovix {

// Hot keys as passive key grabs on the root window. A combination is grabbed
// once for every state of Caps Lock and Num Lock, so it works whichever lock
// is on; it is refused when any of those grabs is refused, and when the X
// server keeps the key press for itself (CTRL+ALT+F1 switches consoles).
//
// No key typed right after a hot key is lost: the grabs freeze the keyboard
// at the hot key's press (the X server keeps the keys that follow), and the
// keyboard goes on when the handler has returned — or, when the handler
// gave the focus to a window on behalf of that press (KeepKeysFor), once
// that window has the keyboard focus, so the keys land there. The keyboard
// is never held longer than kLongestHoldMs, whatever the window manager
// does, nor past any other key press this connection sees.
//
// A hot key is asked for by its key symbol: when the keyboard map changes
// while the program runs (a layout switch), it is grabbed again on the key
// that now carries that symbol.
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

    // Called while the handler of the press stamped pressTime runs: the
    // keys that follow are held until window (an X window id) has the
    // keyboard focus. Ignored at any other time.
    void KeepKeysFor(std::uint32_t window, std::uint32_t pressTime);

    // The longest the keyboard waits for a window's focus.
    static constexpr int kLongestHoldMs = 500;

  private:
    struct Combination {
        xcb_keycode_t keycode = 0;
        std::uint16_t modifiers = 0;
        friend bool operator==(const Combination&, const Combination&) = default;
    };
    struct Grab {
        // The key symbol the combination was asked by; its key code follows
        // the keyboard map.
        std::uint32_t keysym = 0;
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
    // Lets the keyboard go on (the keys held since the press).
    void releaseKeys();
    void handleFocusIn(const xcb_generic_event_t& event);
    // After a change of the keyboard map (another layout, setxkbmap): every
    // combination grabbed again on the key code its symbol has now. One the
    // new map has no key for, or that another client holds by now, waits
    // without a grab for the next change.
    void grabAgainForNewMap();
    bool hasFocus(xcb_window_t window) const;

    X11Connection& x11_;
    int listenerToken_ = 0;
    std::uint16_t numLockMask_ = 0;
    std::map<int, Grab> grabs_;
    KeyRepeatFilter repeats_;
    Handler handler_;
    // The press whose handler runs now, and the window it gave the focus.
    std::optional<std::uint32_t> pressInHandler_;
    xcb_window_t heldFor_ = XCB_WINDOW_NONE;
    // The keyboard is frozen since a hot key's press.
    bool keysHeld_ = false;
    std::unique_ptr<QTimer> holdBound_;
};

}  // namespace tovix
