#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tovix {

class SettingPicker;
struct SettingsRecords;

// Page 0, "実行設定": how programs are started and failed runs reported
// (RunSettings). HideAfterRun is the dialog's recall rule's business: the
// page only shows its box.
class RunSettingsPage : public QWidget {
    Q_OBJECT
  public:
    RunSettingsPage(SettingPicker& picker, QWidget* parent = nullptr);

    void load(const SettingsRecords& records);
    // DelayAfterRun, UseSound, UseMessage, UseEditor, EditorName, AddExe,
    // HideCommandAfterRun, in this order.
    void apply(SettingsRecords& records) const;
    bool hideAfterRunTicked() const;

    void cmdEditorSearch_Click();

    QCheckBox* checkUseMessage = nullptr;
    QCheckBox* checkUseSound = nullptr;
    QCheckBox* checkUseEditor = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* textEditorName = nullptr;
    QPushButton* cmdEditorSearch = nullptr;
    QCheckBox* checkAddExe = nullptr;
    QCheckBox* checkDelayAfterRun = nullptr;
    QCheckBox* checkHideAfterRun = nullptr;
    QCheckBox* checkHideCommandAfterRun = nullptr;

  private:
    void checkUseEditor_Click();

    SettingPicker& picker_;
};

}  // namespace tovix
