#pragma once

#include "platform/Beeper.h"

namespace tovix {

// The desktop's bell (QApplication::beep); silent without a widget
// application.
class QtBeeper final : public Beeper {
  public:
    void beep() override;
};

}  // namespace tovix
