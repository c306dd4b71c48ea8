#pragma once

#include <QDialog>
#include <QTimer>
#include <optional>

#include "forms/FormFrame.h"
#include "forms/Twips.h"
#include "platform/MessageBoxes.h"
#include "windows/settingsdialog/pages/SettingPicker.h"

class QPushButton;
class QTabWidget;

namespace tovix {

class CommandEditorPage;
class DialogPort;
class FileSearchPage;
class FormWindows;
class HotKeyPage;
class InputMethodKeys;
class MainWindowPort;
class RunSettingsPage;
class SettingsStore;
class StartSettingsPage;
class SystemWatchPage;
class ViewSettingsPage;
struct SettingsRecords;

// The settings dialog "環境設定": seven pages over the program's settings
// records and, on page 4, the table of registered commands. The records are
// edited in place by OK only; the table is read from the store after the
// dialog shows and written back by OK. Cancel and the closing button change
// nothing. Every close saves the dialog's position and has the main window
// apply the settings again (its styles and hot keys included).
//
// Lifecycle: constructing it builds the pages; Form_Load fills them, places
// the dialog and opens page 1; the program shows it modally. Unload (by OK,
// Cancel, the closing button or the main window's closing) saves the
// position, re-applies the settings and emits unloaded(), after which the
// owner destroys it and nothing may use it again. An unload that comes
// while a handler waits on a nested window (a message box, a picker, the
// caption's repaint) is finished when that handler returns.
class frmSetting : public QDialog, private SettingPicker {
    Q_OBJECT
  public:
    // The client area as designed, in twips; it grows when the page tabs
    // need more room on one row.
    static constexpr int kClientWidth = 7575;
    static constexpr int kClientHeight = 6015;

    frmSetting(SettingsStore& store, SettingsRecords& records, MainWindowPort& main,
               DialogPort& dialogs, MessageBoxes& messages, FormWindows& formWindows,
               const InputMethodKeys* inputMethodKeys = nullptr);
    ~frmSetting() override;

    void Form_Load();
    void Unload();
    bool isUnloaded() const { return frame_.isUnloaded(); }

    // The buttons and the timer, public for the program and the tests.
    void cmdOK_Click();
    void cmdCancel_Click();
    void Timer1_Timer();

    // Its outer rectangle, stored position and unload.
    const FormFrame& frame() const { return frame_; }

    QTabWidget* SSTabSETUP = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QTimer Timer1;

    RunSettingsPage* runPage = nullptr;
    StartSettingsPage* startPage = nullptr;
    ViewSettingsPage* viewPage = nullptr;
    HotKeyPage* hotKeyPage = nullptr;
    CommandEditorPage* editorPage = nullptr;
    SystemWatchPage* watchPage = nullptr;
    FileSearchPage* searchPage = nullptr;

  Q_SIGNALS:
    // The dialog has unloaded; its owner destroys it.
    void unloaded();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

  private:
    void CreateControls();

    // The pickers for the pages, and the message boxes, with the dialog out
    // of the topmost band meanwhile (it comes back only if it stood there).
    QString PickFile(const PickRequest& request) override;
    QString PickFolder(const PickRequest& request) override;
    QString Pick(std::optional<QString> (DialogPort::*picker)(const PickRequest&),
                 const PickRequest& request);
    void ShowMessage(const QString& text, MessageIcon icon);

    SettingsStore& store_;
    SettingsRecords& records_;
    MainWindowPort& main_;
    DialogPort& dialogs_;
    MessageBoxes& messages_;
    // The input method's switch keys, which a hot key may not take; none:
    // not looked at.
    const InputMethodKeys* inputMethodKeys_;
    // Its handlers that wait on a nested window hold it; see the class
    // comment.
    FormFrame frame_;
};

}  // namespace tovix
