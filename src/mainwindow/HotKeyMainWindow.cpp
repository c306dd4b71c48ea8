#include "mainwindow/HotKeyMainWindow.h"

#include "hook/WindowPos.h"
#include "platform/linux/X11KeyPressFocus.h"
#include "mainwindow/MainWindowHost.h"
#include "mainwindow/frmMain.h"

namespace tovix {

namespace {
// Above every ordinary window, not moved, not sized, not activated.
void TopMostWithoutActivating(QWidget* window) {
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
    GiveFocusForKeyPress(&main_, timestamp);
}

std::int16_t HotKeyMainWindow::WindowMode() {
    return main_.WindowMode;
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
    host_.LoadCommandInput();
}

bool HotKeyMainWindow::CommandInputVisible() {
    QWidget* window = host_.CommandInputWindow();
    return window && window->isVisible();
}

void HotKeyMainWindow::CommandInputFormMoved() {
    host_.CommandInputFormMoved();
}

void HotKeyMainWindow::ShowCommandInput(std::uint32_t timestamp) {
    host_.ShowCommandInputForKeyPress(timestamp);
}

void HotKeyMainWindow::CommandInputTopMost() {
    if (QWidget* window = host_.CommandInputWindow()) {
        TopMostWithoutActivating(window);
    }
}

void HotKeyMainWindow::UnloadCommandInput() {
    host_.UnloadCommandInput();
}

}  // namespace tovix
