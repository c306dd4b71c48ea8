#pragma once

#include <QString>
#include <cstdint>

class QWidget;

namespace tovix {

enum class MainMessageIcon { Information, Exclamation };

// What the main window asks of the program around it: the other copy test,
// the other forms, and the message boxes. The program context answers; the
// widget tests answer with a recording stand-in.
class MainWindowHost {
  public:
    virtual ~MainWindowHost() = default;

    // Whether another copy of the program already runs for this user.
    virtual bool PrevInstance() = 0;

    // Unloads every other form that is open, in the closing order: the
    // settings dialog, the search window, the help window, the command input
    // window, the registration dialog, the organiser, the file picker and
    // the folder picker.
    virtual void UnloadOtherForms() = 0;
    // The command input window: shown modeless with the focus in its input
    // box; unloaded (nothing when closed); its window while it is open.
    virtual void ShowCommandInput() = 0;
    virtual bool UnloadCommandInput() = 0;
    virtual QWidget* CommandInputWindow() = 0;
    // For the command-input hot key: loaded without being shown (nothing
    // when loaded), placed by its own rules, and shown with the focus given
    // on behalf of the key press made at X server time timestamp.
    virtual void LoadCommandInput() {}
    virtual void CommandInputFormMoved() {}
    virtual void ShowCommandInputForKeyPress(std::uint32_t timestamp) { (void)timestamp; }
    // The registration dialog for one slot, modal; returns once it closed.
    virtual void ShowRegistrationDialog(int slot) = 0;

    // A message box with an OK button, titled with the application title.
    virtual void MessageBox(const QString& text, MainMessageIcon icon) = 0;
    // A Yes/No question with an information icon; true for Yes.
    virtual bool AskYesNo(const QString& text) = 0;

    // Lets pending window messages run once.
    virtual void DoEvents() = 0;
};

}  // namespace tovix
