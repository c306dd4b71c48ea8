#pragma once

#include <map>
#include <utility>

#include "platform/FormWindows.h"

namespace tovix {

class X11HotKeys;

// The forms' window-system requests on an X11 desktop. A frame estimate is
// asked of the window manager once per kind and size, then kept for the run.
// With the hot keys, a window given the focus for a hot key's press gets
// the keys typed after it (X11HotKeys::KeepKeysFor), unless fcitx5's Qt
// module is in use (KeysWaitForHotKeyWindow).
class X11FormWindows final : public FormWindows {
  public:
    explicit X11FormWindows(X11HotKeys* hotKeys = nullptr) : hotKeys_(hotKeys) {}

    std::optional<QMargins> EstimatedFrame(Qt::WindowFlags flags, QSize fixedSize) override;
    void GiveFocusForKeyPress(QWidget* window, std::uint32_t timestamp) override;
    bool GrabPointer(QWidget* window) override;
    void ReleasePointer(QWidget* window) override;

  private:
    X11HotKeys* hotKeys_;
    using FrameKey = std::pair<unsigned, std::pair<int, int>>;
    std::map<FrameKey, std::optional<QMargins>> frames_;
};

}  // namespace tovix
