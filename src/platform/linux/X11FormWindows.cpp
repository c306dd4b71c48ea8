/*
 * Serves the forms' requests by combining the frame estimate, the hot keys' keyboard hold and Qt's
 * window grabs. It keeps the estimates itself, while grabs and focus live in the window system.
 */
#include "platform/linux/X11FormWindows.h"

#include <QWidget>
#include <QWindow>

#include "platform/linux/InputMethodRules.h"
#include "platform/linux/X11FrameEstimate.h"
#include "platform/linux/X11HotKeys.h"
#include "platform/linux/X11KeyPressFocus.h"

namespace tovix {

std::optional<QMargins> X11FormWindows::EstimatedFrame(Qt::WindowFlags flags, QSize fixedSize) {
    const FrameKey key{flags.toInt(), {fixedSize.width(), fixedSize.height()}};
    const auto known = frames_.find(key);
    if (known != frames_.end()) {
        return known->second;
    }
    const std::optional<QMargins> frame = tovix::EstimatedFrame(flags, fixedSize);
    // A failed estimate is kept too, so the wait for an answer is not repeated for the same flags
    // and size.
    frames_.emplace(key, frame);
    return frame;
}

void X11FormWindows::GiveFocusForKeyPress(QWidget* window, std::uint32_t timestamp) {
    // Read once, at the first call, and shared by all instances.
    static const bool keysWait = KeysWaitForHotKeyWindow(qEnvironmentVariable("QT_IM_MODULE"));
    if (hotKeys_ && keysWait && window && window->isVisible() && timestamp != 0) {
        // The hold must be in place before the focus moves, so that the hot keys are told of the
        // change.
        hotKeys_->KeepKeysFor(static_cast<std::uint32_t>(window->winId()), timestamp);
    }
    tovix::GiveFocusForKeyPress(window, timestamp);
}

bool X11FormWindows::GrabPointer(QWidget* window) {
    QWindow* handle = window ? window->windowHandle() : nullptr;
    if (!handle || !window->isVisible()) {
        return false;
    }
    if (!handle->setMouseGrabEnabled(true)) {
        return false;
    }
    if (!handle->setKeyboardGrabEnabled(true)) {
        // The grab is all or nothing: without the keyboard the mouse is let go again.
        handle->setMouseGrabEnabled(false);
        return false;
    }
    return true;
}

void X11FormWindows::ReleasePointer(QWidget* window) {
    if (QWindow* handle = window ? window->windowHandle() : nullptr) {
        handle->setKeyboardGrabEnabled(false);
        handle->setMouseGrabEnabled(false);
    }
}

}  // namespace tovix
