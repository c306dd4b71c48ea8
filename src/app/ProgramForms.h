#pragma once

#include <memory>

#include "app/CommandInputForm.h"
#include "app/FormHolder.h"
#include "forms/DialogPort.h"
#include "forms/MainWindowHost.h"
#include "windows/help/frmHelp.h"
#include "windows/organiser/frmAppReSet.h"
#include "windows/pickers/DOpenForm.h"
#include "windows/pickers/FOpenForm.h"
#include "windows/registration/frmAppSet.h"
#include "windows/settingsdialog/frmSetting.h"

namespace tovix {

class MessageBoxes;
class SingleInstance;

// The program's forms other than the main window, and how they meet: the
// main window's host (the other-copy test, the command input window, the
// dialogs, the closing order) and the dialogs' entry points the forms call.
//
// A new form gets a FormHolder here, a place in the closing order
// (UnloadOtherForms) and, for a modal dialog, its DialogPort entry point.
// A dialog whose factory is not set shows nothing and answers nothing.
class ProgramForms final : public MainWindowHost, public DialogPort {
  public:
    ProgramForms(SingleInstance& instance, MessageBoxes& messages)
        : instance_(instance), messages_(messages) {}

    // How the program builds each form; set once, before the main window
    // loads.
    void setCommandInput(std::unique_ptr<CommandInputForm> commandInput);
    void setSettingDialog(FormHolder<frmSetting>::Factory make);
    void setHelp(FormHolder<frmHelp>::Factory make);
    void setRegistrationDialog(FormHolder<frmAppSet>::Factory make);
    void setOrganiser(FormHolder<frmAppReSet>::Factory make);

    // The loaded forms; nullptr when none is loaded.
    CommandInputForm* commandInputForm() const { return commandInput_.get(); }
    frmSetting* settingDialog() const { return setting_.form(); }
    frmHelp* helpForm() const { return help_.form(); }
    frmAppSet* registrationDialog() const { return appSet_.form(); }
    frmAppReSet* organiserForm() const { return organiser_.form(); }

    // The file and folder pickers (FOpenForm, DOpenForm), set once after the
    // command input window: they close last.
    void setPickers(FormHolder<FOpenForm>::Factory makeFilePicker,
                    FormHolder<DOpenForm>::Factory makeFolderPicker);
    // Called as any of these forms is destroyed (the command input window's
    // included); set after the others.
    void setFormGone(const std::function<void()>& gone);

    bool PrevInstance() override;
    void UnloadOtherForms() override;
    CommandInputPort& CommandInput() override;
    DialogPort& Dialogs() override { return *this; }
    void DoEvents() override;

    std::optional<QString> PickFile(const PickRequest& request) override;
    std::optional<QString> PickFolder(const PickRequest& request) override;
    RegistrationOutcome ShowRegistrationDialog(const RegistrationRequest& request,
                                               bool topMost) override;
    void ShowOrganiser(bool topMost) override;
    void ShowSettings(bool topMost) override;
    void ShowHelp(bool topMost) override;

  private:
    SingleInstance& instance_;
    MessageBoxes& messages_;
    FormHolder<frmSetting> setting_;
    FormHolder<frmHelp> help_;
    std::unique_ptr<CommandInputForm> commandInput_;
    FormHolder<frmAppSet> appSet_;
    FormHolder<frmAppReSet> organiser_;
    FormHolder<FOpenForm> FOpenForm_;
    FormHolder<DOpenForm> DOpenForm_;
};

}  // namespace tovix
