#pragma once

#include "platform/Beeper.h"
#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/Desktop.h"
#include "platform/DesktopEntries.h"
#include "platform/Drives.h"
#include "platform/FileManager.h"
#include "platform/FileSystem.h"
#include "platform/FormWindows.h"
#include "platform/HotKeys.h"
#include "platform/Launcher.h"
#include "platform/Memory.h"
#include "platform/Monitors.h"
#include "platform/Network.h"
#include "platform/PointerZones.h"
#include "platform/ResourceProbe.h"
#include "platform/Session.h"
#include "platform/SystemFolders.h"

namespace tovix {

// Every operation the launcher needs from the machine, one interface each.
// The program context hands this to everything it builds; tests hand fakes.
struct Platform {
    FileSystem& files;
    SystemFolders& folders;
    Desktop& desktop;
    HotKeys& hotKeys;
    Clock& clock;
    Memory& memory;
    Cursor& cursor;
    Beeper& beeper;
    Launcher& launcher;
    FileManager& fileManager;
    Drives& drives;
    Network& network;
    Session& session;
    ResourceProbe& probe;
    FormWindows& formWindows;
    DesktopEntries& desktopEntries;
    Monitors& monitors;
    PointerZones& pointerZones;
};

}  // namespace tovix
