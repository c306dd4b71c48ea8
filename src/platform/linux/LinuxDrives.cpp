#include "platform/linux/LinuxDrives.h"

#include <sys/statvfs.h>

#include <QFile>
#include <QStorageInfo>
#include <algorithm>
#include <map>

#include "platform/linux/DriveClassification.h"
#include "platform/linux/LinuxFileSystem.h"

namespace tovix {

namespace {

// Whether the file system answers: a stale network mount or a medium that
// is gone does not.
bool answers(const QString& rootPath) {
    struct statvfs status {};
    return ::statvfs(QFile::encodeName(rootPath).constData(), &status) == 0;
}

}  // namespace

LinuxDrives::LinuxDrives(QString mountTable) : mountTable_(std::move(mountTable)) {}

std::vector<Volume> LinuxDrives::volumes() const {
    QFile table(mountTable_);
    if (!table.open(QIODevice::ReadOnly)) {
        return {};
    }
    // By mount path: a later mount over the same folder is the one seen.
    std::map<QString, MountFacts> mounts;
    for (const MountEntry& entry : parseMountTable(table.readAll())) {
        MountFacts mount;
        mount.rootPath = entry.rootPath;
        mount.fileSystemType = entry.fileSystemType;
        mount.displayName = entry.rootPath;
        mount.removableDevice =
            blockDeviceRemovable(kernelDeviceName(QFile::decodeName(entry.device)));
        mounts[entry.rootPath] = mount;
    }

    std::vector<Volume> volumes;
    for (auto& [path, mount] : mounts) {
        const std::optional<DriveKind> kind = classifyMount(mount);
        if (!kind || !answers(path)) {
            continue;
        }
        if (*kind == DriveKind::Removable) {
            mount.displayName = QStorageInfo(path).displayName();
        }
        volumes.push_back({path, driveDisplayText(mount, *kind), *kind});
        if (holdsGvfsShares(mount)) {
            // The file system's listing leaves out names that are not UTF-8.
            for (const FileSystem::Entry& share : LinuxFileSystem().listDirectory(path)) {
                if (share.isDirectory && !share.name.startsWith(u'.')) {
                    volumes.push_back(gvfsShareVolume(path, share.name));
                }
            }
        }
    }
    std::sort(volumes.begin(), volumes.end(),
              [](const Volume& a, const Volume& b) { return a.mountPath < b.mountPath; });
    return volumes;
}

}  // namespace tovix
