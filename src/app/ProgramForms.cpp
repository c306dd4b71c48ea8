#include "app/ProgramForms.h"

#include <QCoreApplication>
#include <QPointer>

#include "app/SingleInstance.h"
#include "hook/WindowPos.h"

namespace tovix {

namespace {

// Loads the dialog, puts it into the topmost band when asked and runs it
// modally; returns once it has unloaded. While it is up it is the one
// loaded: asked for again then (which nothing modal lets happen through
// the user), it only comes to the front and is not run a second time.
template <class Form>
void RunModalDialog(FormHolder<Form>& holder, bool topMost) {
    if (Form* open = holder.form()) {
        open->raise();
        open->activateWindow();
        return;
    }
    const QPointer<Form> form = &holder.Load();
    if (topMost) {
        WindowPos::SetWindowPos(form, WindowPos::HWND_TOPMOST, 0, 0, 0, 0,
                                WindowPos::SWP_NOMOVE | WindowPos::SWP_NOSIZE);
    }
    form->exec();
    // Its controls end the run by unloading it; a run ended some other way
    // unloads it here.
    if (form && !form->isUnloaded()) {
        form->Unload();
    }
}

}  // namespace

void ProgramForms::setCommandInput(std::unique_ptr<CommandInputForm> commandInput) {
    commandInput_ = std::move(commandInput);
    closingOrder_ = {&help_, &commandInput_->holder(), &organiser_};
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
    if (makeOrganiser_) {
        RunModalDialog(organiser_, topMost);
    }
}

void ProgramForms::ShowSettings(bool topMost) {
    (void)topMost;
}

void ProgramForms::ShowHelp(bool topMost) {
    if (makeHelp_) {
        RunModalDialog(help_, topMost);
    }
}

}  // namespace tovix
