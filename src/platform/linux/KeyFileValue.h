#pragma once

#include <QString>

namespace tovix {

// One string value of one group of a key file (desktop entries, icon-theme
// indexes, GTK's settings.ini), read by GLib's GKeyFile: escapes undone,
// blanks around "=" ignored, the last of repeated keys wins. Empty when the
// file cannot be read or parsed, or has no such group or key.
QString KeyFileString(const QString& path, const char* group, const char* key);

}  // namespace tovix
