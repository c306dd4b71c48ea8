#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>

namespace tovix {

// The tool buttons' pictures, drawn from the program's own SVG resources at
// a size in pixels (sharp on the screen's pixel ratio). The main window
// owns one; each picture is drawn once per size and ratio while it lives.
// Used from the user-interface thread only.
class ToolPictures {
  public:
    ToolPictures();

    // A null picture for a name without one.
    QPixmap Load(const QString& name, int sizePixels, qreal devicePixelRatio = 1.0);

  private:
    QHash<QString, QPixmap> rendered_;  // by name, size and ratio
};

}  // namespace tovix
