#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "forms/FormFrame.h"
#include "forms/Twips.h"
#include "platform/InputMethodSwitch.h"

class QComboBox;
class QToolButton;

namespace tovix {

class CHookMessage;
class CommandCompletion;
class CommandRunner;
class DesktopEntries;
class Finder;
struct FindItem;
class DialogPort;
class FormWindows;
class MainWindowPort;
class SettingsStore;
struct SettingsRecords;

// The one-line command input window: a start style, the command line with
// the recent commands in its list, a run button (Enter) and a browse
// button. It places itself by the settings when it loads and keeps clear of
// the screen edges, the taskbar and the main window after every move.
//
// Lifecycle: constructing it creates the window and its hook object;
// Form_Load places it and hooks it (it is not shown); Unload saves its
// position, unhooks it and emits unloaded(), after which the owner destroys
// it and nothing may use it again.
//
// With the Latin-input setting on (LatinInputSetting.h, read at the load)
// and an input method switch, the desktop's input method goes to direct
// input once the window first has the focus, and gets its state back when
// the window unloads.
class frmCommandInput : public QWidget {
    Q_OBJECT
  public:
    // The client area as designed, in twips.
    static constexpr int kClientWidth = 7110;
    static constexpr int kClientHeight = 390;

    frmCommandInput(SettingsStore& store, SettingsRecords& records, CommandRunner& runner,
                    MainWindowPort& main, DialogPort& dialogs, FormWindows& formWindows,
                    InputMethodSwitch* inputMethod = nullptr);
    ~frmCommandInput() override;

    void Form_Load();
    void Unload();
    bool isUnloaded() const { return frame_.isUnloaded(); }

    // Re-applies the placement rules after the window has moved.
    void Form_Moved();
    // Its outer rectangle, stored position and unload. A move through it
    // sends WM_MOVE, as every move does, which re-applies the placement
    // rules once the window is hooked.
    FormFrame& frame() { return frame_; }
    const FormFrame& frame() const { return frame_; }
    // Fills the input box's list from the command history.
    void LoadCommandHistory();

    // Puts a command into the input box on behalf of another window (the
    // help window); the focus stays where it is.
    void HandInCommand(const QString& text);

    // Shows what the index finds for what is typed in a list under the line
    // (CommandCompletion.h). Without it the line completes nothing. The
    // finder (and the entries, which may be null) must outlive the window.
    void UseFinder(Finder& finder, const DesktopEntries* entries);
    CommandCompletion* completion() const { return completion_; }
    // Runs a row chosen in the completion list, as the run button runs the
    // line.
    void RunChosen(const FindItem& item);

    // The control handlers, public for the program and the tests.
    void cmdRun_Click();
    void cmdRefer_Click();

    // The window's handler of its hooked messages.
    void oHookMessage_WindowProc(qint32 hWnd, qint32 uMsg, qint32 wParam, qint32 lParam);

    QComboBox* comboHuge = nullptr;
    QComboBox* comboInput = nullptr;
    QToolButton* cmdRun = nullptr;
    QToolButton* cmdRefer = nullptr;

    bool hooked() const;

  Q_SIGNALS:
    // The window has unloaded; its owner destroys it.
    void unloaded();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // A run, then what follows every run: the line emptied after success,
    // the window closed or the forms' topmost settings and the history
    // renewed.
    void RunAndFollowUp(const std::function<std::optional<int>()>& run);
    void CreateControls();
    void comboHuge_Click();

    SettingsStore& store_;
    SettingsRecords& records_;
    CommandRunner& runner_;
    MainWindowPort& main_;
    DialogPort& dialogs_;
    std::unique_ptr<CHookMessage> oHookMessage;
    CommandCompletion* completion_ = nullptr;  // a child of the window
    // Set while Form_Moved runs from a move message.
    bool inFormMoved_ = false;
    // How many commands other windows have put into the input box.
    int handedInCommands_ = 0;
    // A command or the picker holds it while it runs: both can let events
    // run (a message box, a modal window), and an unload meanwhile must not
    // destroy the window under the handler.
    FormFrame frame_;
    // Direct input while the window is open: wanted, asked for, and what to
    // give back.
    InputMethodSwitch* inputMethod_ = nullptr;
    bool latinInput_ = false;
    bool directInputAsked_ = false;
    std::optional<InputMethodSwitch::Previous> inputMethodBefore_;
};

}  // namespace tovix
