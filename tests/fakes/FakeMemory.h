#pragma once

#include "platform/Memory.h"

namespace tovix {

// Memory figures set by the test; unset means they cannot be read.
class FakeMemory final : public Memory {
  public:
    std::optional<MemoryStatus> status;
    mutable int reads = 0;
    // How often the freed heap was handed back.
    int returns = 0;

    std::optional<MemoryStatus> memoryStatus() const override;
    void returnFreedMemory() override { ++returns; }
};

}  // namespace tovix
