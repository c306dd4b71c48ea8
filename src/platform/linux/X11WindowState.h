#pragma once

#include <xcb/xcb.h>

#include <QMargins>
#include <QRect>
#include <optional>

namespace tovix {

// EWMH and ICCCM look-ups and requests for one top-level window of this
// program, over the toolkit's own xcb connection, so that they reach the
// server in order with the toolkit's own requests for the window (its map
// above all). Each answers nothing (or does nothing) without an X
// connection or when the server gives no answer.
namespace X11WindowState {

// The toolkit's connection; nullptr off X11. The root window of its
// screen.
xcb_connection_t* Connection();
xcb_window_t Root(xcb_connection_t* c);

// Whether a window manager runs: the root's _NET_SUPPORTING_WM_CHECK names
// a window that names itself back.
bool WindowManagerRuns(xcb_connection_t* c, xcb_window_t root);

// Whether the window manager has taken the window on: it carries the
// WM_STATE property, which the window manager sets when it manages a
// window and removes when the window is withdrawn.
bool Managed(xcb_connection_t* c, xcb_window_t window);

// Writes _NET_WM_STATE_ABOVE into the window's _NET_WM_STATE property, or
// takes it out, keeping the other states: what a window that is not
// managed yet is to be managed with.
void WriteAbove(xcb_connection_t* c, xcb_window_t window, bool above);

// Asks the window manager to add or remove _NET_WM_STATE_ABOVE of a
// managed window (the _NET_WM_STATE client message).
void RequestAbove(xcb_connection_t* c, xcb_window_t root, xcb_window_t window, bool above);

// _NET_FRAME_EXTENTS as margins; nothing when it is not set.
std::optional<QMargins> FrameExtents(xcb_connection_t* c, xcb_window_t window);

}  // namespace X11WindowState

}  // namespace tovix
