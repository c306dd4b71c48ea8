/*
 * Answers with the stored position; no real pointer is asked.
 */
#include "FakeCursor.h"

namespace tovix {

PixelPoint FakeCursor::cursorPos() const {
    return position;
}

}  // namespace tovix
