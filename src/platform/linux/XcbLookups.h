#pragma once

#include <xcb/xcb.h>

namespace tovix {

// Small synchronous look-ups on any xcb connection (the launcher's own or
// Qt's). Both answer XCB_NONE when the server gives no answer.
xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name);
xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window);

}  // namespace tovix
