#pragma once

#include <QDialog>

#include "forms/FormFrame.h"
#include "forms/Twips.h"
#include "windows/help/HelpWindowState.h"

class QCheckBox;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tovix {

class CommandInputPort;
class CommandRunner;
class FormWindows;
class MainWindowPort;
class SettingsStore;

// The command help window: the built-in words with their descriptions, or
// the registered commands with their titles and run targets. The user picks
// one and has it put into the command input window, or runs it at once.
// It keeps its position, the list shown, the sorting and the run-at-once
// choice in the store.
//
// Lifecycle: constructing it creates the window and its controls;
// Form_Load reads the settings, places it on the screen and fills the list
// (it is not shown); Unload writes the settings, closes it and emits
// unloaded(), after which the owner destroys it and nothing may use it
// again. OK unloads the window before it hands the command on, so a command
// that opens the help window again (the word "@HELP") gets a new one and
// this one is destroyed only after its handler has returned.
class frmHelp : public QDialog {
    Q_OBJECT
  public:
    // The client area and the list view as designed, in twips.
    static constexpr int kClientWidth = 7455;
    static constexpr int kClientHeight = 4890;
    static constexpr TwipsBox kListBox{120, 480, 7215, 3375};
    // The width of a column the list gives no width of its own.
    static constexpr int kDefaultColumnWidth = 1440;

    frmHelp(SettingsStore& store, MainWindowPort& main, CommandInputPort& commandInput,
            CommandRunner& runner, FormWindows& formWindows);
    ~frmHelp() override;

    void Form_Load();
    void Unload();
    bool isUnloaded() const { return frame_.isUnloaded(); }

    // The control handlers, public for the program and the tests.
    void OptionDefinedCommand_Click();
    void optionUserDefined_Click();
    void listviewCommandHelp_ColumnClick(int column);
    void cmdOK_Click();
    void cmdCancel_Click();

    // The command the chosen row stands for; empty while none is chosen.
    QString selectedCommand() const { return selectedCommand_; }
    HelpSort sort() const { return sort_; }

    // Its outer rectangle, stored position and unload.
    const FormFrame& frame() const { return frame_; }

    QRadioButton* OptionDefinedCommand = nullptr;
    QRadioButton* optionUserDefined = nullptr;
    QTreeWidget* listviewCommandHelp = nullptr;
    QCheckBox* CheckRunSoon = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

  Q_SIGNALS:
    // The window has unloaded; its owner destroys it.
    void unloaded();

  public Q_SLOTS:
    // The close box: the same as cmdCancel.
    void reject() override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void CreateControls();
    void FillList(bool predefined);
    void ApplySort();
    void listviewCommandHelp_SelectionChanged();

    SettingsStore& store_;
    MainWindowPort& main_;
    CommandInputPort& commandInput_;
    CommandRunner& runner_;
    QString selectedCommand_;
    HelpSort sort_;
    FormFrame frame_;
};

}  // namespace tovix
