#pragma once

#include "platform/Clock.h"

namespace tovix {

// Milliseconds of CLOCK_MONOTONIC, which never jumps with the wall clock.
class MonotonicClock final : public Clock {
  public:
    std::uint32_t timeGetTime() const override;
};

}  // namespace tovix
