#pragma once

#include <cstdint>
#include <optional>

namespace tovix {

// The icon pre-fetch walk of the corner watcher's timer. Called once per
// tick with the tick counter: it counts the tick and answers the slot whose
// icon is fetched on it. Slots 1 to 200 come on ticks 3, 6, ... 600 (three
// minutes at 300 ms a tick); nothing after that until the counter passes
// 10000 and starts again at 0, so the walk repeats about every 50 minutes.
std::optional<int> NextPrefetchSlot(std::int16_t& nTimerCount);

// Counts ticks that passed without running (the timer slept through them,
// none of them one of the walk's): as many calls of NextPrefetchSlot, their
// slots dropped.
void CountPassedTicks(std::int16_t& nTimerCount, int ticks);

}  // namespace tovix
