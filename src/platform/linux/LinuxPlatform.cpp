/*
 * Builds the Linux implementations and bundles them into a Platform.
 */
#include "platform/linux/LinuxPlatform.h"

namespace tovix {

// Members are built in the order the header declares them, not in the order of this list. x11_,
// folders_, fileManager_ and hotKeys_ must stay declared before the members that take them here.
LinuxPlatform::LinuxPlatform()
    : desktop_(x11_),
      monitors_(x11_),
      hotKeys_(x11_),
      launcher_(fileManager_, &x11_),
      probe_(folders_.programFolder()),
      formWindows_(&hotKeys_),
      inputMethodFocus_(qEnvironmentVariable("QT_IM_MODULE")),
      pointerZones_(x11_) {}

Platform LinuxPlatform::platform() {
    return Platform{files_,   folders_, desktop_,     hotKeys_,        clock_,    memory_,
                    cursor_,  beeper_,  launcher_,    fileManager_,    drives_,   network_,
                    session_, probe_,   formWindows_, desktopEntries_, monitors_, pointerZones_};
}

}  // namespace tovix
