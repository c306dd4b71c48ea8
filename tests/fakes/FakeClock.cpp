/*
 * Time is whatever now holds; reading it does not move it.
 */
#include "FakeClock.h"

namespace tovix {

std::uint32_t FakeClock::timeGetTime() const {
    return now;
}

void FakeClock::advance(std::uint32_t milliseconds) {
    now += milliseconds;
}

}  // namespace tovix
