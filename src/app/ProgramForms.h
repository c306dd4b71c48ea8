#pragma once

#include "mainwindow/MainWindowHost.h"

namespace tovix {

class SingleInstance;

// The program's side of the main window: the other-copy test, the other
// forms and the message boxes.
//
// The command input window, the registration dialog, the settings dialog,
// the help window, the organiser and the pickers arrive with their own
// changes; until then the calls for them find no window open and do
// nothing.
class ProgramForms final : public MainWindowHost {
  public:
    explicit ProgramForms(SingleInstance& instance) : instance_(instance) {}

    bool PrevInstance() override;
    void UnloadOtherForms() override;
    void ShowCommandInput() override;
    bool UnloadCommandInput() override;
    QWidget* CommandInputWindow() override;
    void ShowRegistrationDialog(int slot) override;
    void MessageBox(const QString& text, MainMessageIcon icon) override;
    bool AskYesNo(const QString& text) override;
    void DoEvents() override;

  private:
    SingleInstance& instance_;
};

}  // namespace tovix
