#pragma once

#include <cstdint>

namespace tovix {

// What the hot keys do to the main window and the command input window.
// The main window implements it; the actions below only decide.
class HotKeyTarget {
  public:
    virtual ~HotKeyTarget() = default;

    virtual bool MainVisible() = 0;
    virtual bool MainEnabled() = 0;
    virtual void ShowMain() = 0;
    virtual void HideMain() = 0;
    // Gives the main window the focus, on behalf of the key press made at
    // the X server time timestamp.
    virtual void FocusMain(std::uint32_t timestamp) = 0;
    virtual std::int16_t WindowMode() = 0;
    virtual void ChangeWindowType(std::int16_t ChangeMode) = 0;
    virtual void MainFormMoved() = 0;
    // Above every ordinary window, without moving, sizing or activating it.
    virtual void MainTopMost() = 0;

    // Loads the command input window when it is not loaded (not shown).
    virtual void LoadCommandInput() = 0;
    virtual bool CommandInputVisible() = 0;
    virtual void CommandInputFormMoved() = 0;
    // Shows it modeless; it takes the focus on behalf of the key press.
    virtual void ShowCommandInput(std::uint32_t timestamp) = 0;
    virtual void CommandInputTopMost() = 0;
    virtual void UnloadCommandInput() = 0;
};

// One hot key: 512 shows or hides the main window, 513 switches its type,
// 514 opens or closes the command input window. Other identifiers do
// nothing.
void HandleHotKey(int id, std::uint32_t timestamp, HotKeyTarget& target);

}  // namespace tovix
