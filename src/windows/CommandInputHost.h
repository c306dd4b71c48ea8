#pragma once

#include <QString>
#include <optional>

#include "mainwindow/TaskBarAvoidance.h"
#include "mainwindow/Twips.h"

class QMimeData;

namespace tovix {

// What the command input window needs from the main window and the program
// around it. The main window answers in the program; the widget tests
// answer with a recording stand-in.
class CommandInputHost {
  public:
    virtual ~CommandInputHost() = default;

    // The main window's pixel-twips conversion and the screen as the forms
    // read it, in twips.
    virtual TwipsScale Scale() = 0;
    virtual TwipsSize ScreenSize() = 0;
    // The main window's outer rectangle in twips.
    virtual TwipsRect MainWindowRect() = 0;
    // Whether the main window knows a taskbar (its handle is not 0), and
    // the taskbar's rectangle after looking it up again.
    virtual bool TaskBarKnown() = 0;
    virtual std::optional<TwipsRect> TaskBar() = 0;

    // The border of the main window's command-input tool button: 1 while
    // this window is loaded, 0 afterwards.
    virtual void SetInputButtonBorder(int borderStyle) = 0;
    // Re-applies the topmost settings of the main and command windows.
    virtual void SetFormsTopMost() = 0;
    // Makes the main window topmost without moving or sizing it.
    virtual void MakeMainWindowTopMost() = 0;

    // The file picker, modal, with its file-list pattern: the picked path,
    // empty when cancelled.
    virtual QString PickFile(const QString& pattern) = 0;
    // Files dropped on this window, handed on unchanged.
    virtual void FileDrop(const QMimeData& data) = 0;
};

}  // namespace tovix
