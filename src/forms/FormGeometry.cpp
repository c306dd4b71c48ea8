/*
 * Turns twips into window and control geometry in pixels, shrinks captions to their labels, and
 * measures a window with its frame. The conversions use the scale handed in by the caller.
 */
#include "forms/FormGeometry.h"

#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

#include "hook/WindowPos.h"
#include "platform/FormWindows.h"

namespace tovix {

void PlaceControl(QWidget& control, const TwipsBox& box, const TwipsScale& scale) {
    control.setGeometry(scale.toPixelsX(box.left), scale.toPixelsY(box.top),
                        scale.toPixelsX(box.width), scale.toPixelsY(box.height));
}

void FitCaption(QLabel& label) {
    constexpr qreal kSmallestPoints = 7.0;
    constexpr qreal kStep = 0.5;
    QFont font = label.font();
    qreal points = font.pointSizeF();
    if (points <= 0) {
        return;  // a pixel-sized font: left as it is
    }
    // The text is measured with a local copy of the font, and the label is changed once at the
    // end. A 9 point caption takes at most four steps, to 7.
    const int room = label.contentsRect().width();
    while (QFontMetrics(font).horizontalAdvance(label.text()) > room && points > kSmallestPoints) {
        points -= kStep;
        font.setPointSizeF(points);
    }
    if (font != label.font()) {
        label.setFont(font);
    }
}

void MoveForm(QWidget& window, TwipsPoint position, const TwipsScale& scale) {
    // The flags make the window manager call ignore HWND_TOP and the zero size; only the position
    // counts.
    WindowPos::SetWindowPos(
        &window, WindowPos::HWND_TOP, scale.toPixelsX(position.left), scale.toPixelsY(position.top),
        0, 0, WindowPos::SWP_NOSIZE | WindowPos::SWP_NOZORDER | WindowPos::SWP_NOACTIVATE);
}

QSize OuterFormSize(const QWidget& window, FormWindows& formWindows) {
    const QSize outer = window.frameGeometry().size();
    // Equal sizes on a hidden window mean no frame is known yet.
    if (outer == window.size() && !window.isVisible()) {
        return window.size().grownBy(
            formWindows.EstimatedFrame(window.windowFlags(), window.size()).value_or(QMargins()));
    }
    return outer;
}

}  // namespace tovix
