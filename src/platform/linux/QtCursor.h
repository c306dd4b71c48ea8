#pragma once

#include "platform/Cursor.h"

namespace tovix {

// The pointer position as Qt's platform plugin reports it, in device pixels.
class QtCursor final : public Cursor {
  public:
    PixelPoint cursorPos() const override;
};

}  // namespace tovix
