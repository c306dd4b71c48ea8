#pragma once

#include <cstdint>

namespace tovix {

class Clock {
  public:
    virtual ~Clock() = default;
    // Monotonic milliseconds, truncated to 32 bits (wraps after 49.7 days).
    virtual std::uint32_t timeGetTime() const = 0;
};

}  // namespace tovix
