#pragma once

#include <QString>
#include <optional>

#include "app/DesktopKeys.h"

namespace tovix {

// The hot keys of the settings file's [HOTKEY] section, read without
// touching the file: no store is opened, so nothing is written, backed up
// or reloaded. A missing file, section or key is no key chosen; a value
// that is not a 16-bit number counts as none, as the launcher reads it.
// problem: why the file could not be read (it exists but is unreadable or
// too large); the keys are the defaults then.
StoredHotKeys ReadStoredHotKeys(const QString& storePath, QString& problem);

}  // namespace tovix
