#include "app/ProgramForms.h"

#include <QCoreApplication>

#include "app/SingleInstance.h"
#include "hook/WindowPos.h"

namespace tovix {

void ProgramForms::setCommandInput(std::unique_ptr<CommandInputForm> commandInput) {
    commandInput_ = std::move(commandInput);
    closingOrder_ = {&commandInput_->holder()};
}

void ProgramForms::setSettingDialog(FormHolder<frmSetting>::Factory make) {
    setting_ = std::make_unique<FormHolder<frmSetting>>(std::move(make));
    closingOrder_.insert(closingOrder_.begin(), setting_.get());
}

bool ProgramForms::PrevInstance() {
    return instance_.anotherCopyRuns();
}

void ProgramForms::UnloadOtherForms() {
    for (FormSlot* form : closingOrder_) {
        form->Unload();
    }
}

CommandInputPort& ProgramForms::CommandInput() {
    return *commandInput_;
}

void ProgramForms::DoEvents() {
    QCoreApplication::processEvents();
}

std::optional<QString> ProgramForms::PickFile(const PickRequest& request) {
    (void)request;
    return std::nullopt;
}

std::optional<QString> ProgramForms::PickFolder(const PickRequest& request) {
    (void)request;
    return std::nullopt;
}

void ProgramForms::ShowRegistrationDialog(const RegistrationRequest& request, bool topMost) {
    (void)request;
    (void)topMost;
}

void ProgramForms::ShowOrganiser(bool topMost) {
    (void)topMost;
}

void ProgramForms::ShowSettings(bool topMost) {
    // At most one: an open dialog is modal already, and stays the one shown.
    if (!setting_ || setting_->form()) {
        return;
    }
    frmSetting& dialog = setting_->Load();
    if (topMost) {
        WindowPos::SetWindowPos(&dialog, WindowPos::HWND_TOPMOST, 0, 0, 0, 0,
                                WindowPos::SWP_NOMOVE | WindowPos::SWP_NOSIZE);
    }
    // Returns once the dialog has unloaded; it may be gone by then.
    dialog.exec();
}

void ProgramForms::ShowHelp(bool topMost) {
    (void)topMost;
}

}  // namespace tovix
