#pragma once
// Looks at other programs' windows from the X side: which top-level windows
// a class has, where they stand on the root window and whether they show.

#include <xcb/xcb.h>

#include <QByteArray>
#include <QList>
#include <QRect>
#include <optional>
#include <vector>

namespace tovix {

class XClientWindows {
  public:
    XClientWindows();
    ~XClientWindows();
    XClientWindows(const XClientWindows&) = delete;
    XClientWindows& operator=(const XClientWindows&) = delete;

    bool connected() const { return connection_ != nullptr; }
    QRect screen() const;
    // The work area the window manager leaves free of panels.
    QRect workArea() const;
    // Managed client windows whose WM_CLASS class part is className.
    std::vector<xcb_window_t> windowsOfClass(const QByteArray& className) const;
    // Outer rectangle in root coordinates; nothing when the window is gone.
    std::optional<QRect> rootGeometry(xcb_window_t window) const;
    bool viewable(xcb_window_t window) const;
    // The atoms of _NET_WM_STATE, as names.
    std::vector<QByteArray> netWmState(xcb_window_t window) const;

  private:
    xcb_atom_t atom(const char* name) const;
    std::vector<std::uint32_t> cardinals(xcb_window_t window, const char* property,
                                         xcb_atom_t type) const;

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
};

}  // namespace tovix
