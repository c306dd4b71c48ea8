/*
 * Converts twips positions and boxes to pixels to place controls and windows, and measures a
 * window with its frame.
 */
#include "windows/FormGeometry.h"

#include <QWidget>

#include "hook/WindowPos.h"
#include "platform/FormWindows.h"

namespace tovix {

void PlaceControl(QWidget& control, const TwipsBox& box, const TwipsScale& scale) {
    control.setGeometry(scale.toPixelsX(box.left), scale.toPixelsY(box.top),
                        scale.toPixelsX(box.width), scale.toPixelsY(box.height));
}

void MoveForm(QWidget& window, TwipsPoint position, const TwipsScale& scale) {
    WindowPos::SetWindowPos(
        &window, WindowPos::HWND_TOP, scale.toPixelsX(position.left), scale.toPixelsY(position.top),
        0, 0, WindowPos::SWP_NOSIZE | WindowPos::SWP_NOZORDER | WindowPos::SWP_NOACTIVATE);
}

QSize OuterFormSize(const QWidget& window, FormWindows& formWindows) {
    const QSize outer = window.frameGeometry().size();
    // Equal sizes on a hidden window are taken as a frame not known yet: 300x200 with estimated
    // margins of 4, and 24 on top, gives 308x228. A visible window keeps its equal size.
    if (outer == window.size() && !window.isVisible()) {
        return window.size().grownBy(
            formWindows.EstimatedFrame(window.windowFlags(), window.size()).value_or(QMargins()));
    }
    return outer;
}

}  // namespace tovix
