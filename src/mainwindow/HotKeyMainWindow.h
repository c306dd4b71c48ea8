#pragma once

#include "mainwindow/HotKeyActions.h"

namespace tovix {

class MainWindowHost;
class frmMain;

// The hot keys' view of the main window and, through the program around
// it, of the command input window.
class HotKeyMainWindow final : public HotKeyTarget {
  public:
    HotKeyMainWindow(frmMain& main, MainWindowHost& host) : main_(main), host_(host) {}

    bool MainVisible() override;
    bool MainEnabled() override;
    void ShowMain() override;
    void HideMain() override;
    void FocusMain(std::uint32_t timestamp) override;
    std::int16_t WindowMode() override;
    void ChangeWindowType(std::int16_t ChangeMode) override;
    void MainFormMoved() override;
    void MainTopMost() override;

    void LoadCommandInput() override;
    bool CommandInputVisible() override;
    void CommandInputFormMoved() override;
    void ShowCommandInput(std::uint32_t timestamp) override;
    void CommandInputTopMost() override;
    void UnloadCommandInput() override;

  private:
    frmMain& main_;
    MainWindowHost& host_;
};

}  // namespace tovix
