#pragma once

#include <QDialog>
#include <QTimer>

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
struct RegistrationRequest;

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
// counts as registered.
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
    bool isUnloaded() const { return unloaded_; }

    // Desktop entries named by the run target are titled by their names
    // (the two "自動" buttons, and a request that brings an entry without a
    // title, as a drop on an empty slot does); with a finder the run-target
    // box completes installed applications (RunTargetCompletion). Both must
    // outlive the dialog; the finder may be null.
    void UseDesktopEntries(const DesktopEntries& entries, Finder* finder);
    RunTargetCompletion* targetCompletion() const { return targetCompletion_; }

    // The opening contract: the slot (1 to 200) and the three texts. A
    // desktop entry brought without a title gets its name as the title.
    void SetRequest(const RegistrationRequest& request);
    int CommandIndex() const { return CommandIndex_; }

    // The control handlers, public for the program and the tests.
    void Command1_Click();  // 登録
    void Command2_Click();  // キャンセル
    void Command3_Click();  // 削除
    void cmdAutoName_Click();
    void cmdAutoInput_Click();
    void cmdSearch_Click();

    // Position and outer size in twips.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;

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
    // Writes the slot's three keys as one batch; false, after telling the
    // user, when the store could not be written.
    bool WriteSlot(const QString& title, const QString& commandWord, const QString& runTarget);
    // A message box with the application title.
    void Message(const QString& text, MessageIcon icon);
    QSize OuterSize() const;

    // Held while a handler shows a message box or the picker: both let
    // events run, and an unload that happens meanwhile (the program
    // closing) must not destroy the dialog under the handler. The owner
    // hears of such an unload when the last hold ends.
    class HandlerHold {
      public:
        explicit HandlerHold(frmAppSet& form) : form_(form) { ++form_.busy_; }
        ~HandlerHold();
        HandlerHold(const HandlerHold&) = delete;
        HandlerHold& operator=(const HandlerHold&) = delete;

      private:
        frmAppSet& form_;
    };

    SettingsStore& store_;
    MainWindowPort& main_;
    DialogPort& dialogs_;
    MessageBoxes& messages_;
    const FileSystem& files_;
    const SystemFolders& folders_;
    FormWindows& formWindows_;
    const DesktopEntries* entries_ = nullptr;
    RunTargetCompletion* targetCompletion_ = nullptr;  // a child of the dialog
    QTimer Timer1;
    int CommandIndex_ = 0;
    bool unloaded_ = false;
    int busy_ = 0;
    bool unloadedWhileBusy_ = false;
};

}  // namespace tovix
