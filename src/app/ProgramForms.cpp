#include "app/ProgramForms.h"

#include <QGuiApplication>

#include "app/SingleInstance.h"
#include "engine/EngineUi.h"
#include "engine/PlainMessageBox.h"
#include "windows/CommandInputLoader.h"

namespace tovix {

bool ProgramForms::PrevInstance() {
    const bool another = instance_.anotherCopyRuns();
    if (const std::optional<QString> problem = instance_.takeProblem()) {
        MessageBox(*problem, MainMessageIcon::Exclamation);
    }
    return another;
}

void ProgramForms::UnloadOtherForms() {
    // In the closing order: frmSetting, frmSearchFile, frmHelp,
    // frmCommandInput, frmAppSet, frmAppReSet, FOpenForm, DOpenForm. Only
    // the command input window exists yet.
    UnloadCommandInput();
}

void ProgramForms::ShowCommandInput() {
    if (commandInput_) {
        commandInput_->Show();
    }
}

bool ProgramForms::UnloadCommandInput() {
    if (commandInput_) {
        commandInput_->Unload();
    }
    return true;
}

QWidget* ProgramForms::CommandInputWindow() {
    return commandInput_ ? commandInput_->form() : nullptr;
}

void ProgramForms::LoadCommandInput() {
    if (commandInput_) {
        commandInput_->Load();
    }
}

void ProgramForms::CommandInputFormMoved() {
    if (commandInput_) {
        commandInput_->FormMoved();
    }
}

void ProgramForms::ShowCommandInputForKeyPress(std::uint32_t timestamp) {
    if (commandInput_) {
        commandInput_->ShowForKeyPress(timestamp);
    }
}

void ProgramForms::ShowRegistrationDialog(int slot) {
    // frmAppSet comes with its own change; it will get the slot number.
    (void)slot;
}

void ProgramForms::MessageBox(const QString& text, MainMessageIcon icon) {
    ShowPlainMessageBox(
        icon == MainMessageIcon::Exclamation ? QMessageBox::Warning : QMessageBox::Information,
        kApplicationTitle, text, QMessageBox::Ok);
}

bool ProgramForms::AskYesNo(const QString& text) {
    return ShowPlainMessageBox(QMessageBox::Information, kApplicationTitle, text,
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void ProgramForms::DoEvents() {
    QCoreApplication::processEvents();
}

}  // namespace tovix
