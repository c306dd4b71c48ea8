#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "platform/Geometry.h"

namespace tovix {

// Desktop geometry and the panel, read from the window manager's EWMH
// properties.
class Desktop {
  public:
    // Class name reported for the desktop panel (a dock window with a strut,
    // or the stand-in below).
    static constexpr const char* kTaskBarClass = "Shell_TrayWnd";
    // Returned in place of a panel where no dock window exists. Its
    // rectangle is built from the work area, or is (0, 0, 0, 0) when nothing
    // is reserved, so callers that avoid the panel change nothing.
    static constexpr WindowHandle kPseudoTaskBar = 0xFFFFFFFFu;

    virtual ~Desktop() = default;

    // Whether an X server answers at all.
    virtual bool connected() const = 0;
    virtual PixelSize screenSize() const = 0;
    // _NET_WORKAREA of the current desktop; the whole screen when unset.
    virtual WinRect workArea() const = 0;
    // Top-level windows from the top of the stacking order downwards,
    // followed by the stand-in panel when no dock window exists.
    virtual std::vector<WindowHandle> topLevelWindows() const = 0;
    virtual bool isWindow(WindowHandle window) const = 0;
    // kTaskBarClass for a dock window with a strut and for the stand-in;
    // the WM_CLASS class otherwise; empty when unknown.
    virtual QString windowClassName(WindowHandle window) const = 0;
    // Outer rectangle in screen pixels. A dock window's rectangle is the
    // reserved edge in the shape the placement rules expect: for thickness t
    // on a W x H screen, top (-2, -2, W+2, t), left (-2, -2, t, H+2),
    // bottom (-2, H-t, W+2, H+2), right (W-t, -2, W+2, H+2).
    virtual std::optional<WinRect> windowRect(WindowHandle window) const = 0;
};

}  // namespace tovix
