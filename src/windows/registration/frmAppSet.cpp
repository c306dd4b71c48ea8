// The registration dialog: load and placement, register, delete, the two
// automatic names, browse, and closing.
#include "windows/registration/frmAppSet.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "engine/PathSyntax.h"
#include "forms/CommandWordRule.h"
#include "forms/DialogPort.h"
#include "forms/FormGeometry.h"
#include "forms/MainWindowPort.h"
#include "platform/SystemFolders.h"
#include "settings/SettingsStore.h"
#include "settings/UserCommandTable.h"
#include "windows/registration/AutoName.h"
#include "windows/registration/RunTargetCompletion.h"

namespace tovix {

namespace {
// Programs have no suffix here, so the picker lists every file.
const QString kProgramPattern = QStringLiteral("*");

// The controls as designed, in twips.
constexpr TwipsBox kNumberLabel{120, 120, 1215, 375};
constexpr int kCaptionLeft = 120;
constexpr int kTextLeft = 1680;
// A caption reaches up to a pixel's gap before its text box.
constexpr int kCaptionWidth = kTextLeft - kCaptionLeft - 30;
constexpr int kTextWidth = 4095;
constexpr int kRowHeight = 375;
// Indexed by row: 0 the title, 1 the command word, 2 the run target. Captions, text boxes and row
// buttons all take their top from here, so they stay in line.
constexpr int kRowTops[] = {615, 1095, 1560};
// The text boxes end at 1680 + 4095 = 5775, which leaves 105 twips before the row buttons.
constexpr int kRowButtonLeft = 5880;
constexpr int kRowButtonWidth = 735;
constexpr int kActionTop = 2160;
constexpr int kActionWidth = 1215;
constexpr int kActionHeight = 495;
constexpr int kRegisterLeft = 2760;
constexpr int kDeleteLeft = 4080;
// The action buttons start 1320 twips apart, a width of 1215 and a gap of 105. The last one ends
// at 5400 + 1215 = 6615, the same right edge as the row buttons at 5880 + 735.
constexpr int kCancelLeft = 5400;

// The text asks the user to try again, which works because Finish() leaves the dialog open with
// its fields intact when a write fails.
QString StoreNotWrittenMessage(const QString& file) {
    return QStringLiteral("登録内容を設定ファイル「") + file +
           QStringLiteral(
               "」に保存できませんでした。\r\n"
               "ファイルに書き込めることを確かめてから、もう一度やり直してください。");
}
}  // namespace

// The dialog has no Qt parent, so no parent widget destroys it. The services are kept as
// references and must outlive it. frame_ receives a callback that emits unloaded().
frmAppSet::frmAppSet(SettingsStore& store, MainWindowPort& main, DialogPort& dialogs,
                     MessageBoxes& messages, const FileSystem& files, const SystemFolders& folders,
                     FormWindows& formWindows)
    : QDialog(nullptr, kDialogWindowFlags),
      store_(store),
      main_(main),
      dialogs_(dialogs),
      messages_(messages),
      files_(files),
      folders_(folders),
      frame_(*this, main,
             {StoredWindow::Registration, &formWindows, NestedTopMost::BackIntoTheBand},
             [this] { Q_EMIT unloaded(); }) {
    setObjectName(QStringLiteral("frmAppSet"));
    setWindowTitle(QStringLiteral("アプリケーションの登録"));
    const TwipsScale scale = main_.Scale();
    // Design twips become pixels once, here and in CreateControls(), with the main window's scale
    // at construction.
    setFixedSize(scale.toPixelsX(kClientWidth), scale.toPixelsY(kClientHeight));
    CreateControls();
    // A short repeating tick rather than a single shot: Timer1_Timer() lets ticks pass until the
    // dialog is visible.
    Timer1.setInterval(1);
    connect(&Timer1, &QTimer::timeout, this, &frmAppSet::Timer1_Timer);
}

frmAppSet::~frmAppSet() = default;

// Builds the controls through small helpers that create, name and place one each, then wires the
// clicks and the Tab order. It runs from the constructor, before SetRequest() fills the boxes.
void frmAppSet::CreateControls() {
    const TwipsScale scale = main_.Scale();
    const auto place = [&](QWidget* w, const TwipsBox& box) { PlaceControl(*w, box, scale); };
    const auto label = [&](const QString& text, const TwipsBox& box) {
        auto* l = new QLabel(text, this);
        // Keeps QLabel from guessing that a text is rich text and reading markup in it.
        l->setTextFormat(Qt::PlainText);
        place(l, box);
        return l;
    };
    const auto textBox = [&](const char* name, int row) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        place(box, {kTextLeft, kRowTops[row], kTextWidth, kRowHeight});
        return box;
    };
    const auto button = [&](const char* name, const QString& text, const TwipsBox& box) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        // Push buttons in a QDialog are auto-default, so a focused one would take Enter for
        // itself. Turning that off leaves Enter to the register button.
        b->setAutoDefault(false);
        place(b, box);
        return b;
    };

    labelAppNumber = label(QString(), kNumberLabel);
    labelAppNumber->setObjectName(QStringLiteral("labelAppNumber"));
    const QString captions[] = {QStringLiteral("アプリケーション名"),
                                QStringLiteral("コマンド文字列"), QStringLiteral("実行ファイル名")};
    for (int row = 0; row < 3; ++row) {
        QLabel* caption =
            label(captions[row], {kCaptionLeft, kRowTops[row], kCaptionWidth, kRowHeight});
        // Object names count from one: row 0 is "Label1".
        caption->setObjectName(QStringLiteral("Label%1").arg(row + 1));
        FitCaption(*caption);
    }
    textAppName = textBox("textAppName", 0);
    textCommand = textBox("textCommand", 1);
    textRunApp = textBox("textRunApp", 2);
    // The captions are separate labels with no buddy set, so each box gets its caption's text as
    // the name assistive tools read out.
    textAppName->setAccessibleName(captions[0]);
    textCommand->setAccessibleName(captions[1]);
    textRunApp->setAccessibleName(captions[2]);
    const auto rowButton = [&](int row) {
        return TwipsBox{kRowButtonLeft, kRowTops[row], kRowButtonWidth, kRowHeight};
    };
    cmdAutoName = button("cmdAutoName", QStringLiteral("自動"), rowButton(0));
    cmdAutoInput = button("cmdAutoInput", QStringLiteral("自動"), rowButton(1));
    cmdSearch = button("cmdSearch", QStringLiteral("参照"), rowButton(2));
    const auto actionButton = [](int left) {
        return TwipsBox{left, kActionTop, kActionWidth, kActionHeight};
    };
    Command1 = button("Command1", QStringLiteral("登録(&R)"), actionButton(kRegisterLeft));
    Command3 = button("Command3", QStringLiteral("削除(&D)"), actionButton(kDeleteLeft));
    Command2 = button("Command2", QStringLiteral("キャンセル(&C)"), actionButton(kCancelLeft));
    // Enter presses the register button wherever the focus is.
    Command1->setDefault(true);

    connect(cmdAutoName, &QPushButton::clicked, this, &frmAppSet::cmdAutoName_Click);
    connect(cmdAutoInput, &QPushButton::clicked, this, &frmAppSet::cmdAutoInput_Click);
    connect(cmdSearch, &QPushButton::clicked, this, &frmAppSet::cmdSearch_Click);
    connect(Command1, &QPushButton::clicked, this, &frmAppSet::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmAppSet::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmAppSet::Command3_Click);

    // The keyboard order.
    QWidget* const order[] = {textAppName, textCommand, textRunApp,  cmdSearch,   Command1,
                              Command2,    Command3,    cmdAutoName, cmdAutoInput};
    // Each call links one neighbouring pair, so the nine controls need eight calls, and the bound
    // i + 1 keeps order[i + 1] inside the array.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        setTabOrder(order[i], order[i + 1]);
    }
}

// ---------------------------------------------------------------------------
// Load, the request and unload

void frmAppSet::Form_Load() {
    // The native window first, so that a frame the window system already
    // knows counts in the size placed.
    winId();
    // Where it was, or centred; wholly on the screen.
    frame_.MoveToStoredPosition(store_);
    // In the topmost band.
    frame_.SetTopMost(true);
    // The focus goes to the title once the dialog shows.
    Timer1.start();
}

// Keeps the address of entries, which must stay valid while the dialog uses it. The completion is
// made at most once, and only with a finder; the dialog is its QObject parent and destroys it.
void frmAppSet::UseDesktopEntries(const DesktopEntries& entries, Finder* finder) {
    entries_ = &entries;
    if (finder && !targetCompletion_) {
        targetCompletion_ =
            new RunTargetCompletion(*textRunApp, *textAppName, *this, *finder, entries_);
    }
}

// Fills the dialog for one slot. outcome may be null; otherwise it must stay valid until the
// dialog unloads, because Finish() writes through it. An empty title is looked up from the desktop
// entry, and stays empty when the run target is no such entry.
void frmAppSet::SetRequest(const RegistrationRequest& request, RegistrationOutcome* outcome) {
    CommandIndex_ = request.slot;
    // Decides whether Finish() stores the record itself or only reports it through outcome_.
    writeSlot_ = request.writeSlot;
    outcome_ = outcome;
    labelAppNumber->setText(QStringLiteral("No.") + QString::number(request.slot));
    QString title = request.title;
    if (title.isEmpty() && entries_) {
        title = DesktopEntryAutoName(request.runTarget, AutoNameFor::Title, *entries_,
                                     PathSyntax::posix(), folders_.homeFolder())
                    .value_or(QString());
    }
    textAppName->setText(title);
    textCommand->setText(request.commandWord);
    textRunApp->setText(request.runTarget);
}

// Moves the focus once. While the dialog is hidden the timer keeps running, so the next tick tries
// again; the first tick that finds it visible stops the timer.
void frmAppSet::Timer1_Timer() {
    if (!isVisible()) {
        return;
    }
    Timer1.stop();
    textAppName->setFocus();
}

// The common end of registering, deleting and cancelling. When StartUnload() refuses, the rest is
// skipped, so the position is not saved again and the dialog is not finished a second time.
void frmAppSet::Unload() {
    if (!frame_.StartUnload()) {
        return;
    }
    Timer1.stop();
    // Nothing is told after the unload.
    outcome_ = nullptr;
    // The position, whatever way it closes.
    frame_.SavePosition(store_);
    // Hides the dialog and ends a modal loop if one runs. The result code is the same for every
    // way out; what the user did travels through outcome_ instead.
    QDialog::done(QDialog::Rejected);
    frame_.FinishUnload();
}

// QDialog calls this for Escape. Its own version would hide the dialog without going through
// Unload(), so the position would not be saved.
void frmAppSet::reject() {
    Command2_Click();
}

void frmAppSet::closeEvent(QCloseEvent* event) {
    // The close box cancels.
    event->ignore();
    // The event was refused first so that Qt does not close the widget itself; Unload() does the
    // hiding.
    Command2_Click();
}

// ---------------------------------------------------------------------------
// Register, delete, cancel

void frmAppSet::Message(const QString& text, MessageIcon icon) {
    messages_.messageBox(text, icon, kApplicationTitle);
}

// Stores the record if the slot is to be written, reports it, then unloads. A failed write shows a
// message and returns false with the dialog still open and the outcome untouched.
bool frmAppSet::Finish(RegistrationResult result, const UserCommand& record) {
    if (writeSlot_) {
        const int n = CommandIndex_;
        const QString section = UserCommandSection(n);
        bool written = true;
        {
            // The inner block ends the batch before lastWriteSucceeded() is asked below, so that
            // check comes after whatever ending the batch does.
            SettingsStore::Batch batch(store_);
            // The call stands left of "&& written" so that each of the three values is attempted
            // even after an earlier one failed; the other way round, a failure would skip the
            // rest.
            written = store_.WriteSetting(section, UserCommandNameKey(n), record.Title) && written;
            written =
                store_.WriteSetting(section, UserCommandCmdKey(n), record.CommandWord) && written;
            written =
                store_.WriteSetting(section, UserCommandRunKey(n), record.RunTarget) && written;
        }
        if (!written || !store_.lastWriteSucceeded()) {
            Message(StoreNotWrittenMessage(store_.filePath()), MessageIcon::Exclamation);
            return false;
        }
    }
    // Must come before Unload(), which clears outcome_.
    if (outcome_) {
        *outcome_ = RegistrationOutcome{result, record};
    }
    Unload();
    return true;
}

// Reads the three boxes once, then clears the slot, stops at the first failed check, or registers.
// The values checked are the ones stored, whatever happens to the boxes while a message is up.
void frmAppSet::Command1_Click() {
    if (frame_.isUnloaded()) {
        return;
    }
    // Lasts until the handler returns, so it spans the message boxes and the unload inside
    // Finish().
    const FormFrame::Hold hold(frame_);
    const int n = CommandIndex_;
    const QString title = textAppName->text();
    const QString word = textCommand->text();
    const QString target = textRunApp->text();
    // Nothing at all empties the slot.
    if (title.isEmpty() && word.isEmpty() && target.isEmpty()) {
        // An empty record, as deleting gives, but without a question and with a result of its own.
        Finish(RegistrationResult::Cleared, UserCommand());
        return;
    }
    // The checks, the first failure stops.
    if (title.isEmpty()) {
        Message(QStringLiteral("アプリケーション名を入力してください。"), MessageIcon::Exclamation);
        textAppName->setFocus();
        return;
    }
    if (word.isEmpty()) {
        Message(QStringLiteral("コマンド文字列を入力してください。"), MessageIcon::Exclamation);
        textCommand->setFocus();
        return;
    }
    if (target.isEmpty()) {
        Message(QStringLiteral("実行ファイル名を入力してください。"), MessageIcon::Exclamation);
        textRunApp->setFocus();
        return;
    }
    // This caption stands for an empty slot, so a command with that title could not be told from
    // one. Only the exact text is refused.
    if (title == EmptySlotCaption) {
        Message(QStringLiteral("アプリケーション名に ( none ) は使えません。"), MessageIcon::None);
        return;
    }
    // Tests the word as typed; capitals come only with the record, so "edit" is checked as "edit"
    // and stored as "EDIT".
    if (!IsValidCommandWord(word)) {
        Message(InvalidCommandWordMessage(n), MessageIcon::Exclamation);
        textCommand->setFocus();
        return;
    }
    // As typed, the word in capitals; nothing trimmed.
    Finish(RegistrationResult::Registered, UserCommand{title, word.toUpper(), target});
}

void frmAppSet::Command3_Click() {
    if (frame_.isUnloaded()) {
        return;
    }
    const FormFrame::Hold hold(frame_);
    const int n = CommandIndex_;
    // The question comes first and isUnloaded() second, on purpose: the dialog can be unloaded
    // while the question is up, and then even a yes must not write anything.
    if (!messages_.askYesNo(
            QStringLiteral("コマンド No.") + QString::number(n) + QStringLiteral("を削除します。"),
            MessageIcon::Information, kApplicationTitle) ||
        frame_.isUnloaded()) {
        return;
    }
    // The keys stay, with empty values.
    Finish(RegistrationResult::Deleted, UserCommand());
}

// Leaves without touching the outcome, so the caller finds in it what it held before. The button,
// Escape and the close box all end here.
void frmAppSet::Command2_Click() {
    Unload();
}

// ---------------------------------------------------------------------------
// The automatic names and browsing

void frmAppSet::cmdAutoName_Click() {
    const QString target = textRunApp->text();
    const std::optional<QString> entryName =
        entries_ ? DesktopEntryAutoName(target, AutoNameFor::Title, *entries_, PathSyntax::posix(),
                                        folders_.homeFolder())
                 : std::nullopt;
    // The desktop entry's name wins. value_or() takes a ready value, so MakeAutoName() and its
    // folder tests run in either case. The result replaces whatever the title box held, even with
    // an empty text.
    textAppName->setText(entryName.value_or(
        MakeAutoName(target, files_, PathSyntax::posix(), folders_.homeFolder())));
}

// Like cmdAutoName_Click(), but asks for a command word, which is cut: an entry named "Text
// Editor" gives "Text" here. The word keeps its letter case in the box until registering puts it
// in capitals.
void frmAppSet::cmdAutoInput_Click() {
    const QString target = textRunApp->text();
    const std::optional<QString> entryName =
        entries_ ? DesktopEntryAutoName(target, AutoNameFor::CommandWord, *entries_,
                                        PathSyntax::posix(), folders_.homeFolder())
                 : std::nullopt;
    textCommand->setText(entryName.value_or(
        MakeAutoName(target, files_, PathSyntax::posix(), folders_.homeFolder())));
}

void frmAppSet::cmdSearch_Click() {
    if (frame_.isUnloaded()) {
        return;
    }
    const FormFrame::Hold hold(frame_);
    std::optional<QString> picked;
    {
        // Out of the topmost band while the picker is in front.
        const FormFrame::NestedModal nested(frame_);
        // The inner block ends nested as soon as the picker returns, before the dialog is looked
        // at again.
        picked =
            dialogs_.PickFile(PickRequest{QStringLiteral("実行ファイルの参照"), kProgramPattern});
    }
    // The program may have closed the dialog meanwhile.
    if (frame_.isUnloaded()) {
        return;
    }
    // Nothing or an empty path means no choice was made, and the run target stays as it was.
    if (picked && !picked->isEmpty()) {
        textRunApp->setText(*picked);
    }
}

}  // namespace tovix
