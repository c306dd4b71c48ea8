// The folder picker: its controls, OK and making a new folder.
#include "windows/pickers/DOpenForm.h"

#include <QInputDialog>
#include <QPointer>
#include <QPushButton>

#include "platform/MessageBoxes.h"
#include "windows/pickers/DriveList.h"
#include "windows/pickers/FolderList.h"
#include "windows/pickers/PickerPaths.h"

namespace tovix {

namespace {
const QString kNewFolderPrompt = QStringLiteral("作成するフォルダ名を入力してください。");
const QString kCannotCreate = QStringLiteral(
    "フォルダが作成できません。\r\n名前が不適切か、アクセスできません。"
    "または指定されたフォルダがすでに存在します。");
}  // namespace

DOpenForm::DOpenForm(const Platform& platform, MessageBoxes& messages, MainWindowPort& main)
    : PickerForm(platform, messages, main) {
    setObjectName(QStringLiteral("DOpenForm"));
    SetClientSize(kClientSize);

    Command4 = new QPushButton(QStringLiteral("フォルダの作成"), this);
    Command4->setObjectName(QStringLiteral("Command4"));

    Place(Drive1, kDrive1);
    Place(Dir1, kDir1);
    Place(Command1, kCommand1);
    Place(Command2, kCommand2);
    Place(Command3, kCommand3);
    Place(Command4, kCommand4);
    setTabOrder(Drive1, Dir1);
    setTabOrder(Dir1, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, Command4);

    connect(Command1, &QPushButton::clicked, this, &DOpenForm::Command1_Click);
    connect(Command4, &QPushButton::clicked, this, &DOpenForm::Command4_Click);
}

void DOpenForm::Command1_Click() {
    Answer(PickedFolderPath(PathSyntax::posix(), Dir1->Path()));
    Unload();
}

void DOpenForm::Command4_Click() {
    const QString base = Dir1->Path();
    const QPointer<DOpenForm> alive(this);
    const QString name = QInputDialog::getText(this, kApplicationTitle, kNewFolderPrompt);
    if (!alive || isUnloaded() || name.isEmpty()) {
        return;
    }
    const std::optional<QString> folder = NewFolderPath(PathSyntax::posix(), base, name);
    if (!folder || !platform_.files.makeFolder(*folder) || !Dir1->SetPath(*folder)) {
        messages_.messageBox(kCannotCreate, MessageIcon::Exclamation, kApplicationTitle);
    }
}

}  // namespace tovix
