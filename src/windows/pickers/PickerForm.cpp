// The pickers' shared part: the drive list, the folder list, Cancel, the
// close box, the network button and the answer.
#include "windows/pickers/PickerForm.h"

#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>

#include "forms/MainWindowPort.h"
#include "platform/MessageBoxes.h"
#include "windows/pickers/DriveChoice.h"
#include "windows/pickers/DriveList.h"
#include "windows/pickers/FolderList.h"
#include "windows/pickers/NetworkConnectDialog.h"
#include "windows/pickers/PickerPaths.h"

namespace tovix {

namespace {
const QString kNetworkUnavailable = QStringLiteral("ネットワークドライブが利用できません。");
const QString kNetworkErrorTitle = QStringLiteral("ネットワークエラー");
}  // namespace

PickerForm::PickerForm(const Platform& platform, MessageBoxes& messages, MainWindowPort& main)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      platform_(platform),
      messages_(messages),
      scale_(main.Scale()),
      frame_(*this, main, {StoredWindow::None, &platform_.formWindows, NestedTopMost::Unchanged},
             [this] { Q_EMIT unloaded(); }) {
    Drive1 = new DriveList(platform_.drives, this);
    Dir1 = new FolderList(platform_.files, this);
    const auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    Command1 = button("Command1", QStringLiteral("&OK"));
    Command2 = button("Command2", QStringLiteral("&Cancel"));
    Command3 = button("Command3", QStringLiteral("&Network"));
    // Enter presses OK, or the button that has the focus, as on the
    // desktop the pickers come from.
    Command1->setDefault(true);

    connect(Drive1, &DriveList::driveChanged, this, &PickerForm::Drive1_Change);
    connect(Dir1, &FolderList::pathChanged, this,
            [this](const QString& folder) { Drive1->ShowDriveOf(folder); });
    connect(Command2, &QPushButton::clicked, this, &PickerForm::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &PickerForm::Command3_Click);
}

PickerForm::~PickerForm() = default;

void PickerForm::Form_Load() {
    setWindowTitle(kApplicationTitle);
    // Where remote folders cannot be reached the network button is neither
    // shown nor reachable.
    if (!platform_.network.available()) {
        Command3->hide();
        Command3->setEnabled(false);
        Command3->setFocusPolicy(Qt::NoFocus);
    }
    Dir1->SetPath(PickerStartFolder(platform_.files));
    Drive1->ShowDriveOf(Dir1->Path());
}

void PickerForm::Unload() {
    if (!frame_.StartUnload()) {
        return;
    }
    done(QDialog::Rejected);
    frame_.FinishUnload();
}

std::optional<QString> PickerForm::ShowModal(const PickRequest& request) {
    std::optional<QString> answer;
    if (frame_.isUnloaded()) {
        return answer;
    }
    if (!request.caption.isEmpty()) {
        setWindowTitle(request.caption);
    }
    ApplyRequest(request);
    const QPointer<PickerForm> alive(this);
    pickedPath_ = &answer;
    exec();
    if (alive) {
        pickedPath_ = nullptr;
    }
    return answer;
}

void PickerForm::Drive1_Change(int index) {
    // A volume that cannot be entered (no disk, a share that went away)
    // beeps, and the list shows the folder list's drive again.
    const std::optional<QString> folder =
        DriveFolderToEnter(Drive1->Items(), index, platform_.files);
    if (folder && Dir1->SetPath(*folder)) {
        Drive1->ShowDriveOf(Dir1->Path());
        return;
    }
    platform_.beeper.beep();
    Drive1->ShowItem(DriveIndexOfFolder(Drive1->Items(), Dir1->Path()));
}

void PickerForm::Command2_Click() {
    if (pickedPath_) {
        pickedPath_->reset();
    }
    Unload();
}

void PickerForm::Command3_Click() {
    if (frame_.isUnloaded()) {
        return;
    }
    const FormFrame::Hold hold(frame_);
    const bool connected = NetworkConnectDialog::Connect(platform_.network, this);
    // The program may have closed the picker meanwhile.
    if (frame_.isUnloaded()) {
        return;
    }
    if (!connected) {
        messages_.messageBox(kNetworkUnavailable, MessageIcon::Exclamation, kNetworkErrorTitle);
        return;
    }
    Drive1->Refresh();
    Drive1->ShowDriveOf(Dir1->Path());
}

void PickerForm::Place(QWidget* control, TwipsBox box) const {
    control->setGeometry(scale_.toPixelsX(box.left), scale_.toPixelsY(box.top),
                         scale_.toPixelsX(box.width), scale_.toPixelsY(box.height));
}

void PickerForm::SetClientSize(TwipsSize size) {
    setFixedSize(scale_.toPixelsX(size.width), scale_.toPixelsY(size.height));
}

void PickerForm::ApplyRequest(const PickRequest& request) {
    (void)request;
}

void PickerForm::Answer(const QString& path) {
    if (pickedPath_) {
        *pickedPath_ = path;
    }
}

void PickerForm::closeEvent(QCloseEvent* event) {
    event->ignore();
    // Only the user's close box empties the answer; a program closing the
    // window leaves it as it is.
    if (event->spontaneous() && pickedPath_) {
        pickedPath_->reset();
    }
    Unload();
}

void PickerForm::reject() {
    // Esc is the Cancel button.
    Command2_Click();
}

}  // namespace tovix
