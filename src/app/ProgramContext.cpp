#include "app/ProgramContext.h"

#include "app/EngineCommandRunner.h"
#include "engine/QtEngineUi.h"
#include "engine/tovixCommandRunApp.h"
#include "mainwindow/frmMain.h"
#include "platform/linux/LinuxPlatform.h"
#include "settings/SettingsStore.h"
#include "windows/frmCommandInput.h"

namespace tovix {

ProgramContext::ProgramContext()
    : store_(std::make_unique<SettingsStore>(SettingsStore::defaultFilePath())),
      linux_(std::make_unique<LinuxPlatform>()),
      platform_(linux_->platform()),
      engineUi_(
          std::make_unique<QtEngineUi>(platform_.beeper, platform_.files, PathSyntax::posix())),
      engine_(std::make_unique<tovixCommandRunApp>(*store_, records_, platform_, *engineUi_)),
      runner_(std::make_unique<EngineCommandRunner>(*engine_)),
      forms_(instance_) {
    QtEngineUi::Hooks hooks;
    hooks.openHelp = [this] { forms_.ShowHelp(true); };
    hooks.openSettings = [this] { forms_.ShowSettings(true); };
    hooks.unloadMainWindow = [this] { return UnloadMainWindow(); };
    hooks.dialogParent = [this]() -> QWidget* { return mainWindow(); };
    engineUi_->setHooks(std::move(hooks));

    // The command input window is built when it first opens, by which time
    // the main window exists.
    forms_.setCommandInput(std::make_unique<CommandInputForm>(
        [this] {
            return new frmCommandInput(*store_, records_, *runner_, *frmMain_, forms_,
                                       platform_.formWindows);
        },
        platform_.formWindows));
    // The pickers are built when first opened, at the main window's scale.
    forms_.setPickers([this] { return new FOpenForm(platform_, messages_, frmMain_->Scale()); },
                      [this] { return new DOpenForm(platform_, messages_, frmMain_->Scale()); });
}

ProgramContext::~ProgramContext() = default;

bool ProgramContext::LoadMainWindow() {
    frmMain_ =
        std::make_unique<frmMain>(*store_, records_, platform_, *runner_, forms_, messages_);
    if (!frmMain_->Form_Load()) {
        return false;
    }
    // A settings file that could not be read whole is reported once.
    if (const std::optional<QString> problem = store_->takeProblem()) {
        messages_.messageBox(*problem, MessageIcon::Exclamation, kApplicationTitle);
    }
    return true;
}

frmMain* ProgramContext::mainWindow() const {
    return frmMain_ && !frmMain_->isUnloaded() ? frmMain_.get() : nullptr;
}

bool ProgramContext::UnloadMainWindow() {
    frmMain* form = mainWindow();
    return form ? form->Unload() : true;
}

}  // namespace tovix
