#pragma once

#include "platform/Drives.h"

namespace tovix {

// The mounted file systems (QStorageInfo) that are ready, classified like
// the drive letters they stand in for.
class LinuxDrives final : public Drives {
  public:
    std::vector<Volume> volumes() const override;
};

}  // namespace tovix
