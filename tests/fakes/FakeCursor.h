#pragma once

#include "platform/Cursor.h"

namespace tovix {

// A pointer that sits where the test puts it.
class FakeCursor final : public Cursor {
  public:
    PixelPoint position;

    PixelPoint cursorPos() const override;
};

}  // namespace tovix
