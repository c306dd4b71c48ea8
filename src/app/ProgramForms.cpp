#include "app/ProgramForms.h"

#include <QCoreApplication>

#include "app/SingleInstance.h"

namespace tovix {

void ProgramForms::setCommandInput(std::unique_ptr<CommandInputForm> commandInput) {
    commandInput_ = std::move(commandInput);
    closingOrder_ = {&commandInput_->holder()};
}

void ProgramForms::setPickers(FormHolder<FOpenForm>::Factory makeFilePicker,
                              FormHolder<DOpenForm>::Factory makeFolderPicker) {
    FOpenForm_ = std::make_unique<FormHolder<FOpenForm>>(std::move(makeFilePicker));
    DOpenForm_ = std::make_unique<FormHolder<DOpenForm>>(std::move(makeFolderPicker));
    closingOrder_.push_back(FOpenForm_.get());
    closingOrder_.push_back(DOpenForm_.get());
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
    if (!FOpenForm_) {
        return std::nullopt;
    }
    return FOpenForm_->Load().ShowModal(request);
}

std::optional<QString> ProgramForms::PickFolder(const PickRequest& request) {
    if (!DOpenForm_) {
        return std::nullopt;
    }
    return DOpenForm_->Load().ShowModal(request);
}

void ProgramForms::ShowRegistrationDialog(const RegistrationRequest& request, bool topMost) {
    (void)request;
    (void)topMost;
}

void ProgramForms::ShowOrganiser(bool topMost) {
    (void)topMost;
}

void ProgramForms::ShowSettings(bool topMost) {
    (void)topMost;
}

void ProgramForms::ShowHelp(bool topMost) {
    (void)topMost;
}

}  // namespace tovix
