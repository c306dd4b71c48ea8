#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "forms/DriveMenu.h"

namespace tovix {

class FileSystem;

// The drive list's rules in the pickers. Its items are the drive menu's
// (BuildDriveMenuItems): the mounted volumes by mount path, or the single
// placeholder when there are none.

// The item that holds a folder: the one with the longest mount path the
// folder lies on ("/home" holds "/home/u" but not "/homer"); -1 when none
// does.
int DriveIndexOfFolder(const std::vector<DriveMenuItem>& items, const QString& folder);

// The folder that choosing an item enters: its mount path while that is a
// folder. Nothing for a volume that cannot be entered (gone, or not a
// folder), the placeholder and an index out of range; the picker then
// beeps and shows the item of its current folder again.
std::optional<QString> DriveFolderToEnter(const std::vector<DriveMenuItem>& items, int index,
                                          const FileSystem& files);

}  // namespace tovix
