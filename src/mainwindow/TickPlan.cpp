#include "mainwindow/TickPlan.h"

#include <algorithm>

#include "mainwindow/ResourceDisplay.h"

namespace tovix {

namespace {
// The walk as IconPrefetch.cpp counts it.
constexpr int kTicksPerSlot = 3;
constexpr int kWalkEnd = 601;
constexpr int kRestartAfter = 10000;
}  // namespace

int TicksToNextPrefetch(std::int16_t nTimerCount) {
    const int count = std::max<int>(nTimerCount, 0);
    // A slot within the walk still to come.
    const int nextSlot = (count + 1 + kTicksPerSlot - 1) / kTicksPerSlot * kTicksPerSlot;
    if (nextSlot < kWalkEnd) {
        return nextSlot - count;
    }
    // The tick that counts past the restart leaves the counter at 0; the
    // walk's first slot comes three ticks later.
    const int toRestart = std::max(kRestartAfter + 1 - count, 1);
    return toRestart + kTicksPerSlot;
}

int TicksToResourceDisplay(std::uint32_t now, std::optional<std::uint32_t> lastShown,
                           int msToNextTick) {
    if (!lastShown) {
        return 1;
    }
    const std::uint32_t passed = now - *lastShown;
    if (passed > kResourceDisplayInterval) {
        return 1;
    }
    const int wait = static_cast<int>(kResourceDisplayInterval + 1 - passed);
    if (wait <= msToNextTick) {
        return 1;
    }
    return 1 + (wait - msToNextTick + kTickInterval - 1) / kTickInterval;
}

std::optional<int> EarliestTick(std::initializer_list<std::optional<int>> needs) {
    std::optional<int> earliest;
    for (const std::optional<int>& need : needs) {
        if (!need) {
            continue;
        }
        const int ticks = std::max(*need, 1);
        if (!earliest || ticks < *earliest) {
            earliest = ticks;
        }
    }
    return earliest;
}

}  // namespace tovix
