/*
 * Grabs key combinations on the root window and calls the handler with the id of the one pressed.
 * The grabs freeze the keyboard at each press, and it stays frozen until releaseKeys() thaws it.
 * Normally handleEvent() does that as soon as the handler returns, but if the handler has called
 * KeepKeysFor() for a window, the hold lasts until that window has the focus or holdBound_ runs
 * out. A change of the keyboard map moves the grabs to the new keycodes. grabs_ records what the
 * server has granted, and ungrab() depends on that record being exact.
 */
#include "platform/linux/X11HotKeys.h"

#include <xcb/xcb_keysyms.h>

#include <QCoreApplication>
#include <algorithm>

#define XK_MISCELLANY
#include <X11/keysymdef.h>

#include "platform/linux/VirtualKeyMap.h"
#include "platform/linux/XcbReply.h"

namespace tovix {

namespace {

// Modifier bits a hot key is matched on; pointer buttons and the locks are
// left out.
constexpr std::uint16_t kModifierBits = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 |
                                        XCB_MOD_MASK_2 | XCB_MOD_MASK_3 | XCB_MOD_MASK_4 |
                                        XCB_MOD_MASK_5;

// Owns xcb's key symbol table for one lookup. A table is made afresh each time, so a lookup after
// a map change does not use old symbols; symbols may be null if allocation fails.
struct KeySymbols {
    explicit KeySymbols(xcb_connection_t* c) : symbols(xcb_key_symbols_alloc(c)) {}
    ~KeySymbols() {
        if (symbols != nullptr) {
            xcb_key_symbols_free(symbols);
        }
    }
    KeySymbols(const KeySymbols&) = delete;
    KeySymbols& operator=(const KeySymbols&) = delete;
    xcb_key_symbols_t* symbols;
};

// XF86Switch_VT_1 .. XF86Switch_VT_12: the server itself acts on these (it
// switches consoles) and hands the key press to no client.
constexpr std::uint32_t kFirstSwitchVt = 0x1008FE01;
constexpr std::uint32_t kLastSwitchVt = 0x1008FE0C;
// Enough columns of the core keyboard map to reach every level XKB exports.
constexpr int kKeymapColumns = 16;

}  // namespace

X11HotKeys::X11HotKeys(X11Connection& x11) : x11_(x11) {
    listenerToken_ =
        x11_.addEventListener([this](const xcb_generic_event_t& event) { handleEvent(event); });
}

X11HotKeys::~X11HotKeys() {
    // With the listener gone no new press can start a hold. Then the keyboard is thawed, the grabs
    // are dropped, and sync() sends it all and waits until the server has done it.
    x11_.removeEventListener(listenerToken_);
    releaseKeys();
    for (const auto& entry : grabs_) {
        ungrab(entry.second);
    }
    x11_.sync();
}

void X11HotKeys::setHandler(Handler handler) {
    handler_ = std::move(handler);
}

std::optional<xcb_keycode_t> X11HotKeys::keycodeFor(std::uint32_t keysym) const {
    KeySymbols symbols(x11_.connection());
    if (symbols.symbols == nullptr) {
        return std::nullopt;
    }
    XcbReply<xcb_keycode_t> keycodes(xcb_key_symbols_get_keycode(symbols.symbols, keysym));
    // The list ends with XCB_NO_SYMBOL, so that value in first place means no key produces the
    // keysym. If several keys do, the first is used.
    if (!keycodes || keycodes.get()[0] == XCB_NO_SYMBOL) {
        return std::nullopt;
    }
    return keycodes.get()[0];
}

bool X11HotKeys::serverSwitchesConsoles(xcb_keycode_t keycode) const {
    KeySymbols symbols(x11_.connection());
    if (symbols.symbols == nullptr) {
        return false;
    }
    // The switching symbol usually sits on another level of a key whose plain symbol is F1, so
    // every column is searched.
    for (int column = 0; column < kKeymapColumns; ++column) {
        const xcb_keysym_t keysym = xcb_key_symbols_get_keysym(symbols.symbols, keycode, column);
        if (keysym >= kFirstSwitchVt && keysym <= kLastSwitchVt) {
            return true;
        }
    }
    return false;
}

// Num Lock has no fixed modifier bit, so the row of the modifier map that holds its keycode is
// looked up. With 4 keycodes per modifier, a match at index 17 is in row 4, which gives 1 << 4, or
// 0x10 (Mod2). 0 means that Num Lock is on no modifier.
std::uint16_t X11HotKeys::findNumLockMask() const {
    const auto numLock = keycodeFor(XK_Num_Lock);
    if (!numLock) {
        return 0;
    }
    xcb_connection_t* c = x11_.connection();
    auto mapping = xcbReply(xcb_get_modifier_mapping_reply, c, xcb_get_modifier_mapping(c));
    if (!mapping) {
        return 0;
    }
    const xcb_keycode_t* keycodes = xcb_get_modifier_mapping_keycodes(mapping.get());
    const int perModifier = mapping->keycodes_per_modifier;
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int i = 0; i < perModifier; ++i) {
            if (keycodes[modifier * perModifier + i] == *numLock) {
                return static_cast<std::uint16_t>(1u << modifier);
            }
        }
    }
    return 0;
}

std::vector<std::uint16_t> X11HotKeys::lockStates() const {
    // The server matches a grab's modifiers exactly, so each mix of Caps Lock and Num Lock needs a
    // grab of its own. With Num Lock at 0x10 the states are 0, 0x02, 0x10 and 0x12, and CTRL
    // (0x04) is grabbed as 0x04, 0x06, 0x14 and 0x16.
    std::vector<std::uint16_t> states{0, XCB_MOD_MASK_LOCK};
    if (numLockMask_ != 0) {
        states.push_back(numLockMask_);
        states.push_back(static_cast<std::uint16_t>(numLockMask_ | XCB_MOD_MASK_LOCK));
    }
    return states;
}

bool X11HotKeys::grab(Grab& grab) {
    xcb_connection_t* c = x11_.connection();
    const std::vector<std::uint16_t> states = lockStates();
    std::vector<xcb_void_cookie_t> cookies;
    cookies.reserve(states.size());
    for (std::uint16_t state : states) {
        // The pointer mode is asynchronous and the keyboard mode synchronous: a press freezes only
        // the keyboard, which is what lets later keys wait for a window.
        cookies.push_back(xcb_grab_key_checked(
            c, 1, x11_.root(), static_cast<std::uint16_t>(grab.combination.modifiers | state),
            grab.combination.keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_SYNC));
    }
    bool refused = false;
    grab.lockStates.clear();
    for (std::size_t i = 0; i < cookies.size(); ++i) {
        XcbReply<xcb_generic_error_t> error(xcb_request_check(c, cookies[i]));
        if (error) {
            refused = true;  // BadAccess: another client holds it
        } else {
            grab.lockStates.push_back(states[i]);
        }
    }
    if (refused) {
        // One refused lock state undoes the rest, so a hot key never works only while some lock is
        // off. ungrab() reads lockStates, so it must run before the list is cleared.
        ungrab(grab);
        grab.lockStates.clear();
        return false;
    }
    return true;
}

// Only queues the requests for the states that were granted; callers follow up with sync() to have
// them sent and handled.
void X11HotKeys::ungrab(const Grab& grab) {
    if (!x11_.connected()) {
        return;
    }
    for (std::uint16_t state : grab.lockStates) {
        xcb_ungrab_key(x11_.connection(), grab.combination.keycode, x11_.root(),
                       static_cast<std::uint16_t>(grab.combination.modifiers | state));
    }
}

bool X11HotKeys::registerHotKey(int id, unsigned modifiers, int virtualKey) {
    // An id already in use is released first, and stays released even if the new combination is
    // turned down.
    unregisterHotKey(id);
    if (!x11_.connected()) {
        return false;
    }
    const auto keysym = keysymForVirtualKey(virtualKey);
    const auto mask = modifierMaskFor(modifiers);
    if (!keysym || !mask) {
        return false;
    }
    const auto keycode = keycodeFor(*keysym);
    if (!keycode) {
        return false;
    }
    // CTRL+ALT+F1 and its kin switch consoles: a grab would be granted and
    // never deliver anything.
    constexpr std::uint16_t kConsoleSwitch = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;
    if ((*mask & kConsoleSwitch) == kConsoleSwitch && serverSwitchesConsoles(*keycode)) {
        return false;
    }
    Grab wanted;
    wanted.keysym = *keysym;
    wanted.combination = {*keycode, *mask};
    // The server lets one client grab the same combination twice without an error, so a duplicate
    // under another id has to be caught here.
    const bool heldHere = std::any_of(grabs_.begin(), grabs_.end(), [&](const auto& entry) {
        return entry.second.combination == wanted.combination;
    });
    if (heldHere) {
        return false;
    }
    // Must come before grab(), whose lock states are built from this mask.
    numLockMask_ = findNumLockMask();
    if (!grab(wanted)) {
        x11_.sync();  // the partial grabs are gone before anyone asks again
        return false;
    }
    grabs_.emplace(id, std::move(wanted));
    return true;
}

bool X11HotKeys::unregisterHotKey(int id) {
    const auto found = grabs_.find(id);
    if (found == grabs_.end()) {
        return false;
    }
    ungrab(found->second);
    x11_.sync();  // released for other programs by the time this returns
    grabs_.erase(found);
    return true;
}

void X11HotKeys::handleEvent(const xcb_generic_event_t& event) {
    // The top bit only marks events sent with SendEvent; the low seven hold the type.
    const std::uint8_t type = event.response_type & 0x7F;
    if (type == XCB_FOCUS_IN) {
        handleFocusIn(event);
        return;
    }
    if (type == XCB_MAPPING_NOTIFY) {
        const auto& mapping = reinterpret_cast<const xcb_mapping_notify_event_t&>(event);
        if (mapping.request == XCB_MAPPING_KEYBOARD || mapping.request == XCB_MAPPING_MODIFIER) {
            grabAgainForNewMap();
        }
        return;
    }
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) {
        return;
    }
    // Key press and release events share one layout.
    const auto& key = reinterpret_cast<const xcb_key_press_event_t&>(event);
    // A release is only noted in repeats_; it does not end a hold.
    if (type == XCB_KEY_RELEASE) {
        repeats_.release(key.detail, key.time);
        return;
    }
    // Every press of a grab froze the keyboard: an earlier hold ends here,
    // and this press's own ends below unless its handler gives a window
    // the focus.
    releaseKeys();
    keysHeld_ = true;
    // From here on each way out must either call releaseKeys() or leave a hold that the timer
    // bounds, or the keyboard would stay frozen for all programs.
    if (!repeats_.press(key.detail, key.time)) {
        releaseKeys();
        return;
    }
    // Locks are taken out before comparing: CTRL with Caps Lock and Num Lock arrives as 0x16,
    // kModifierBits drops 0x02, the Num Lock mask drops 0x10, and 0x04 matches the registered
    // CTRL.
    const Combination pressed{
        key.detail, static_cast<std::uint16_t>(key.state & kModifierBits & ~numLockMask_)};
    const auto found = std::find_if(grabs_.begin(), grabs_.end(), [&](const auto& entry) {
        return entry.second.combination == pressed;
    });
    if (found == grabs_.end() || !handler_) {
        releaseKeys();
        return;
    }
    // The bound runs from before the handler: one that runs a modal loop
    // holds nothing beyond it.
    if (!holdBound_) {
        holdBound_ = std::make_unique<QTimer>();
        holdBound_->setSingleShot(true);
        QObject::connect(holdBound_.get(), &QTimer::timeout, holdBound_.get(),
                         [this] { releaseKeys(); });
    }
    holdBound_->start(kLongestHoldMs);
    heldFor_ = XCB_WINDOW_NONE;
    // Set only while the handler runs, so KeepKeysFor() can tell this press from an older one.
    pressInHandler_ = key.time;
    // The iterator is not used after this call, as the handler may register or unregister hot
    // keys.
    handler_(found->first, key.time);
    pressInHandler_.reset();
    // If no window was named, or it already has the focus, there is nothing to wait for. Otherwise
    // the keyboard stays frozen until handleFocusIn() or the timer ends the hold.
    if (heldFor_ == XCB_WINDOW_NONE || hasFocus(heldFor_)) {
        releaseKeys();
    }
}

void X11HotKeys::grabAgainForNewMap() {
    if (!x11_.connected() || grabs_.empty()) {
        return;
    }
    numLockMask_ = findNumLockMask();
    const std::vector<std::uint16_t> states = lockStates();
    for (auto& entry : grabs_) {
        Grab& held = entry.second;
        // The keysym is what a hot key stands for; its keycode is only where the map puts it at
        // the moment.
        const auto keycode = keycodeFor(held.keysym);
        // A grab the new map leaves as it was stays: released and taken
        // again, a press in between would be lost.
        if (keycode && *keycode == held.combination.keycode && held.lockStates == states) {
            continue;
        }
        // The old grabs are released under the old keycode, so this must come before the keycode
        // changes.
        ungrab(held);
        held.lockStates.clear();
        // If the new map lacks the key, or its grab is refused, the entry stays with no lock
        // states. It then differs from the wanted states at the next map change and is tried
        // again.
        if (keycode) {
            held.combination.keycode = *keycode;
            grab(held);
        }
    }
    x11_.sync();
}

// Works only from inside the handler and with the time of that very press: outside it
// pressInHandler_ is empty, which is unequal to any time.
void X11HotKeys::KeepKeysFor(std::uint32_t window, std::uint32_t pressTime) {
    // Without an event loop nothing would bound the hold.
    if (!keysHeld_ || pressInHandler_ != pressTime || window == XCB_WINDOW_NONE ||
        !x11_.connected() || QCoreApplication::instance() == nullptr) {
        return;
    }
    heldFor_ = window;
    // Told of the window's focus on this connection too.
    const std::uint32_t mask = XCB_EVENT_MASK_FOCUS_CHANGE;
    xcb_change_window_attributes(x11_.connection(), heldFor_, XCB_CW_EVENT_MASK, &mask);
    // Flushed at once, so the request is on its way before the caller moves the focus.
    xcb_flush(x11_.connection());
}

void X11HotKeys::handleFocusIn(const xcb_generic_event_t& event) {
    const auto& focus = reinterpret_cast<const xcb_focus_in_event_t&>(event);
    // While the handler runs the event is ignored, since handleEvent() checks the focus itself
    // afterwards. The server is asked again because the focus may have moved on since this event
    // was sent.
    if (keysHeld_ && heldFor_ != XCB_WINDOW_NONE && focus.event == heldFor_ && !pressInHandler_ &&
        hasFocus(heldFor_)) {
        releaseKeys();
    }
}

bool X11HotKeys::hasFocus(xcb_window_t window) const {
    xcb_connection_t* c = x11_.connection();
    const auto focus = xcbReply(xcb_get_input_focus_reply, c, xcb_get_input_focus(c));
    // Only the window itself counts, not a child of it; a failed request counts as no focus.
    return focus && focus->focus == window;
}

void X11HotKeys::releaseKeys() {
    // Stopped first, so that a timeout meant for this hold cannot cut short a later one.
    if (holdBound_) {
        holdBound_->stop();
    }
    if (heldFor_ != XCB_WINDOW_NONE && x11_.connected()) {
        // No more focus events of a window that is not ours to watch.
        const std::uint32_t none = XCB_EVENT_MASK_NO_EVENT;
        xcb_change_window_attributes(x11_.connection(), heldFor_, XCB_CW_EVENT_MASK, &none);
    }
    heldFor_ = XCB_WINDOW_NONE;
    // May be called at any time: without a hold it ends here and sends no thaw.
    if (!keysHeld_) {
        return;
    }
    keysHeld_ = false;
    if (x11_.connected()) {
        // Thaws the keyboard, and the keys typed meanwhile are then processed in order. Without
        // the flush the request could sit in xcb's buffer while the keyboard stays frozen.
        xcb_allow_events(x11_.connection(), XCB_ALLOW_ASYNC_KEYBOARD, XCB_CURRENT_TIME);
        xcb_flush(x11_.connection());
    }
}

}  // namespace tovix
