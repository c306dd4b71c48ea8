/*
 * Answers the command input window's questions from the main window and passes its requests on.
 * Geometry is read afresh on each call, while the taskbar handle lives in the main window, where
 * TaskBar() refreshes it and TaskBarKnown() only reads it.
 */
#include "windows/CommandInputOnMainWindow.h"

#include "hook/WindowPos.h"
#include "mainwindow/PictureBox.h"
#include "mainwindow/TaskBarLookup.h"
#include "mainwindow/frmMain.h"

namespace tovix {

CommandInputOnMainWindow::CommandInputOnMainWindow(frmMain& main, const Desktop& desktop)
    : main_(main), desktop_(desktop) {}

TwipsScale CommandInputOnMainWindow::Scale() {
    return main_.scale();
}

TwipsSize CommandInputOnMainWindow::ScreenSize() {
    return {main_.ScreenWidth(), main_.ScreenHeight()};
}

TwipsRect CommandInputOnMainWindow::MainWindowRect() {
    // Edges rather than sizes: left 300 with width 2000 gives a right edge of 2300.
    return {main_.Left(), main_.Top(), main_.Left() + main_.Width(), main_.Top() + main_.Height()};
}

bool CommandInputOnMainWindow::TaskBarKnown() {
    return main_.hWndTaskBar != 0;
}

std::optional<TwipsRect> CommandInputOnMainWindow::TaskBar() {
    // The main window keeps the handle; every lookup stores it back.
    main_.hWndTaskBar = FindTaskBar(desktop_, main_.hWndTaskBar);
    if (main_.hWndTaskBar == 0) {
        return std::nullopt;
    }
    return TaskBarRectTwips(desktop_, main_.hWndTaskBar, main_.scale());
}

void CommandInputOnMainWindow::SetInputButtonBorder(int borderStyle) {
    // Without the tool button the request is dropped.
    if (main_.cmdInput) {
        main_.cmdInput->setBorderStyle(borderStyle);
    }
}

void CommandInputOnMainWindow::SetFormsTopMost() {
    main_.SetFormsTopMost();
}

void CommandInputOnMainWindow::MakeMainWindowTopMost() {
    // The zero position and size are ignored because of the two flags; dropping either flag would
    // move or shrink the main window.
    WindowPos::SetWindowPos(&main_, WindowPos::HWND_TOPMOST, 0, 0, 0, 0,
                            WindowPos::SWP_NOMOVE | WindowPos::SWP_NOSIZE);
}

QString CommandInputOnMainWindow::PickFile(const QString& pattern) {
    // An unset picker looks like a cancelled one, and calling an empty std::function would throw.
    return pickFile ? pickFile(pattern) : QString();
}

void CommandInputOnMainWindow::FileDrop(const QMimeData& data) {
    if (fileDrop) {
        fileDrop(data);
    }
}

}  // namespace tovix
