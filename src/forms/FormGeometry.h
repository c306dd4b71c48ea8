#pragma once

#include <QSize>
#include <Qt>

#include "forms/Twips.h"

class QLabel;
class QWidget;

namespace tovix {

class FormWindows;

// Geometry the forms share: their windows and controls placed in twips.

// A fixed dialog window: a title bar and a close box, nothing else.
inline constexpr Qt::WindowFlags kDialogWindowFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// Puts a control at its designed place inside its form.
void PlaceControl(QWidget& control, const TwipsBox& box, const TwipsScale& scale);

// Moves a form's window (its frame's top-left corner) without sizing,
// activating or restacking it.
void MoveForm(QWidget& window, TwipsPoint position, const TwipsScale& scale);

// Makes a caption fit the width its label was given: where the text in the
// label's font is wider, the font is made smaller (never below 7 points),
// so no character is cut off or hidden under the control beside it.
void FitCaption(QLabel& label);

// The outer size of a form's top-level window in pixels, frame included.
// Before its first show the toolkit does not know the frame yet; the frame
// the window manager will give it is asked for then, so that a placement
// made at load already counts it. Without an answer the client size is
// taken.
QSize OuterFormSize(const QWidget& window, FormWindows& formWindows);

}  // namespace tovix
