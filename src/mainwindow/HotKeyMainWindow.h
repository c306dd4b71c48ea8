/*
 * Joins the HotKeyTarget interface to the real windows, so that the hot key actions depend on the
 * interface alone. It holds only references, and each answer about a window is fetched when asked.
 */
#pragma once

#include "mainwindow/HotKeyActions.h"

namespace tovix {

// Declarations are enough for the reference members and keep the windows' headers out of this one.
class CommandInputPort;
class FormWindows;
class frmMain;

// The hot keys' view of the main window and of the command input window.
class HotKeyMainWindow final : public HotKeyTarget {
  public:
    // Nothing is owned here: all three objects must outlive this one.
    HotKeyMainWindow(frmMain& main, CommandInputPort& commandInput, FormWindows& formWindows)
        : main_(main), commandInput_(commandInput), formWindows_(formWindows) {}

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
    CommandInputPort& commandInput_;
    FormWindows& formWindows_;
};

}  // namespace tovix
