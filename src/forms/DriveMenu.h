#pragma once

#include <QString>
#include <vector>

#include "platform/Drives.h"

namespace tovix {

// One item of the drive menu: its caption and the folder it opens.
struct DriveMenuItem {
    QString caption;
    QString mountPath;
    friend bool operator==(const DriveMenuItem&, const DriveMenuItem&) = default;
};

// Caption of the first item as designed, kept when there are no drives.
inline const QString kDriveMenuPlaceholder = QStringLiteral("(ドライブ名)");

// The drive menu's items in the order the volumes come (sorted by mount
// path), each captioned with the text the platform gives the volume (its
// root and kind, or for removable media its root, a blank and its name);
// the single placeholder item when there are none.
std::vector<DriveMenuItem> BuildDriveMenuItems(const std::vector<Volume>& volumes);

}  // namespace tovix
