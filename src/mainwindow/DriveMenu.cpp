#include "mainwindow/DriveMenu.h"

namespace tovix {

QString DriveCaption(const Volume& volume) {
    switch (volume.kind) {
        case DriveKind::Removable:
            return volume.mountPath + QLatin1Char(' ') + volume.displayName;
        case DriveKind::HardDisk:
            return volume.mountPath + QStringLiteral(" HardDisk");
        case DriveKind::Network:
            return volume.mountPath + QStringLiteral(" Network Drive");
        case DriveKind::CdRom:
            return volume.mountPath + QStringLiteral(" CD-ROM Drive");
        case DriveKind::RamDisk:
            return volume.mountPath + QStringLiteral(" RAM Disk");
    }
    return volume.mountPath;
}

std::vector<DriveMenuItem> BuildDriveMenuItems(const std::vector<Volume>& volumes) {
    std::vector<DriveMenuItem> items;
    for (const Volume& volume : volumes) {
        items.push_back({DriveCaption(volume), volume.mountPath});
    }
    if (items.empty()) {
        items.push_back({kDriveMenuPlaceholder, QString()});
    }
    return items;
}

}  // namespace tovix
