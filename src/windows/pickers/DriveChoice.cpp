#include "windows/pickers/DriveChoice.h"

#include "platform/FileSystem.h"

namespace tovix {

namespace {

bool liesOn(const QString& folder, const QString& mountPath) {
    if (mountPath.isEmpty()) {
        return false;
    }
    if (mountPath.endsWith(u'/')) {
        return folder.startsWith(mountPath) || folder == mountPath.chopped(1);
    }
    return folder == mountPath || folder.startsWith(mountPath + u'/');
}

}  // namespace

int DriveIndexOfFolder(const std::vector<DriveMenuItem>& items, const QString& folder) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const QString& mountPath = items[static_cast<std::size_t>(i)].mountPath;
        if (liesOn(folder, mountPath) &&
            (best < 0 ||
             mountPath.size() > items[static_cast<std::size_t>(best)].mountPath.size())) {
            best = i;
        }
    }
    return best;
}

std::optional<QString> DriveFolderToEnter(const std::vector<DriveMenuItem>& items, int index,
                                          const FileSystem& files) {
    if (index < 0 || index >= static_cast<int>(items.size())) {
        return std::nullopt;
    }
    const QString& mountPath = items[static_cast<std::size_t>(index)].mountPath;
    if (mountPath.isEmpty() || !files.isDirectory(mountPath)) {
        return std::nullopt;
    }
    return mountPath;
}

}  // namespace tovix
