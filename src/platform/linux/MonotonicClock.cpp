#include "platform/linux/MonotonicClock.h"

#include <time.h>

namespace tovix {

std::uint32_t MonotonicClock::timeGetTime() const {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::uint64_t ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                             static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(ms);  // wraps like the counter it stands for
}

}  // namespace tovix
