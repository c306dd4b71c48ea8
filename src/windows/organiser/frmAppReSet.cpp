// The registration list organiser: load, the moves, the edit through the
// registration dialog, start over, OK and Cancel, unload.
#include "windows/organiser/frmAppReSet.h"

#include <QListWidget>
#include <QPushButton>
#include <utility>

#include "forms/DialogPort.h"
#include "forms/FormGeometry.h"
#include "forms/MainWindowPort.h"
#include "platform/MessageBoxes.h"
#include "settings/SettingsStore.h"
#include "settings/UserCommandTable.h"

namespace tovix {

namespace {

// The controls as designed, in twips.
constexpr TwipsBox kListBox{120, 120, 3495, 3420};
constexpr TwipsBox kItemUpBox{3840, 600, 1335, 495};
constexpr TwipsBox kItemDownBox{3840, 1200, 1335, 495};
constexpr TwipsBox kChangeBox{3840, 2040, 1335, 495};
constexpr TwipsBox kResetBox{3840, 2880, 1335, 495};
constexpr TwipsBox kOKBox{2640, 3840, 1095, 495};
constexpr TwipsBox kCancelBox{3960, 3840, 1095, 495};

const QString kNotSavedMessage = QStringLiteral(
    "登録内容を設定ファイルに保存できませんでした。\r\n"
    "並べ替えた内容はこの画面に残してあります。");

}  // namespace

frmAppReSet::frmAppReSet(SettingsStore& store, MainWindowPort& main, DialogPort& dialogs,
                         MessageBoxes& messages, FormWindows& formWindows)
    : QDialog(nullptr, kDialogWindowFlags),
      store_(store),
      main_(main),
      dialogs_(dialogs),
      messages_(messages),
      frame_(*this, main, {StoredWindow::Organiser, &formWindows, NestedTopMost::BackIntoTheBand},
             [this] { Q_EMIT unloaded(); }) {
    setObjectName(QStringLiteral("frmAppReSet"));
    setWindowTitle(QStringLiteral("アプリケーションの登録・整理"));
    const TwipsScale scale = main_.Scale();
    setFixedSize(scale.toPixelsX(kClientWidth), scale.toPixelsY(kClientHeight));
    CreateControls();
}

frmAppReSet::~frmAppReSet() = default;

void frmAppReSet::CreateControls() {
    const TwipsScale scale = main_.Scale();
    const auto place = [&](QWidget* w, const TwipsBox& box) { PlaceControl(*w, box, scale); };
    const auto button = [&](QPushButton*& b, const char* name, const QString& caption,
                            const TwipsBox& box, void (frmAppReSet::*handler)()) {
        b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        place(b, box);
        connect(b, &QPushButton::clicked, this, handler);
    };

    listAppName = new QListWidget(this);
    listAppName->setObjectName(QStringLiteral("listAppName"));
    listAppName->setAccessibleName(QStringLiteral("登録の一覧"));
    listAppName->setSelectionMode(QAbstractItemView::SingleSelection);
    listAppName->setUniformItemSizes(true);
    place(listAppName, kListBox);

    button(cmdItemUp, "cmdItemUp", QStringLiteral("▲ 上に移動"), kItemUpBox,
           &frmAppReSet::cmdItemUp_Click);
    button(cmdItemDown, "cmdItemDown", QStringLiteral("▼ 下に移動"), kItemDownBox,
           &frmAppReSet::cmdItemDown_Click);
    button(cmdChange, "cmdChange", QStringLiteral("登録内容修正"), kChangeBox,
           &frmAppReSet::cmdChange_Click);
    button(cmdReset, "cmdReset", QStringLiteral("やりなおし"), kResetBox,
           &frmAppReSet::cmdReset_Click);
    button(cmdOK, "cmdOK", QStringLiteral("&OK"), kOKBox, &frmAppReSet::cmdOK_Click);
    button(cmdCancel, "cmdCancel", QStringLiteral("&Cancel"), kCancelBox,
           &frmAppReSet::cmdCancel_Click);
    // Enter presses OK; Esc is Cancel (reject).
    cmdOK->setDefault(true);

    setTabOrder(listAppName, cmdItemUp);
    setTabOrder(cmdItemUp, cmdItemDown);
    setTabOrder(cmdItemDown, cmdReset);
    setTabOrder(cmdReset, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, cmdChange);
}

// ---------------------------------------------------------------------------
// Load and unload

void frmAppReSet::Form_Load() {
    // Where it was, centred the first time, kept on the screen.
    frame_.MoveToStoredPosition(store_);
    // The working copy and its lines.
    FillFromStore();
    frame_.SetTopMost(true);
}

void frmAppReSet::Unload() {
    if (!frame_.StartUnload()) {
        return;
    }
    frame_.SavePosition(store_);
    // Ends the modal run, if there is one.
    done(QDialog::Rejected);
    hide();
    frame_.FinishUnload();
}

// ---------------------------------------------------------------------------
// The list

void frmAppReSet::FillFromStore() {
    table_ = ReadOrganiserTable(store_);
    listAppName->clear();
    for (int line = 0; line < kOrganiserLineCount; ++line) {
        if (const std::optional<int> page = SeparatorPage(line)) {
            listAppName->addItem(SeparatorText(*page));
        } else {
            listAppName->addItem(table_[*SlotOfLine(line) - 1].Title);
            NameLine(line);
        }
    }
}

void frmAppReSet::NameLine(int line) {
    // A slot the registration dialog emptied shows an empty line;
    // assistive technology says "( none )" for it, and every slot's line
    // its number.
    const std::optional<int> slot = SlotOfLine(line);
    QListWidgetItem* row = listAppName->item(line);
    if (!slot || !row) {
        return;
    }
    const QString& title = table_[*slot - 1].Title;
    row->setData(Qt::AccessibleTextRole, title.isEmpty() ? EmptySlotCaption : title);
    row->setData(Qt::AccessibleDescriptionRole, QStringLiteral("No.%1").arg(*slot));
}

void frmAppReSet::ShowSlot(int slot) {
    listAppName->item(LineOfSlot(slot))->setText(table_[slot - 1].Title);
    NameLine(LineOfSlot(slot));
}

int frmAppReSet::SelectedLine() const {
    const QList<QListWidgetItem*> selected = listAppName->selectedItems();
    return selected.isEmpty() ? -1 : listAppName->row(selected.first());
}

// ---------------------------------------------------------------------------
// Moves

void frmAppReSet::Move(const std::optional<OrganiserMove>& move) {
    if (!move) {
        return;
    }
    std::swap(table_[move->slot - 1], table_[move->otherSlot - 1]);
    ShowSlot(move->slot);
    ShowSlot(move->otherSlot);
    listAppName->setCurrentRow(move->newLine);
}

void frmAppReSet::cmdItemUp_Click() {
    Move(MoveUp(SelectedLine()));
}

void frmAppReSet::cmdItemDown_Click() {
    Move(MoveDown(SelectedLine()));
}

// ---------------------------------------------------------------------------
// Edit, start over

void frmAppReSet::cmdChange_Click() {
    if (frame_.isUnloaded()) {
        return;
    }
    const std::optional<int> slot = SlotOfLine(SelectedLine());
    if (!slot) {
        return;
    }
    const FormFrame::Hold hold(frame_);
    const UserCommand& shown = table_[*slot - 1];
    RegistrationRequest request{*slot, shown.Title, shown.CommandWord, shown.RunTarget};
    // With moves not yet written the store holds another record at this
    // number: the dialog writes nothing then and only hands the edit back.
    const bool movesPending = !OrganiserTableIsStored(store_, table_);
    request.writeSlot = !movesPending;
    RegistrationOutcome outcome;
    {
        // Out of the topmost band while the registration dialog is up.
        const FormFrame::NestedModal nested(frame_);
        outcome = dialogs_.ShowRegistrationDialog(request, false);
    }
    if (frame_.isUnloaded()) {
        return;
    }
    if (movesPending) {
        // A dialog that changed nothing leaves the working copy's record
        // where it is.
        if (!outcome.changedSlot()) {
            return;
        }
        table_[*slot - 1] = outcome.record;
    } else {
        // The slot as the store holds it now, the dialog's write included.
        table_[*slot - 1] = ReadUserCommand(store_, *slot);
    }
    // An empty title shows as an empty line.
    ShowSlot(*slot);
}

void frmAppReSet::cmdReset_Click() {
    FillFromStore();
}

// ---------------------------------------------------------------------------
// OK, Cancel

void frmAppReSet::cmdOK_Click() {
    if (frame_.isUnloaded()) {
        return;
    }
    if (!WriteOrganiserTable(store_, table_)) {
        // Nothing is lost: the arrangement stays here, and the store holds
        // it in memory for its next successful save.
        const FormFrame::NestedModal nested(frame_);
        messages_.messageBox(kNotSavedMessage, MessageIcon::Exclamation, kApplicationTitle);
        return;
    }
    Unload();
}

void frmAppReSet::cmdCancel_Click() {
    Unload();
}

void frmAppReSet::reject() {
    cmdCancel_Click();
}

}  // namespace tovix
