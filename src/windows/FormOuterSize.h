#pragma once

#include <QSize>

class QWidget;

namespace tovix {

class FormWindows;

// The outer size of a form's top-level window in pixels, frame included.
// Until the toolkit knows the frame (the window manager frames a window
// when it is first shown), the frame the window manager will give it is
// asked for, so that the first placement already counts it; without an
// answer the client size is all there is.
QSize FormOuterSize(const QWidget& form, FormWindows& formWindows);

}  // namespace tovix
