#include "mainwindow/HotKeyMainWindow.h"

#include "forms/CommandInputPort.h"
#include "hook/WindowPos.h"
#include "mainwindow/frmMain.h"
#include "platform/FormWindows.h"

namespace tovix {

namespace {
// Above every ordinary window, not moved, not sized, not activated.
void TopMostWithoutActivating(QWidget* window) {
    // The four zeros are placeholders for position and size: the no-move and no-size flags keep
    // them from being applied.
    WindowPos::SetWindowPos(
        window, WindowPos::HWND_TOPMOST, 0, 0, 0, 0,
        WindowPos::SWP_NOMOVE | WindowPos::SWP_NOSIZE | WindowPos::SWP_NOACTIVATE);
}
}  // namespace

bool HotKeyMainWindow::MainVisible() {
    return main_.isVisible();
}

bool HotKeyMainWindow::MainEnabled() {
    return main_.isEnabled();
}

void HotKeyMainWindow::ShowMain() {
    main_.show();
}

void HotKeyMainWindow::HideMain() {
    main_.hide();
}

void HotKeyMainWindow::FocusMain(std::uint32_t timestamp) {
    // Window managers may refuse the focus to a window that cannot point to a recent user action,
    // so the key press's time is passed along.
    formWindows_.GiveFocusForKeyPress(&main_, timestamp);
}

std::int16_t HotKeyMainWindow::WindowMode() {
    return main_.WindowMode();
}

void HotKeyMainWindow::ChangeWindowType(std::int16_t ChangeMode) {
    main_.ChangeWindowType(ChangeMode, false);
}

void HotKeyMainWindow::MainFormMoved() {
    main_.Form_Moved();
}

void HotKeyMainWindow::MainTopMost() {
    TopMostWithoutActivating(&main_);
}

void HotKeyMainWindow::LoadCommandInput() {
    // Comes with every press of the command input key, the closing one included, so a window
    // already loaded has to be left as it is.
    commandInput_.Load();
}

bool HotKeyMainWindow::CommandInputVisible() {
    return commandInput_.IsVisible();
}

void HotKeyMainWindow::CommandInputFormMoved() {
    commandInput_.FormMoved();
}

void HotKeyMainWindow::ShowCommandInput(std::uint32_t timestamp) {
    commandInput_.ShowForKeyPress(timestamp);
}

void HotKeyMainWindow::CommandInputTopMost() {
    commandInput_.BringToFront(true);
}

void HotKeyMainWindow::UnloadCommandInput() {
    commandInput_.Unload();
}

}  // namespace tovix
