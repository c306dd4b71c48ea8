#pragma once

#include <QString>

#include "platform/Drives.h"

namespace tovix {

// The mounted file systems, read from the kernel's mount table and
// classified like the drive letters they stand in for. The table is read
// directly because QStorageInfo::mountedVolumes() leaves out every mount
// whose source is not a device path, which includes the network ones (NFS
// "server:/export", sshfs, GVfs's FUSE folder).
class LinuxDrives final : public Drives {
  public:
    // mountTable: the table in the format of /proc/self/mounts.
    explicit LinuxDrives(QString mountTable = QStringLiteral("/proc/self/mounts"));

    // The kept mounts that answer (statvfs), sorted by path; a folder
    // mounted over twice is listed once, as the mount on top. Each remote
    // share inside GVfs's FUSE folder is a drive of its own.
    std::vector<Volume> volumes() const override;

  private:
    QString mountTable_;
};

}  // namespace tovix
