/*
 * Measures a top-level window with its frame, adding an estimated frame only while the window is
 * unshown and reports none itself.
 */
#include "windows/FormFrame.h"

#include <QWidget>

#include "platform/FormWindows.h"

namespace tovix {

QSize OuterFormSize(const QWidget& window, FormWindows& formWindows) {
    const QSize outer = window.frameGeometry().size();
    if (outer == window.size() && !window.isVisible()) {
        return window.size().grownBy(
            formWindows.EstimatedFrame(window.windowFlags(), window.size()).value_or(QMargins()));
    }
    return outer;
}

}  // namespace tovix
