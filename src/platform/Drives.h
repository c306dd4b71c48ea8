#pragma once

#include <QString>
#include <vector>

namespace tovix {

enum class DriveKind { Removable, HardDisk, Network, CdRom, RamDisk };

struct Volume {
    QString mountPath;    // what a drive item opens
    QString displayName;  // the text the drive menu shows
    DriveKind kind = DriveKind::HardDisk;
};

class Drives {
  public:
    virtual ~Drives() = default;
    // Ready volumes sorted by mount path, pseudo file systems left out.
    virtual std::vector<Volume> volumes() const = 0;
};

}  // namespace tovix
