#pragma once

#include <QString>

namespace tovix {

// What the launcher reads of the desktop's own entries (.desktop files).
class DesktopEntries {
  public:
    virtual ~DesktopEntries() = default;

    // The Icon= value of the entry's [Desktop Entry] group: an icon name of
    // the theme or an absolute picture path. Empty when the file cannot be
    // read, is no key file, or names no icon.
    virtual QString IconName(const QString& desktopFile) const = 0;
};

}  // namespace tovix
