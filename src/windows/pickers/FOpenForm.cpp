// The file picker: its controls, the file list following the folder list,
// the size label, the pattern box and OK.
#include "windows/pickers/FOpenForm.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "platform/MessageBoxes.h"
#include "windows/pickers/DriveList.h"
#include "windows/pickers/FileList.h"
#include "windows/pickers/FileSizeLabel.h"
#include "windows/pickers/FolderList.h"
#include "windows/pickers/PickerPaths.h"

namespace tovix {

FOpenForm::FOpenForm(const Platform& platform, MessageBoxes& messages, MainWindowPort& main)
    : PickerForm(platform, messages, main) {
    setObjectName(QStringLiteral("FOpenForm"));
    SetClientSize(kClientSize);

    File1 = new FileList(platform_.files, this);
    textFileType = new QLineEdit(this);
    textFileType->setObjectName(QStringLiteral("textFileType"));
    textFileType->setAccessibleName(QStringLiteral("ファイルの種類"));
    textFileType->setEnabled(false);
    textFileType->installEventFilter(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setText(SizeLabelText(std::nullopt));

    Place(Drive1, kDrive1);
    Place(Dir1, kDir1);
    Place(textFileType, kTextFileType);
    Place(File1, kFile1);
    Place(Command1, kCommand1);
    Place(Command2, kCommand2);
    Place(Command3, kCommand3);
    Place(Label1, kLabel1);
    FitSizeLabel();
    setTabOrder(Drive1, Dir1);
    setTabOrder(Dir1, File1);
    setTabOrder(File1, textFileType);
    setTabOrder(textFileType, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);

    connect(Drive1, &DriveList::driveChanged, this,
            [this] { Label1->setText(SizeLabelText(std::nullopt)); });
    // The file list takes the folder list's listing of each folder.
    Dir1->KeepListing(true);
    connect(Dir1, &FolderList::pathChanged, this, &FOpenForm::Dir1_Change);
    connect(File1, &FileList::itemSelectionChanged, this, &FOpenForm::File1_Click);
    connect(File1, &FileList::nameDoubleClicked, this, &FOpenForm::Command1_Click);
    connect(Command1, &QPushButton::clicked, this, &FOpenForm::Command1_Click);
}

void FOpenForm::FitSizeLabel() {
    // As wide as its longest text in the label's font, at least as
    // designed; the picker grows to the right where the label needs more
    // room than the design's margin leaves.
    int needed = 0;
    for (const QString& text : LongestSizeLabelTexts()) {
        needed = std::max(needed, Label1->fontMetrics().horizontalAdvance(text));
    }
    needed += 2 * Label1->margin() + 2 * Label1->frameWidth();
    if (needed <= Label1->width()) {
        return;
    }
    Label1->resize(needed, Label1->height());
    const int margin = scale_.toPixelsX(kClientSize.width - kLabel1.left - kLabel1.width);
    const int right = Label1->geometry().right() + 1 + margin;
    if (right > width()) {
        setFixedSize(right, height());
    }
}

void FOpenForm::Form_Load() {
    // The folder list opens at the current folder; the file list follows it.
    PickerForm::Form_Load();
    textFileType->setText(File1->Pattern());
}

void FOpenForm::Dir1_Change() {
    File1->SetFolder(Dir1->Path(), Dir1->TakeListing());
    Label1->setText(SizeLabelText(std::nullopt));
}

void FOpenForm::File1_Click() {
    const std::optional<QString> name = File1->SelectedName();
    std::optional<qint64> size;
    if (name) {
        size =
            platform_.files.fileSize(PickedFilePath(PathSyntax::posix(), File1->Folder(), *name));
    }
    Label1->setText(SizeLabelText(size));
}

void FOpenForm::Command1_Click() {
    const std::optional<QString> name = File1->SelectedName();
    Answer(name ? PickedFilePath(PathSyntax::posix(), Dir1->Path(), *name) : QString());
    Unload();
}

void FOpenForm::ApplyRequest(const PickRequest& request) {
    if (request.pattern.isEmpty()) {
        return;
    }
    File1->SetPattern(request.pattern);
    textFileType->setText(File1->Pattern());
    textFileType->setEnabled(true);
}

bool FOpenForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == textFileType) {
        if (event->type() == QEvent::KeyPress) {
            // The text before the key takes effect; an unusable one is
            // ignored.
            File1->SetPattern(textFileType->text());
        } else if (event->type() == QEvent::FocusOut) {
            File1->SetPattern(textFileType->text());
            textFileType->setText(File1->Pattern());
        }
    }
    return PickerForm::eventFilter(watched, event);
}

}  // namespace tovix
