#pragma once

#include "platform/Platform.h"
#include "platform/linux/GioNetwork.h"
#include "platform/linux/HeapGaugeBinding.h"
#include "platform/linux/InputMethodFocusRenewal.h"
#include "platform/linux/LinuxDesktopEntries.h"
#include "platform/linux/LinuxDrives.h"
#include "platform/linux/LinuxFileManager.h"
#include "platform/linux/LinuxFileSystem.h"
#include "platform/linux/LinuxLauncher.h"
#include "platform/linux/LinuxProgramFiles.h"
#include "platform/linux/LinuxSession.h"
#include "platform/linux/LinuxSystemFolders.h"
#include "platform/linux/MecabReadings.h"
#include "platform/linux/MonotonicClock.h"
#include "platform/linux/ProcMemory.h"
#include "platform/linux/QtBeeper.h"
#include "platform/linux/QtCursor.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11Desktop.h"
#include "platform/linux/X11FormWindows.h"
#include "platform/linux/X11HotKeys.h"
#include "platform/linux/X11Monitors.h"
#include "platform/linux/X11PointerZones.h"

namespace tovix {

// The launcher's machine on a Linux/X11 desktop: one instance of every
// implementation, alive as long as this object. Create it after the
// application object, so the X connection reads its events in the event
// loop.
class LinuxPlatform {
  public:
    LinuxPlatform();
    LinuxPlatform(const LinuxPlatform&) = delete;
    LinuxPlatform& operator=(const LinuxPlatform&) = delete;

    Platform platform();
    // What the index of runnable things reads beside the platform: the
    // programs of the PATH folders and the readings of kanji names.
    ProgramFiles& programFiles() { return programFiles_; }
    TextReadings& readings() { return readings_; }

  private:
    LinuxFileSystem files_;
    LinuxSystemFolders folders_;
    X11Connection x11_;
    X11Desktop desktop_;
    X11Monitors monitors_;
    X11HotKeys hotKeys_;
    MonotonicClock clock_;
    ProcMemory memory_;
    QtCursor cursor_;
    QtBeeper beeper_;
    LinuxFileManager fileManager_;
    LinuxLauncher launcher_;
    LinuxDrives drives_;
    GioNetwork network_;
    LinuxSession session_;
    HeapGaugeBinding probe_;
    X11FormWindows formWindows_;
    LinuxDesktopEntries desktopEntries_;
    LinuxProgramFiles programFiles_;
    MecabReadings readings_;
    // fcitx5's focus for windows that have just taken the focus.
    InputMethodFocusRenewal inputMethodFocus_;
    X11PointerZones pointerZones_;
};

}  // namespace tovix
