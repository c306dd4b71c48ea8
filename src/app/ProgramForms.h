#pragma once

#include <memory>
#include <vector>

#include "app/CommandInputForm.h"
#include "mainwindow/MainWindowHost.h"
#include "windows/frmSetting.h"
#include "windows/DialogPort.h"
#include "windows/frmAppSet.h"

namespace tovix {

class MessageBoxes;
class SingleInstance;

// The program's forms other than the main window, and how they meet: the
// main window's host (the other-copy test, the command input window, the
// dialogs, the closing order) and the dialogs' entry points the forms call.
//
// A new form gets a FormHolder here, a place in closingOrder_ and, for a
// modal dialog, its DialogPort entry point. The dialogs that do not exist
// yet show nothing and answer nothing.
class ProgramForms final : public MainWindowHost, public DialogPort {
  public:
    ProgramForms(SingleInstance& instance, MessageBoxes& messages)
        : instance_(instance), messages_(messages) {}

    // The command input window, set once before the main window loads.
    void setCommandInput(std::unique_ptr<CommandInputForm> commandInput);
    CommandInputForm* commandInputForm() const { return commandInput_.get(); }
    // The registration dialog's factory, set once after the command input
    // window (its place in the closing order follows that window's).
    void setRegistrationDialog(FormHolder<frmAppSet>::Factory make);
    // The loaded registration dialog; nullptr when none is loaded.
    frmAppSet* registrationDialog() const { return appSet_ ? appSet_->form() : nullptr; }

    // The settings dialog, built by make when it opens; set once, after the
    // command input window. It is the first form the closing unloads.
    void setSettingDialog(FormHolder<frmSetting>::Factory make);
    // The loaded settings dialog; nullptr when none is loaded.
    frmSetting* settingDialog() const { return setting_ ? setting_->form() : nullptr; }

    bool PrevInstance() override;
    void UnloadOtherForms() override;
    CommandInputPort& CommandInput() override;
    DialogPort& Dialogs() override { return *this; }
    void DoEvents() override;

    std::optional<QString> PickFile(const PickRequest& request) override;
    std::optional<QString> PickFolder(const PickRequest& request) override;
    void ShowRegistrationDialog(const RegistrationRequest& request, bool topMost) override;
    void ShowOrganiser(bool topMost) override;
    void ShowSettings(bool topMost) override;
    void ShowHelp(bool topMost) override;

  private:
    SingleInstance& instance_;
    MessageBoxes& messages_;
    std::unique_ptr<CommandInputForm> commandInput_;
    std::unique_ptr<FormHolder<frmAppSet>> appSet_;
    std::unique_ptr<FormHolder<frmSetting>> setting_;
    // The forms in the order the main window's closing unloads them:
    // frmSetting, frmSearchFile, frmHelp, frmCommandInput, frmAppSet,
    // frmAppReSet, FOpenForm, DOpenForm. Only those that exist are listed.
    std::vector<FormSlot*> closingOrder_;
};

}  // namespace tovix
