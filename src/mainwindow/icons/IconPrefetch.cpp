/*
 * Turns a count of timer ticks, held by the caller, into the slot to fetch.
 */
#include "mainwindow/icons/IconPrefetch.h"

namespace tovix {

namespace {
constexpr std::int16_t kTicksPerSlot = 3;
constexpr std::int16_t kWalkEnd = 601;
constexpr std::int16_t kRestartAfter = 10000;
}  // namespace

std::optional<int> NextPrefetchSlot(std::int16_t& nTimerCount) {
    ++nTimerCount;
    std::optional<int> slot;
    if (nTimerCount < kWalkEnd && nTimerCount % kTicksPerSlot == 0) {
        slot = nTimerCount / kTicksPerSlot;
    }
    // Tick 10001 becomes 0, so one round takes 10001 ticks.
    if (nTimerCount > kRestartAfter) {
        nTimerCount = 0;
    }
    return slot;
}

void CountPassedTicks(std::int16_t& nTimerCount, int ticks) {
    // Single steps keep the restart right: 5 ticks from 9999 end at 3.
    for (int i = 0; i < ticks; ++i) {
        NextPrefetchSlot(nTimerCount);
    }
}

}  // namespace tovix
