#pragma once

namespace tovix {

class CommandInputPort;
class DialogPort;

// What the main window asks of the program around it: the other-copy test,
// the other forms and letting pending messages run. The program answers;
// the widget tests answer with a recording stand-in (tests/fakes).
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
    // The command input window and the modal dialogs.
    virtual CommandInputPort& CommandInput() = 0;
    virtual DialogPort& Dialogs() = 0;

    // Lets pending window messages run once.
    virtual void DoEvents() = 0;
};

}  // namespace tovix
