// The registration list organiser: load, the moves, the edit through the
// registration dialog, start over, OK and Cancel, unload.
#include "windows/organiser/frmAppReSet.h"

#include <QListWidget>
#include <QPushButton>
#include <utility>

#include "hook/WindowPos.h"
#include "forms/MainWindowPort.h"
#include "forms/TaskBarAvoidance.h"
#include "platform/MessageBoxes.h"
#include "settings/SettingsStore.h"
#include "forms/StoredPositions.h"
#include "forms/DialogPort.h"
#include "forms/FormGeometry.h"

namespace tovix {

namespace {

const QString kWindowSection = QStringLiteral("WINDOW");
const QString kTopKey = QStringLiteral("APPRESET_TOP");
const QString kLeftKey = QStringLiteral("APPRESET_LEFT");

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
      formWindows_(formWindows),
      announcement_([this] { Q_EMIT unloaded(); }) {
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
// Geometry

QSize frmAppReSet::OuterSize() const {
    return OuterFormSize(*this, formWindows_);
}
int frmAppReSet::Left() const {
    return main_.Scale().toTwipsX(pos().x());
}
int frmAppReSet::Top() const {
    return main_.Scale().toTwipsY(pos().y());
}
int frmAppReSet::Width() const {
    return main_.Scale().toTwipsX(OuterSize().width());
}
int frmAppReSet::Height() const {
    return main_.Scale().toTwipsY(OuterSize().height());
}

void frmAppReSet::SetTopMost(bool topMost) {
    WindowPos::SetWindowPos(this, topMost ? WindowPos::HWND_TOPMOST : WindowPos::HWND_NOTOPMOST, 0,
                            0, 0, 0, WindowPos::SWP_NOMOVE | WindowPos::SWP_NOSIZE);
}

// ---------------------------------------------------------------------------
// Load and unload

void frmAppReSet::Form_Load() {
    // Where it was, centred the first time, kept on the screen.
    const TwipsSize screen = main_.ScreenSize();
    const TwipsSize size{Width(), Height()};
    TwipsPoint position{SavedCoordinate(store_.ReadSetting(kWindowSection, kLeftKey),
                                        (screen.width - size.width) / 2.0),
                        SavedCoordinate(store_.ReadSetting(kWindowSection, kTopKey),
                                        (screen.height - size.height) / 2.0)};
    PullOntoScreen(position, size, screen);
    MoveForm(*this, position, main_.Scale());
    // The working copy and its lines.
    FillFromStore();
    SetTopMost(true);
}

void frmAppReSet::Unload() {
    if (unloaded_) {
        return;
    }
    unloaded_ = true;
    {
        SettingsStore::Batch batch(store_);
        store_.WriteSingle(kWindowSection, kTopKey, static_cast<float>(Top()));
        store_.WriteSingle(kWindowSection, kLeftKey, static_cast<float>(Left()));
    }
    // Ends the modal run, if there is one.
    done(QDialog::Rejected);
    hide();
    announcement_.Unloaded();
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
        }
    }
}

void frmAppReSet::ShowSlot(int slot) {
    listAppName->item(LineOfSlot(slot))->setText(table_[slot - 1].Title);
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
    if (unloaded_) {
        return;
    }
    const std::optional<int> slot = SlotOfLine(SelectedLine());
    if (!slot) {
        return;
    }
    const UnloadAnnouncement::Hold hold(announcement_);
    const UserCommand& shown = table_[*slot - 1];
    // With moves not yet written, the dialog's immediate write would land on
    // whatever record the store holds at this number: the stored slot is
    // kept, to tell whether the dialog wrote and to be put back.
    const bool movesPending = !OrganiserTableIsStored(store_, table_);
    const StoredSlot stored = ReadStoredSlot(store_, *slot);

    // Out of the topmost band while the registration dialog is up.
    SetTopMost(false);
    dialogs_.ShowRegistrationDialog(
        RegistrationRequest{*slot, shown.Title, shown.CommandWord, shown.RunTarget}, false);

    // The slot as the dialog left it, and the store as it was when moves
    // are pending (also when the organiser was closed meanwhile).
    const bool dialogWrote = ReadStoredSlot(store_, *slot) != stored;
    const UserCommand edited = ReadUserCommand(store_, *slot);
    if (movesPending) {
        RestoreStoredSlot(store_, stored);
    }
    if (unloaded_) {
        return;
    }
    SetTopMost(true);
    // With moves pending the store's slot holds another record: a dialog
    // that wrote nothing leaves the working copy's record where it is.
    if (movesPending && !dialogWrote) {
        return;
    }
    // An empty title shows as an empty line.
    table_[*slot - 1] = edited;
    ShowSlot(*slot);
}

void frmAppReSet::cmdReset_Click() {
    FillFromStore();
}

// ---------------------------------------------------------------------------
// OK, Cancel

void frmAppReSet::cmdOK_Click() {
    if (unloaded_) {
        return;
    }
    if (!WriteOrganiserTable(store_, table_)) {
        // Nothing is lost: the arrangement stays here, and the store holds
        // it in memory for its next successful save.
        const UnloadAnnouncement::Hold hold(announcement_);
        SetTopMost(false);
        messages_.messageBox(kNotSavedMessage, MessageIcon::Exclamation, kApplicationTitle);
        if (!unloaded_) {
            SetTopMost(true);
        }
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
