#pragma once

#include "platform/Drives.h"

namespace tovix {

// The volumes the test lists, returned as they are.
class FakeDrives final : public Drives {
  public:
    std::vector<Volume> table;
    mutable int reads = 0;

    std::vector<Volume> volumes() const override;
};

}  // namespace tovix
