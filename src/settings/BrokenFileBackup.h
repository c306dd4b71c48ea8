#pragma once

#include <QString>
#include <optional>

#include "settings/FileSnapshot.h"

namespace tovix {

// Keeps a settings file that could not be read properly beside itself, as
// "<file>.broken-YYYYMMDD-HHMMSS" (local time), with "-2", "-3" ... added
// when that name is taken: an earlier backup is never replaced. The copy
// holds exactly the bytes of the snapshot; a file too large to have been
// read is kept as a second name (hard link) of the same file instead.
// Returns the backup's path, or nothing when no backup could be made.
std::optional<QString> BackUpBrokenFile(const QString& path, const FileSnapshot& snapshot);

}  // namespace tovix
