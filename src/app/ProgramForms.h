#pragma once

#include <cstdint>

#include "mainwindow/MainWindowHost.h"

namespace tovix {

class CommandInputLoader;
class SingleInstance;

// The program's side of the main window: the other-copy test, the other
// forms and the message boxes.
//
// The registration dialog, the settings dialog, the help window, the
// organiser and the pickers arrive with their own changes; until then the
// calls for them find no window open and do nothing.
class ProgramForms final : public MainWindowHost {
  public:
    explicit ProgramForms(SingleInstance& instance) : instance_(instance) {}

    // The command input window's loader, once the main window exists.
    void setCommandInput(CommandInputLoader* loader) { commandInput_ = loader; }

    bool PrevInstance() override;
    void UnloadOtherForms() override;
    void ShowCommandInput() override;
    bool UnloadCommandInput() override;
    QWidget* CommandInputWindow() override;
    void LoadCommandInput() override;
    void CommandInputFormMoved() override;
    void ShowCommandInputForKeyPress(std::uint32_t timestamp) override;
    void ShowRegistrationDialog(int slot) override;
    void MessageBox(const QString& text, MainMessageIcon icon) override;
    bool AskYesNo(const QString& text) override;
    void DoEvents() override;

  private:
    SingleInstance& instance_;
    CommandInputLoader* commandInput_ = nullptr;
};

}  // namespace tovix
