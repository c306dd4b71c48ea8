#pragma once
// Small looks at the test desktop from the X side, for the hot-key tests.

#include <xcb/xcb.h>

#include <QMargins>
#include <QString>
#include <QStringList>

#include "WaitUntil.h"

namespace tovix {

class DesktopProbe {
  public:
    DesktopProbe();
    ~DesktopProbe();
    DesktopProbe(const DesktopProbe&) = delete;
    DesktopProbe& operator=(const DesktopProbe&) = delete;

    bool connected() const { return c_ != nullptr; }
    xcb_window_t rootWindow() const { return root_; }
    // _NET_ACTIVE_WINDOW on the root window; 0 when unset.
    xcb_window_t activeWindow() const;
    // The window that has the keyboard focus.
    xcb_window_t inputFocus() const;
    // _NET_FRAME_EXTENTS of a client window: the frame around it.
    QMargins frameExtents(xcb_window_t window) const;
    // The first managed client window titled title; 0 if none.
    xcb_window_t clientNamed(const QString& title) const;

  private:
    xcb_atom_t atom(const char* name) const;
    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
};

// Runs a desktop tool (xdotool) and waits for it; true when it succeeded.
bool RunTool(const QString& program, const QStringList& arguments);

}  // namespace tovix
