#pragma once

#include <QIcon>
#include <QStyle>

class QAbstractButton;

namespace tovix {

// The style's standard icon for a button of a window that is built anew
// each time it opens. Qt's pixmap cache keeps every picture an icon draws
// under the identity of that icon's own pictures, until the cache is full:
// a new standard icon per window would leave a new set of entries behind at
// every opening. This icon's picture is itself taken from the pixmap cache,
// under a name of its own (style, icon, size, pixel ratio), so every window
// draws the same picture and the cache keeps one set. The picture has the
// button's icon size at the button's pixel ratio.
QIcon StandardButtonIcon(const QAbstractButton& button, QStyle::StandardPixmap which);

}  // namespace tovix
