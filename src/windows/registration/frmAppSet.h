#pragma once

#include <QDialog>
#include <QTimer>

#include "forms/DialogPort.h"
#include "forms/FormFrame.h"
#include "forms/Twips.h"
#include "platform/MessageBoxes.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tovix {

class DesktopEntries;
class DialogPort;
class FileSystem;
class Finder;
class RunTargetCompletion;
class FormWindows;
class MainWindowPort;
class SettingsStore;
class SystemFolders;

// The registration dialog: the title, command word and run target of one
// slot of the command table, checked and written straight into the store.
//
// Lifecycle: constructing it builds the controls; Form_Load places it (the
// saved position pulled onto the screen), makes it topmost and starts the
// focus timer; SetRequest gives it the slot and the texts its boxes start
// with. Register, Delete and Cancel (Esc, the close box) end it through
// Unload, which saves its position and emits unloaded(), after which the
// owner destroys it and nothing may use it again.
//
// A write to the store that fails is reported (exclamation icon) and the
// dialog stays open with what the user typed: nothing is lost and nothing
// counts as registered (the outcome stays cancelled).
class frmAppSet : public QDialog {
    Q_OBJECT
  public:
    // The client area as designed, in twips.
    static constexpr int kClientWidth = 6735;
    static constexpr int kClientHeight = 2775;

    frmAppSet(SettingsStore& store, MainWindowPort& main, DialogPort& dialogs,
              MessageBoxes& messages, const FileSystem& files, const SystemFolders& folders,
              FormWindows& formWindows);
    ~frmAppSet() override;

    void Form_Load();
    void Unload();
    bool isUnloaded() const { return frame_.isUnloaded(); }

    // Desktop entries named by the run target are titled by their names
    // (the two "自動" buttons, and a request that brings an entry without a
    // title, as a drop on an empty slot does); with a finder the run-target
    // box completes installed applications (RunTargetCompletion). Both must
    // outlive the dialog; the finder may be null.
    void UseDesktopEntries(const DesktopEntries& entries, Finder* finder);
    RunTargetCompletion* targetCompletion() const { return targetCompletion_; }

    // The opening contract: the slot (1 to 200), the three texts and whether
    // the dialog writes the slot (see RegistrationRequest). A desktop entry
    // brought without a title gets its name as the title. What Register and
    // Delete did is left in outcome, when one is given (it stays as it is
    // when the dialog is cancelled); it must live until the dialog has
    // unloaded.
    void SetRequest(const RegistrationRequest& request, RegistrationOutcome* outcome = nullptr);
    int CommandIndex() const { return CommandIndex_; }

    // The control handlers, public for the program and the tests.
    void Command1_Click();  // 登録
    void Command2_Click();  // キャンセル
    void Command3_Click();  // 削除
    void cmdAutoName_Click();
    void cmdAutoInput_Click();
    void cmdSearch_Click();

    // Its outer rectangle, stored position and unload.
    const FormFrame& frame() const { return frame_; }

    QLabel* labelAppNumber = nullptr;
    QLineEdit* textAppName = nullptr;
    QLineEdit* textCommand = nullptr;
    QLineEdit* textRunApp = nullptr;
    QPushButton* cmdAutoName = nullptr;
    QPushButton* cmdAutoInput = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;

  Q_SIGNALS:
    // The dialog has unloaded; its owner destroys it.
    void unloaded();

  public Q_SLOTS:
    // Esc: the cancel button.
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void CreateControls();
    void Timer1_Timer();
    // Ends the dialog with the slot's new record: written as one batch
    // first where the request says so. False, after telling the user, when
    // the store could not be written; the dialog then stays open.
    bool Finish(RegistrationResult result, const UserCommand& record);
    // A message box with the application title.
    void Message(const QString& text, MessageIcon icon);

    SettingsStore& store_;
    MainWindowPort& main_;
    DialogPort& dialogs_;
    MessageBoxes& messages_;
    const FileSystem& files_;
    const SystemFolders& folders_;
    const DesktopEntries* entries_ = nullptr;
    RunTargetCompletion* targetCompletion_ = nullptr;  // a child of the dialog
    QTimer Timer1;
    int CommandIndex_ = 0;
    bool writeSlot_ = true;
    RegistrationOutcome* outcome_ = nullptr;
    // The handlers that show a message box or the picker hold it: both let
    // events run, and an unload meanwhile (the program closing) must not
    // destroy the dialog under the handler.
    FormFrame frame_;
};

}  // namespace tovix
