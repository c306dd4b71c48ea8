/*
 * Translates Windows hot-key descriptions into X11 terms: a virtual-key code into a keysym and a
 * set of modifier flags into an X modifier mask. The two functions are independent and keep no
 * state. Both return nothing for input they cannot express, so a caller can tell an unsupported
 * key from a valid result.
 */
#include "platform/linux/VirtualKeyMap.h"

#include <xcb/xproto.h>

#define XK_MISCELLANY
#define XK_LATIN1
#include <X11/keysymdef.h>

#include "platform/HotKeys.h"

namespace tovix {

std::optional<std::uint32_t> keysymForVirtualKey(int vk) {
    // Letter codes equal upper-case ASCII, but the result is the lower-case keysym, the one a key
    // carries without Shift: 'C' gives XK_a + 2, which is XK_c.
    if (vk >= 'A' && vk <= 'Z') {
        return XK_a + static_cast<std::uint32_t>(vk - 'A');
    }
    if (vk >= '0' && vk <= '9') {
        return XK_0 + static_cast<std::uint32_t>(vk - '0');
    }
    if (vk >= 0x60 && vk <= 0x69) {  // VK_NUMPAD0 .. VK_NUMPAD9
        return XK_KP_0 + static_cast<std::uint32_t>(vk - 0x60);
    }
    // The function keysyms are consecutive, so 0x7B gives XK_F1 + 11, which is XK_F12.
    if (vk >= 0x70 && vk <= 0x87) {  // VK_F1 .. VK_F24
        return XK_F1 + static_cast<std::uint32_t>(vk - 0x70);
    }
    switch (vk) {
        case 0x08:
            return XK_BackSpace;
        case 0x09:
            return XK_Tab;
        case 0x0D:
            return XK_Return;
        case 0x13:
            return XK_Pause;
        case 0x1B:
            return XK_Escape;
        case 0x20:
            return XK_space;
        case 0x21:
            return XK_Prior;  // VK_PRIOR (Page Up)
        case 0x22:
            return XK_Next;  // VK_NEXT (Page Down)
        case 0x23:
            return XK_End;
        case 0x24:
            return XK_Home;
        case 0x25:
            return XK_Left;
        case 0x26:
            return XK_Up;
        case 0x27:
            return XK_Right;
        case 0x28:
            return XK_Down;
        case 0x2C:
            return XK_Print;  // VK_SNAPSHOT
        case 0x2D:
            return XK_Insert;
        case 0x2E:
            return XK_Delete;
        case 0x6A:
            return XK_KP_Multiply;
        case 0x6B:
            return XK_KP_Add;
        case 0x6D:
            return XK_KP_Subtract;
        case 0x6E:
            return XK_KP_Decimal;
        case 0x6F:
            return XK_KP_Divide;
        default:
            return std::nullopt;
    }
}

std::optional<std::uint16_t> modifierMaskFor(unsigned modifiers) {
    constexpr unsigned kKnown = HotKeys::kModAlt | HotKeys::kModControl | HotKeys::kModShift;
    // An unknown bit is refused rather than dropped, since dropping it would describe a different
    // key combination.
    if ((modifiers & ~kKnown) != 0) {
        return std::nullopt;
    }
    std::uint16_t mask = 0;
    // Mod1 is the modifier that carries Alt by convention.
    if ((modifiers & HotKeys::kModAlt) != 0) {
        mask |= XCB_MOD_MASK_1;
    }
    if ((modifiers & HotKeys::kModControl) != 0) {
        mask |= XCB_MOD_MASK_CONTROL;
    }
    if ((modifiers & HotKeys::kModShift) != 0) {
        mask |= XCB_MOD_MASK_SHIFT;
    }
    // No modifiers at all gives a mask of 0, which is a value and not the empty result.
    return mask;
}

}  // namespace tovix
