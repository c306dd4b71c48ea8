#pragma once

#include <cstdint>
#include <optional>

#include "forms/TaskBarAvoidance.h"

namespace tovix {

// Where the main window is put before its start type is applied, from
// StartPos: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right (the far
// edges are pulled back onto the screen by the placement), 4 the position
// stored at the last exit. Nothing for any other value.
std::optional<TwipsPoint> StartPosition(std::int16_t StartPos, TwipsSize screen,
                                        TwipsPoint storedPosition);

}  // namespace tovix
