#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "platform/Desktop.h"

namespace tovix {

// A desktop described by a table. The test fills the screen, the work area
// and the windows; the fake answers from them.
class FakeDesktop final : public Desktop {
  public:
    struct Window {
        WindowHandle handle = 0;
        QString className;
        WinRect rect;
        bool alive = true;  // false: the handle no longer names a window
    };

    bool isConnected = true;
    PixelSize screen{1024, 768};
    std::optional<WinRect> work;  // unset: the whole screen
    std::vector<Window> windows;  // top of the stacking order first

    // Adds a window at the bottom of the stacking order.
    Window& addWindow(WindowHandle handle, QString className, WinRect rect);
    // Adds a panel with the taskbar class and the given rectangle.
    Window& addTaskBar(WindowHandle handle, WinRect rect);
    Window* find(WindowHandle handle);

    bool connected() const override;
    PixelSize screenSize() const override;
    WinRect workArea() const override;
    std::vector<WindowHandle> topLevelWindows() const override;
    bool isWindow(WindowHandle window) const override;
    QString windowClassName(WindowHandle window) const override;
    std::optional<WinRect> windowRect(WindowHandle window) const override;

  private:
    const Window* live(WindowHandle handle) const;
};

}  // namespace tovix
