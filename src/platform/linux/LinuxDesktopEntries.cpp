#include "platform/linux/LinuxDesktopEntries.h"

#include "platform/linux/KeyFileValue.h"

namespace tovix {

QString LinuxDesktopEntries::IconName(const QString& desktopFile) const {
    return KeyFileString(desktopFile, "Desktop Entry", "Icon").trimmed();
}

}  // namespace tovix
