/*
 * Turns volumes into menu items, keeping their order.
 */
#include "forms/DriveMenu.h"

namespace tovix {

std::vector<DriveMenuItem> BuildDriveMenuItems(const std::vector<Volume>& volumes) {
    std::vector<DriveMenuItem> items;
    for (const Volume& volume : volumes) {
        items.push_back({volume.displayName, volume.mountPath});
    }
    if (items.empty()) {
        // The placeholder's empty path tells it apart from an item with a folder to open.
        items.push_back({kDriveMenuPlaceholder, QString()});
    }
    return items;
}

}  // namespace tovix
