#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>

namespace tovix {

// Which of the main window's timer ticks some job needs. The ticks keep
// their places on a 300 ms grid; a tick that no job needs is left out (the
// timer sleeps through it) and only counted. Each rule answers how many
// ticks ahead its job next needs one, 1 being the coming tick, or nothing
// when only an event can give it work.
inline constexpr int kTickInterval = 300;

// The icon pre-fetch walk (IconPrefetch.h): the ticks until the next one
// that fetches a slot, from the counter as it stands (the walk's ticks in
// the first 600, else the third after the counter restarts).
int TicksToNextPrefetch(std::int16_t nTimerCount);

// The resource display (ResourceDisplay.h), while its labels can be seen:
// the first tick that finds it due, the coming tick being msToNextTick from
// now and the others one interval apart. The times are the 32-bit
// millisecond counter's.
int TicksToResourceDisplay(std::uint32_t now, std::optional<std::uint32_t> lastShown,
                           int msToNextTick);

// The earliest of the needs; nothing when none has one.
std::optional<int> EarliestTick(std::initializer_list<std::optional<int>> needs);

}  // namespace tovix
