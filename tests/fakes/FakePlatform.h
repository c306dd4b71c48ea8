/*
 * Holds the fakes by value and hands them out as one Platform of references. A test sets up and
 * reads the fakes directly, while the code it tests reaches the same objects through the Platform,
 * so a change to a fake shows on the next call. Calling platform() again gives another set of
 * references to the same fakes, not fresh ones.
 */
#pragma once

#include "FakeBeeper.h"
#include "FakeClock.h"
#include "FakeCursor.h"
#include "FakeDesktop.h"
#include "FakeDesktopEntries.h"
#include "FakeDrives.h"
#include "FakeFileManager.h"
#include "FakeFileSystem.h"
#include "FakeFormWindows.h"
#include "FakeHotKeys.h"
#include "FakeLauncher.h"
#include "FakeMemory.h"
#include "FakeMonitors.h"
#include "FakeNetwork.h"
#include "FakePointerZones.h"
#include "FakeResourceProbe.h"
#include "FakeSession.h"
#include "FakeSystemFolders.h"
#include "platform/Platform.h"

namespace tovix {

// One fake of every platform interface. platform() hands out references to
// them; the struct must outlive what it was handed to.
struct FakePlatform {
    // The style reaches only the file system: with Style::Windows its separator is a backslash,
    // while folders.home still starts as "/home/user".
    explicit FakePlatform(FakeFileSystem::Style style = FakeFileSystem::Style::Posix)
        : files(style) {}

    FakeFileSystem files;
    FakeSystemFolders folders;
    FakeDesktop desktop;
    FakeHotKeys hotKeys;
    FakeClock clock;
    FakeMemory memory;
    FakeCursor cursor;
    FakeBeeper beeper;
    FakeLauncher launcher;
    FakeFileManager fileManager;
    FakeDrives drives;
    FakeNetwork network;
    FakeSession session;
    FakeResourceProbe probe;
    FakeFormWindows formWindows;
    FakeDesktopEntries desktopEntries;
    FakeMonitors monitors;
    FakePointerZones pointerZones;

    Platform platform() {
        // Matched by position, so the order must follow Platform's own.
        return Platform{files,   folders, desktop,     hotKeys,        clock,    memory,
                        cursor,  beeper,  launcher,    fileManager,    drives,   network,
                        session, probe,   formWindows, desktopEntries, monitors, pointerZones};
    }
};

}  // namespace tovix
