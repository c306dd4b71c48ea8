#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "platform/Drives.h"

namespace tovix {

// One line of the kernel's mount table (/proc/self/mounts).
struct MountEntry {
    QByteArray device;          // "/dev/sda1", "gvfsd-fuse", "server:/export" ...
    QString rootPath;           // where it is mounted
    QByteArray fileSystemType;  // "ext4", "fuse.gvfsd-fuse" ...
    friend bool operator==(const MountEntry&, const MountEntry&) = default;
};

// The entries of a mount table in the format of /proc/self/mounts, in
// order, with the table's octal escapes decoded ("\040" is a blank).
// Lines without the three fields are left out, and so are mounts on a
// folder whose name is not UTF-8 (platform/NativeName.h): the text of its
// name would open another folder.
std::vector<MountEntry> parseMountTable(const QByteArray& text);

// What the drive list knows of one mounted file system.
struct MountFacts {
    QString rootPath;              // where it is mounted
    QByteArray fileSystemType;     // "ext4", "iso9660", "fuse.sshfs" ...
    QString displayName;           // its label, or the mount path when it has none
    bool removableDevice = false;  // the block device says it is removable
};

// The kind of drive a mount stands for; nothing when it is left out of the
// list (pseudo file systems and the system's own trees /proc, /sys, /dev
// and /run, apart from /run/media and the network folder GVfs keeps under
// /run/user).
std::optional<DriveKind> classifyMount(const MountFacts& mount);

// The text the drive menu shows: the mount path with the kind's suffix
// (" HardDisk", " CD-ROM Drive", " Network Drive", " RAM Disk"); for a
// removable medium the mount path, a blank and its display name.
QString driveDisplayText(const MountFacts& mount, DriveKind kind);

// Whether the mount is GVfs's FUSE folder, which holds one folder for each
// remote share GVfs has mounted ("ftp:host=example.org", "smb-share:...").
bool holdsGvfsShares(const MountFacts& mount);

// The drive a share folder inside GVfs's FUSE folder stands for: a network
// drive at that folder, captioned like every other network drive.
Volume gvfsShareVolume(const QString& fuseRoot, const QString& shareFolder);

// The kernel's name of a device node ("/dev/disk/by-label/KEY" -> "sdb1");
// empty when the path is no device node.
QString kernelDeviceName(const QString& devicePath);

// Whether sysfs marks the block device (or the disk its partition belongs
// to) as removable. sysClassBlock is /sys/class/block outside tests.
bool blockDeviceRemovable(const QString& kernelName,
                          const QString& sysClassBlock = QStringLiteral("/sys/class/block"));

}  // namespace tovix
