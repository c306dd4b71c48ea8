#include "app/ProgramForms.h"

#include <QCoreApplication>
#include <QPointer>

#include "app/SingleInstance.h"
#include "hook/WindowPos.h"
#include "platform/MessageBoxes.h"

namespace tovix {

namespace {

// Loads the dialog, lets prepare fill it, puts it into the topmost band when
// asked and runs it modally; returns once it has unloaded. One at a time:
// asked for again while it is up (nothing modal lets the user do that, but
// a queued drop or a nested "@HELP" might), the open one only comes to the
// front.
template <class Form>
void RunModalDialog(FormHolder<Form>& holder, bool topMost,
                    const std::function<void(Form&)>& prepare = {}) {
    if (!holder.canLoad()) {
        return;
    }
    if (Form* open = holder.form()) {
        open->raise();
        open->activateWindow();
        return;
    }
    const QPointer<Form> form = &holder.Load();
    if (prepare) {
        prepare(*form);
    }
    if (topMost) {
        WindowPos::SetWindowPos(form, WindowPos::HWND_TOPMOST, 0, 0, 0, 0,
                                WindowPos::SWP_NOMOVE | WindowPos::SWP_NOSIZE);
    }
    form->exec();
    // Its controls end the run by unloading it; a run ended some other way
    // unloads it here. It may be gone by now.
    if (form && !form->isUnloaded()) {
        form->Unload();
    }
}

}  // namespace

void ProgramForms::setCommandInput(std::unique_ptr<CommandInputForm> commandInput) {
    commandInput_ = std::move(commandInput);
}

void ProgramForms::setSettingDialog(FormHolder<frmSetting>::Factory make) {
    setting_.setFactory(std::move(make));
}

void ProgramForms::setHelp(FormHolder<frmHelp>::Factory make) {
    help_.setFactory(std::move(make));
}

void ProgramForms::setRegistrationDialog(FormHolder<frmAppSet>::Factory make) {
    appSet_.setFactory(std::move(make));
}

void ProgramForms::setOrganiser(FormHolder<frmAppReSet>::Factory make) {
    organiser_.setFactory(std::move(make));
}

void ProgramForms::setPickers(FormHolder<FOpenForm>::Factory makeFilePicker,
                              FormHolder<DOpenForm>::Factory makeFolderPicker) {
    FOpenForm_.setFactory(std::move(makeFilePicker));
    DOpenForm_.setFactory(std::move(makeFolderPicker));
}

void ProgramForms::setFormGone(const std::function<void()>& gone) {
    setting_.setGone(gone);
    help_.setGone(gone);
    appSet_.setGone(gone);
    organiser_.setGone(gone);
    FOpenForm_.setGone(gone);
    DOpenForm_.setGone(gone);
    if (commandInput_) {
        commandInput_->holder().setGone(gone);
    }
}

bool ProgramForms::PrevInstance() {
    const bool another = instance_.anotherCopyRuns();
    if (const std::optional<QString> problem = instance_.takeProblem()) {
        messages_.messageBox(*problem, MessageIcon::Exclamation, kApplicationTitle);
    }
    return another;
}

void ProgramForms::UnloadOtherForms() {
    // The closing order: frmSetting, frmSearchFile (the engine's own, which
    // ends with its search), frmHelp, frmCommandInput, frmAppSet, frmAppReSet,
    // FOpenForm, DOpenForm.
    FormSlot* const closingOrder[] = {
        &setting_,  &help_,      commandInput_ ? &commandInput_->holder() : nullptr,
        &appSet_,   &organiser_, &FOpenForm_,
        &DOpenForm_};
    for (FormSlot* form : closingOrder) {
        if (form) {
            form->Unload();
        }
    }
}

CommandInputPort& ProgramForms::CommandInput() {
    return *commandInput_;
}

void ProgramForms::DoEvents() {
    QCoreApplication::processEvents();
}

// A picker is one at a time as well: asked for while it is up, it answers
// nothing.
std::optional<QString> ProgramForms::PickFile(const PickRequest& request) {
    if (!FOpenForm_.canLoad() || FOpenForm_.form()) {
        return std::nullopt;
    }
    return FOpenForm_.Load().ShowModal(request);
}

std::optional<QString> ProgramForms::PickFolder(const PickRequest& request) {
    if (!DOpenForm_.canLoad() || DOpenForm_.form()) {
        return std::nullopt;
    }
    return DOpenForm_.Load().ShowModal(request);
}

RegistrationOutcome ProgramForms::ShowRegistrationDialog(const RegistrationRequest& request,
                                                         bool topMost) {
    // The dialog leaves what it did here before it unloads.
    RegistrationOutcome outcome;
    RunModalDialog<frmAppSet>(appSet_, topMost,
                              [&](frmAppSet& dialog) { dialog.SetRequest(request, &outcome); });
    return outcome;
}

void ProgramForms::ShowOrganiser(bool topMost) {
    RunModalDialog(organiser_, topMost);
}

void ProgramForms::ShowSettings(bool topMost) {
    RunModalDialog(setting_, topMost);
}

void ProgramForms::ShowHelp(bool topMost) {
    RunModalDialog(help_, topMost);
}

}  // namespace tovix
