#pragma once

#include <xcb/xcb.h>

#include <array>
#include <cstddef>
#include <cstring>

#include "platform/linux/XcbReply.h"

namespace tovix {

// Small synchronous look-ups on any xcb connection (the launcher's own or
// Qt's). Both answer XCB_NONE when the server gives no answer.
xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name);
xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window);

// Interns a list of atoms in one round trip: every request goes out before
// the first answer is read.
template <std::size_t N>
std::array<xcb_atom_t, N> InternAtoms(xcb_connection_t* connection,
                                      const std::array<const char*, N>& names) {
    std::array<xcb_intern_atom_cookie_t, N> cookies{};
    for (std::size_t i = 0; i < N; ++i) {
        cookies[i] = xcb_intern_atom(connection, 0,
                                     static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
    }
    std::array<xcb_atom_t, N> atoms{};
    for (std::size_t i = 0; i < N; ++i) {
        const auto reply = xcbReply(xcb_intern_atom_reply, connection, cookies[i]);
        atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    return atoms;
}

}  // namespace tovix
