#pragma once

#include <QtGlobal>

namespace tovix {

// The message numbers the forms' handlers test, with the values the
// launcher's handlers were written against.
namespace WindowMessage {
inline constexpr qint32 WM_MOVE = 0x0003;
inline constexpr qint32 WM_DISPLAYCHANGE = 0x007E;
inline constexpr qint32 WM_EXITSIZEMOVE = 0x0232;
inline constexpr qint32 WM_HOTKEY = 0x0312;
}  // namespace WindowMessage

// lParam of a position or size message: the low 16 bits hold x (or the
// width), the high 16 bits y (or the height).
constexpr qint32 MakeLParam(int low, int high) {
    return static_cast<qint32>((static_cast<quint32>(high) << 16) |
                               (static_cast<quint32>(low) & 0xFFFFu));
}

}  // namespace tovix
