#include "app/CommandInputForm.h"

#include <QComboBox>

#include "hook/WindowPos.h"
#include "platform/FormWindows.h"

namespace tovix {

CommandInputForm::CommandInputForm(FormHolder<frmCommandInput>::Factory make,
                                   FormWindows& formWindows)
    : holder_(std::move(make)), formWindows_(formWindows) {}

bool CommandInputForm::IsLoaded() const {
    return form() != nullptr;
}

bool CommandInputForm::IsVisible() const {
    const frmCommandInput* loaded = form();
    return loaded && loaded->isVisible();
}

void CommandInputForm::Load() {
    holder_.Load();
}

void CommandInputForm::Show() {
    frmCommandInput& shown = holder_.Load();
    shown.show();
    shown.activateWindow();
    shown.comboInput->setFocus();
}

void CommandInputForm::ShowForKeyPress(std::uint32_t timestamp) {
    // Unlike Show, this does not load: without a loaded window the key press has no effect.
    if (frmCommandInput* loaded = form()) {
        loaded->show();
        formWindows_.GiveFocusForKeyPress(loaded, timestamp);
        loaded->comboInput->setFocus();
    }
}

void CommandInputForm::FormMoved() {
    if (frmCommandInput* loaded = form()) {
        loaded->Form_Moved();
    }
}

void CommandInputForm::ShowAtCorner(TwipsPoint corner, const TwipsRect& screen) {
    frmCommandInput* loaded = form();
    if (!loaded) {
        return;
    }
    // Beyond a far edge it would stand on the next monitor: it is put
    // flush with that edge instead, where its placement would pull it.
    const TwipsSize size = loaded->frame().Size();
    if (corner.left >= screen.right) {
        corner.left = screen.right - size.width;
    }
    if (corner.top >= screen.bottom) {
        corner.top = screen.bottom - size.height;
    }
    const unsigned topMostAndShown =
        WindowPos::SWP_NOMOVE | WindowPos::SWP_NOSIZE | WindowPos::SWP_SHOWWINDOW;
    if (loaded->isVisible()) {
        WindowPos::SetWindowPos(loaded, WindowPos::HWND_TOPMOST, 0, 0, 0, 0, topMostAndShown);
        loaded->frame().MoveTo(corner);
        loaded->Form_Moved();
        return;
    }
    // A hidden window is placed first and shown in its place, so that the
    // window manager frames it there.
    loaded->frame().MoveTo(corner);
    loaded->Form_Moved();
    WindowPos::KeepFramePositionForShow(loaded);
    WindowPos::SetWindowPos(loaded, WindowPos::HWND_TOPMOST, 0, 0, 0, 0, topMostAndShown);
}

void CommandInputForm::BringToFront(bool topMost) {
    if (frmCommandInput* loaded = form()) {
        WindowPos::SetWindowPos(
            loaded, topMost ? WindowPos::HWND_TOPMOST : WindowPos::HWND_TOP, 0, 0, 0, 0,
            WindowPos::SWP_NOSIZE | WindowPos::SWP_NOMOVE | WindowPos::SWP_NOACTIVATE);
    }
}

bool CommandInputForm::Unload() {
    holder_.Unload();
    return true;
}

QString CommandInputForm::InputText() const {
    // An empty answer can mean an empty box or no window; IsLoaded tells the two apart.
    const frmCommandInput* loaded = form();
    return loaded ? loaded->comboInput->currentText() : QString();
}

void CommandInputForm::SetInputText(const QString& text) {
    if (frmCommandInput* loaded = form()) {
        loaded->HandInCommand(text);
    }
}

}  // namespace tovix
