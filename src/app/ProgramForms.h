#pragma once

#include <memory>
#include <vector>

#include "app/CommandInputForm.h"
#include "mainwindow/MainWindowHost.h"
#include "windows/DOpenForm.h"
#include "windows/DialogPort.h"
#include "windows/FOpenForm.h"

namespace tovix {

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
    explicit ProgramForms(SingleInstance& instance) : instance_(instance) {}

    // The command input window, set once before the main window loads.
    void setCommandInput(std::unique_ptr<CommandInputForm> commandInput);
    CommandInputForm* commandInputForm() const { return commandInput_.get(); }

    // The file and folder pickers (FOpenForm, DOpenForm), set once after the
    // command input window: they close last.
    void setPickers(FormHolder<FOpenForm>::Factory makeFilePicker,
                    FormHolder<DOpenForm>::Factory makeFolderPicker);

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
    std::unique_ptr<CommandInputForm> commandInput_;
    std::unique_ptr<FormHolder<FOpenForm>> FOpenForm_;
    std::unique_ptr<FormHolder<DOpenForm>> DOpenForm_;
    // The forms in the order the main window's closing unloads them:
    // frmSetting, frmSearchFile, frmHelp, frmCommandInput, frmAppSet,
    // frmAppReSet, FOpenForm, DOpenForm. Only those that exist are listed.
    std::vector<FormSlot*> closingOrder_;
};

}  // namespace tovix
