#pragma once

#include "platform/DesktopEntries.h"

namespace tovix {

// Desktop entries read with GLib's key-file parser.
class LinuxDesktopEntries : public DesktopEntries {
  public:
    QString IconName(const QString& desktopFile) const override;
};

}  // namespace tovix
