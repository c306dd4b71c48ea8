#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <map>
#include <utility>

#include "platform/FormWindows.h"

namespace tovix {

class X11HotKeys;

// The forms' window-system requests on an X11 desktop, over the toolkit's
// own connection. A frame estimate is asked of the window manager once per
// kind and size, then kept for the run; a window manager that does not
// answer is estimated by the frame it last announced for a shown window of
// the same kind. The topmost band is _NET_WM_STATE_ABOVE: written into the
// property of a window before each of its maps, and asked of the window
// manager for a mapped one (EWMH), never through the toolkit's window flags,
// whose change makes the toolkit create another native window. With the hot
// keys, a window given the focus for a hot key's press gets the keys typed
// after it (X11HotKeys::KeepKeysFor).
class X11FormWindows final : public QObject,
                             public FormWindows,
                             private QAbstractNativeEventFilter {
  public:
    explicit X11FormWindows(X11HotKeys* hotKeys = nullptr);
    ~X11FormWindows() override;

    std::optional<QMargins> EstimatedFrame(Qt::WindowFlags flags, QSize fixedSize) override;
    void GiveFocusForKeyPress(QWidget* window, std::uint32_t timestamp) override;
    void ReturnFocus(QWidget* window) override;
    bool GrabPointer(QWidget* window) override;
    void ReleasePointer(QWidget* window) override;
    void SetTopMost(QWidget* window, bool topMost) override;
    std::optional<QMargins> AnnouncedFrame(const QWidget* window) override;
    void WatchFrame(QWidget* window, std::function<void()> changed) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // What the program keeps of one of its windows.
    struct Window {
        QPointer<QWidget> widget;
        std::optional<bool> topMost;
        std::function<void()> frameChanged;
    };
    Window& entry(QWidget* window);
    void forget(QObject* window);
    // After a map: the request once more, for a window manager that took the
    // property away on the window's last unmap after it was written anew.
    void requestAfterMap(QWidget* window);

    X11HotKeys* hotKeys_;
    using FrameKey = std::pair<unsigned, std::pair<int, int>>;
    std::map<FrameKey, std::optional<QMargins>> frames_;
    // The frame last announced for a shown window of each kind.
    std::map<unsigned, QMargins> announced_;
    std::map<QObject*, Window> windows_;
    bool filtering_ = false;
};

}  // namespace tovix
