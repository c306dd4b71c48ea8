#pragma once

#include <QDialog>

#include "forms/FormFrame.h"
#include "forms/Twips.h"
#include "windows/organiser/OrganiserLines.h"
#include "windows/organiser/OrganiserTable.h"

class QListWidget;
class QPushButton;

namespace tovix {

class DialogPort;
class FormWindows;
class MainWindowPort;
class MessageBoxes;
class SettingsStore;

// The registration list organiser: all 200 slots in one list divided into
// the launcher's 20 pages, records moved up and down (between buttons and
// pages), one slot edited through the registration dialog, and the whole
// arrangement written back with OK.
//
// The arrangement lives in a working copy until OK writes all 600 keys in
// one batch; Cancel, Esc and the close box drop it. The registration
// dialog writes an edited slot itself at once, and the organiser reads the
// slot back. When records have been moved and not written yet, the dialog
// only hands the edited record back: it goes into the working copy, so that
// nothing reaches the store before OK, and a dialog that changed nothing
// leaves the working copy's record alone. When the store cannot save OK's
// writes the user is told and the organiser stays open with the
// arrangement.
//
// Lifecycle: constructing it creates the window and its controls;
// Form_Load places it, fills the working copy and the list from the store
// and makes it topmost (it is not shown); Unload writes its position,
// closes it and emits unloaded(), after which the owner destroys it and
// nothing may use it again.
class frmAppReSet : public QDialog {
    Q_OBJECT
  public:
    // The client area as designed, in twips.
    static constexpr int kClientWidth = 5295;
    static constexpr int kClientHeight = 4455;

    frmAppReSet(SettingsStore& store, MainWindowPort& main, DialogPort& dialogs,
                MessageBoxes& messages, FormWindows& formWindows);
    ~frmAppReSet() override;

    void Form_Load();
    void Unload();
    bool isUnloaded() const { return frame_.isUnloaded(); }

    // The control handlers, public for the program and the tests.
    void cmdItemUp_Click();
    void cmdItemDown_Click();
    void cmdChange_Click();
    void cmdReset_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    // The working copy, slot n at index n - 1.
    const OrganiserTable& workingCopy() const { return table_; }
    // The selected line (0-based); -1 when none is selected.
    int SelectedLine() const;

    // Its outer rectangle, stored position and unload.
    const FormFrame& frame() const { return frame_; }

    QListWidget* listAppName = nullptr;
    QPushButton* cmdItemUp = nullptr;
    QPushButton* cmdItemDown = nullptr;
    QPushButton* cmdChange = nullptr;
    QPushButton* cmdReset = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

  Q_SIGNALS:
    // The window has unloaded; its owner destroys it.
    void unloaded();

  public Q_SLOTS:
    // Esc and the close box: the same as cmdCancel.
    void reject() override;

  private:
    void CreateControls();
    // The working copy and the list from the store; the selection is lost.
    void FillFromStore();
    void ShowSlot(int slot);
    void NameLine(int line);
    void Move(const std::optional<OrganiserMove>& move);

    SettingsStore& store_;
    MainWindowPort& main_;
    DialogPort& dialogs_;
    MessageBoxes& messages_;
    OrganiserTable table_;
    FormFrame frame_;
};

}  // namespace tovix
