#pragma once

#include "platform/Clock.h"

namespace tovix {

// A clock that stands still until the test moves it.
class FakeClock final : public Clock {
  public:
    std::uint32_t now = 0;

    std::uint32_t timeGetTime() const override;
    // Wraps at 32 bits like the real counter.
    void advance(std::uint32_t milliseconds);
};

}  // namespace tovix
