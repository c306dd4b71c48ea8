#pragma once

#include <QFrame>
#include <array>

#include "forms/Twips.h"

class QCheckBox;

namespace tovix {

// A small picture of the screen in the desktop's colour with a check box
// without caption in each corner: the corners at which a hidden window
// comes back. The boxes are named checkViewWindow(first) to
// checkViewWindow(first + 3): top left, top right, bottom left, bottom
// right.
class ScreenPicture : public QFrame {
    Q_OBJECT
  public:
    ScreenPicture(TwipsScale scale, TwipsSize size, int first, QWidget* parent = nullptr);

    std::array<QCheckBox*, 4> corners{};
};

}  // namespace tovix
