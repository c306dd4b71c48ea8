#pragma once

#include <cstdint>
#include <memory>

#include "app/ProgramForms.h"
#include "app/QtMessageBoxes.h"
#include "app/SingleInstance.h"
#include "forms/ModalWindows.h"
#include "platform/Platform.h"
#include "settings/SettingsRecords.h"

namespace tovix {

class AfterFirstPaint;
class CommandRunner;
class DesktopKeysService;
class EngineCommandRunner;
class FindIndexKeeper;
class FreedMemory;
class InputMethodKeys;
class InputMethodSwitch;
class LinuxPlatform;
class QtEngineUi;
class RemoteRequests;
class RemoteService;
class SettingsStore;
class frmMain;
class tovixCommandRunApp;

// Owns everything the program shares: the settings store, the six settings
// records, the platform, the command engine and the forms, and wires the
// forms to each other through their ports. There is one per run, created by
// main(); nothing reaches it through a global.
class ProgramContext {
  public:
    ProgramContext();
    ~ProgramContext();
    ProgramContext(const ProgramContext&) = delete;
    ProgramContext& operator=(const ProgramContext&) = delete;

    SettingsStore& store() { return *store_; }
    SettingsRecords& records() { return records_; }
    Platform& platform() { return platform_; }
    MessageBoxes& messages() { return messages_; }
    // The forms and the command engine, as the main window reaches them (for
    // the benchmarks that drive the program from inside).
    ProgramForms& forms() { return forms_; }
    CommandRunner& runner();

    // Creates the main window (which loads the settings records) and runs
    // its load. False when the program is to end at once; when that is
    // because another copy runs, that copy is asked to show its main window
    // if it is hidden (a request over the session bus, when there is one;
    // what it answers changes nothing here). After a load
    // that took the other-copy lock, the temporary copies of the store and
    // of icon pictures that writes of an earlier copy cut short left
    // behind are removed.
    bool LoadMainWindow();
    // The main window while it is loaded; nullptr once it has unloaded.
    frmMain* mainWindow() const;
    // Closing and unloading the main window, as when the session ends. True
    // once it has unloaded (also when it was unloaded already).
    bool UnloadMainWindow();

    // Takes the requests of other invocations of the program over the
    // user's session bus, once the main window has loaded, until it
    // unloads. Without a bus, or when the launcher's name is owned by
    // another process, the program runs on without them and says so on
    // standard error. The desktop keys' object comes with them
    // (app/DesktopKeysService.h).
    void TakeRemoteRequests();
    RemoteRequests& remoteRequests() { return *remoteRequests_; }

    // The index of runnable things (built after the first paint).
    FindIndexKeeper& finder() { return *finder_; }

  private:
    // When this copy started, by the file clock: files of ours last changed
    // before it are no other running copy's.
    std::int64_t startedNs_;
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<LinuxPlatform> linux_;
    // The command input window's direct input (its Latin-input setting).
    std::unique_ptr<InputMethodSwitch> inputMethod_;
    std::unique_ptr<InputMethodKeys> inputMethodKeys_;
    SettingsRecords records_;
    Platform platform_;
    // Outlives every form and search window that asks it.
    std::unique_ptr<FreedMemory> freedMemory_;
    QtMessageBoxes messages_;
    std::unique_ptr<QtEngineUi> engineUi_;
    std::unique_ptr<tovixCommandRunApp> engine_;
    std::unique_ptr<EngineCommandRunner> runner_;
    std::unique_ptr<FindIndexKeeper> finder_;
    std::unique_ptr<AfterFirstPaint> startFinding_;
    SingleInstance instance_;
    // How every modal window stacks and gives the focus back; it outlives
    // the forms.
    ModalWindows modalWindows_;
    // The other forms, destroyed after the main window that sees them.
    ProgramForms forms_;
    std::unique_ptr<frmMain> frmMain_;
    std::unique_ptr<RemoteRequests> remoteRequests_;
    std::unique_ptr<RemoteService> remoteService_;
    std::unique_ptr<DesktopKeysService> desktopKeys_;
};

}  // namespace tovix
