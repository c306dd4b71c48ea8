#include "app/ProgramForms.h"

#include <QCoreApplication>
#include <QPointer>

#include "app/SingleInstance.h"
#include "hook/WindowPos.h"
#include "platform/MessageBoxes.h"

namespace tovix {

void ProgramForms::setCommandInput(std::unique_ptr<CommandInputForm> commandInput) {
    commandInput_ = std::move(commandInput);
    closingOrder_ = {&commandInput_->holder()};
}

void ProgramForms::setRegistrationDialog(FormHolder<frmAppSet>::Factory make) {
    appSet_ = std::make_unique<FormHolder<frmAppSet>>(std::move(make));
    closingOrder_.push_back(appSet_.get());
}

void ProgramForms::setSettingDialog(FormHolder<frmSetting>::Factory make) {
    setting_ = std::make_unique<FormHolder<frmSetting>>(std::move(make));
    closingOrder_.insert(closingOrder_.begin(), setting_.get());
}

bool ProgramForms::PrevInstance() {
    const bool another = instance_.anotherCopyRuns();
    if (const std::optional<QString> problem = instance_.takeProblem()) {
        messages_.messageBox(*problem, MessageIcon::Exclamation, kApplicationTitle);
    }
    return another;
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
    // One at a time: an opener reached while the dialog is up (a queued
    // drop, say) shows nothing.
    if (!appSet_ || appSet_->form()) {
        return;
    }
    const QPointer<frmAppSet> form = &appSet_->Load();
    form->SetRequest(request);
    if (topMost) {
        WindowPos::SetWindowPos(form, WindowPos::HWND_TOPMOST, 0, 0, 0, 0,
                                WindowPos::SWP_NOMOVE | WindowPos::SWP_NOSIZE);
    }
    form->exec();
    // Every way out unloads it; should the dialog have been closed another
    // way, it unloads now.
    if (form && !form->isUnloaded()) {
        form->Unload();
    }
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
