#include "platform/linux/LinuxDrives.h"

#include <QStorageInfo>
#include <algorithm>

#include "platform/linux/DriveClassification.h"

namespace tovix {

std::vector<Volume> LinuxDrives::volumes() const {
    std::vector<Volume> volumes;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        if (!storage.isValid() || !storage.isReady()) {
            continue;
        }
        MountFacts mount;
        mount.rootPath = storage.rootPath();
        mount.fileSystemType = storage.fileSystemType();
        mount.displayName = storage.displayName();
        mount.removableDevice =
            blockDeviceRemovable(kernelDeviceName(QString::fromLocal8Bit(storage.device())));
        const auto kind = classifyMount(mount);
        if (!kind) {
            continue;
        }
        // A folder mounted over twice is one drive.
        const bool seen = std::any_of(volumes.begin(), volumes.end(), [&](const Volume& v) {
            return v.mountPath == mount.rootPath;
        });
        if (!seen) {
            volumes.push_back({mount.rootPath, driveDisplayText(mount, *kind), *kind});
        }
    }
    std::sort(volumes.begin(), volumes.end(),
              [](const Volume& a, const Volume& b) { return a.mountPath < b.mountPath; });
    return volumes;
}

}  // namespace tovix
