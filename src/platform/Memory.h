#pragma once

#include <cstdint>
#include <optional>

namespace tovix {

struct MemoryStatus {
    std::uint64_t totalPhysical = 0;      // bytes, MemTotal
    std::uint64_t availablePhysical = 0;  // bytes, MemAvailable
    std::uint64_t totalVirtual = 0;       // bytes, SwapTotal
    std::uint64_t availableVirtual = 0;   // bytes, SwapFree
};

class Memory {
  public:
    virtual ~Memory() = default;
    // Nothing when the figures cannot be read.
    virtual std::optional<MemoryStatus> memoryStatus() const = 0;
    // Hands the heap this process has freed back to the system, so that
    // what a form or a search once used stops counting as the program's.
    // Takes a few milliseconds with a large heap; nothing happens where the
    // heap cannot give memory back.
    virtual void returnFreedMemory() = 0;
};

}  // namespace tovix
