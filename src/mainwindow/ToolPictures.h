#pragma once

#include <QPixmap>
#include <QString>

namespace tovix {

// The tool buttons' pictures, drawn from the program's own SVG resources at
// the given size in pixels (sharp on the screen's pixel ratio), each once
// per size and ratio in a run. A null picture for a name without one.
namespace ToolPictures {
QPixmap Load(const QString& name, int sizePixels, qreal devicePixelRatio = 1.0);
}

}  // namespace tovix
