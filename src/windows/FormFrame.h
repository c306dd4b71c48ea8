#pragma once

#include <QSize>

class QWidget;

namespace tovix {

class FormWindows;

// The outer size of a form's top-level window in pixels, frame included.
// Before its first show the toolkit does not know the frame yet; the frame
// the window manager will give it is asked for then, so that a placement
// made at load already counts it. Without an answer the client size is
// taken.
QSize OuterFormSize(const QWidget& window, FormWindows& formWindows);

}  // namespace tovix
