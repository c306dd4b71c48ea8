#pragma once

#include "platform/Desktop.h"
#include "platform/linux/TaskBarShape.h"
#include "platform/linux/X11Connection.h"

namespace tovix {

// Desktop geometry and the panel from the EWMH properties the window
// manager and the panel publish. Every call reads the server afresh.
class X11Desktop final : public Desktop {
  public:
    explicit X11Desktop(const X11Connection& x11);

    bool connected() const override;
    PixelSize screenSize() const override;
    WinRect workArea() const override;
    std::vector<WindowHandle> topLevelWindows() const override;
    bool isWindow(WindowHandle window) const override;
    QString windowClassName(WindowHandle window) const override;
    std::optional<WinRect> windowRect(WindowHandle window) const override;

  private:
    // The edge a dock window reserves; nothing for any other window.
    std::optional<ReservedEdge> dockReservedEdge(xcb_window_t window) const;
    bool isDock(xcb_window_t window) const;
    std::optional<WinRect> frameRect(xcb_window_t window) const;
    std::vector<xcb_window_t> mappedRootChildrenTopFirst() const;

    const X11Connection& x11_;
};

}  // namespace tovix
