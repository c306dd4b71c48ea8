#pragma once

#include <cstdint>
#include <optional>

#include "platform/Memory.h"

namespace tovix {

// The resource display on the two drag labels: the free system resources
// (the probe's kind 2) and the free memory in megabytes, each on a green,
// yellow or red background.
enum class ResourceColour { Green, Yellow, Red };

// How often the figures are read again.
inline constexpr std::uint32_t kResourceDisplayInterval = 2000;

// Whether the display is read again at now (the 32-bit millisecond
// counter): when it has not been shown yet, or more than two seconds have
// passed since lastShown. The difference is taken modulo 2^32, so the
// counter's wrap after 49.7 days changes nothing; since the counter never
// runs backwards, any gap of 2^31 ms or more is a gap too and not a step
// back into the past.
bool ResourceDisplayDue(std::uint32_t now, std::optional<std::uint32_t> lastShown);

// The resource figure shown for the probe's answer: the answer itself (-1
// when the probe has no figure), 0 when the probe cannot be called.
int ResourceFigure(std::optional<int> probeAnswer);
// Green from 50, yellow from 20, red below (so -1 and 0 are red).
ResourceColour ResourceColourOf(int figure);

// The memory figure: free physical memory plus free swap, in whole
// megabytes (MiB, rounded down), shown as 99 at 100 or more. Nothing when
// the figures cannot be read; the label then keeps what it shows.
std::optional<int> MemoryFigure(const std::optional<MemoryStatus>& status);
// Green from 30, yellow from 10, red below.
ResourceColour MemoryColourOf(int figure);

}  // namespace tovix
