#include "platform/linux/LinuxDrives.h"

#include <QDir>
#include <QStorageInfo>
#include <algorithm>

#include "platform/linux/DriveClassification.h"

namespace tovix {

std::vector<Volume> LinuxDrives::volumes() const {
    std::vector<Volume> volumes;
    const auto add = [&volumes](Volume volume) {
        // A folder mounted over twice is one drive.
        const bool seen = std::any_of(volumes.begin(), volumes.end(), [&](const Volume& v) {
            return v.mountPath == volume.mountPath;
        });
        if (!seen) {
            volumes.push_back(std::move(volume));
        }
    };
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
        add({mount.rootPath, driveDisplayText(mount, *kind), *kind});
        // Each remote share GVfs has mounted is a drive of its own.
        if (holdsGvfsShares(mount)) {
            const QStringList shares =
                QDir(mount.rootPath).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
            for (const QString& share : shares) {
                add(gvfsShareVolume(mount.rootPath, share));
            }
        }
    }
    std::sort(volumes.begin(), volumes.end(),
              [](const Volume& a, const Volume& b) { return a.mountPath < b.mountPath; });
    return volumes;
}

}  // namespace tovix
