#include "app/ProgramForms.h"

#include <QGuiApplication>
#include <QMessageBox>

#include "app/SingleInstance.h"
#include "engine/EngineUi.h"
#include "engine/PlainMessageText.h"
#include "windows/CommandInputLoader.h"

namespace tovix {

bool ProgramForms::PrevInstance() {
    return instance_.anotherCopyRuns();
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
    QMessageBox box(
        icon == MainMessageIcon::Exclamation ? QMessageBox::Warning : QMessageBox::Information,
        kApplicationTitle, PlainMessageText(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool ProgramForms::AskYesNo(const QString& text) {
    QMessageBox box(QMessageBox::Information, kApplicationTitle, PlainMessageText(text),
                    QMessageBox::Yes | QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void ProgramForms::DoEvents() {
    QCoreApplication::processEvents();
}

}  // namespace tovix
