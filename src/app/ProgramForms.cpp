#include "app/ProgramForms.h"

#include <QCoreApplication>

#include "app/SingleInstance.h"
#include "platform/MessageBoxes.h"

namespace tovix {

void ProgramForms::setCommandInput(std::unique_ptr<CommandInputForm> commandInput) {
    commandInput_ = std::move(commandInput);
    closingOrder_ = {&commandInput_->holder()};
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
