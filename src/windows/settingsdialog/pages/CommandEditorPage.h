#pragma once

#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "settings/UserCommandTable.h"
#include "windows/settingsdialog/CommandEditorRules.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace tovix {

class SettingPicker;
class SettingsStore;

// Page 4, "アプリ登録": the whole table of registered commands, edited in a
// working copy. A list of the 200 slots picks one; two editor rows show two
// neighbouring slots (row 0 slot 2v - 1, row 1 slot 2v), paged by VScroll1
// from 1 to 100. Typing goes into the working copy at once; only the
// dialog's OK step writes it back.
//
// The list follows the title box the user works in, and a focus move made
// by the list itself does not echo back into it (the one-shot focus flag).
class CommandEditorPage : public QWidget {
    Q_OBJECT
  public:
    CommandEditorPage(SettingPicker& picker, QWidget* parent = nullptr);

    // Reads the working copy from the store slot by slot (a slot's word and
    // target only when it has a title) and fills the list; the rows show
    // page 1 as soon as slots 1 and 2 are in. Then selects slot 1.
    void load(SettingsStore& store);
    bool isLoaded() const { return loaded_; }

    // The first faulty slot of the working copy; nothing when all are fine.
    std::optional<CommandCheckFault> check() const;
    // Writes the working copy back in one batch (see CommandWriteBackOf).
    // False when the store could not keep every write; the writes it could
    // keep stay. Nothing is written before the copy has loaded.
    bool apply(SettingsStore& store) const;

    // Selects list entry k (slot k + 1) as a click on it does: the editor
    // pages to the slot and the slot's title box takes the focus.
    void selectEntry(int k);

    // The working copy (index slot - 1).
    const std::vector<UserCommand>& workingCopy() const { return copy_; }

    void comboAppNameList_Click(int k);
    void VScroll1_Change();
    void cmdRunAppFolder_Click(int i);

    QComboBox* comboAppNameList = nullptr;
    std::array<QFrame*, 2> pictureRow{};
    std::array<QLabel*, 2> labelAppNumber{};
    std::array<QLabel*, 2> labelAppName{};
    std::array<QLineEdit*, 2> textAppName{};
    std::array<QLabel*, 2> labelCommand{};
    std::array<QLineEdit*, 2> textCommand{};
    std::array<QLabel*, 2> labelRunApp{};
    std::array<QLineEdit*, 2> textRunApp{};
    std::array<QPushButton*, 2> cmdRunAppFolder{};
    QScrollBar* VScroll1 = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CreateRow(int i);
    int RowSlot(int i) const;
    UserCommand& RowCommand(int i);
    void textAppName_GotFocus(int i);
    void textAppName_LostFocus(int i);

    SettingPicker& picker_;
    std::vector<UserCommand> copy_;
    // Which slots had a title when the copy was read.
    std::vector<bool> titledAtLoad_;
    bool loaded_ = false;
    // Set while the rows are being filled from the copy.
    bool filling_ = false;
    // The next focus arrival at a title box comes from the list itself.
    bool focusFromList_ = false;
};

}  // namespace tovix
