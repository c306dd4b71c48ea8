#pragma once

#include "platform/Geometry.h"

namespace tovix {

class Cursor {
  public:
    virtual ~Cursor() = default;
    // The pointer in screen pixels.
    virtual PixelPoint cursorPos() const = 0;
};

}  // namespace tovix
