#pragma once

#include <QWidget>
#include <array>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace tovix {

struct SettingsRecords;

// Page 1, "起動設定": where and how the main window starts (StartSettings).
// StartHide is the dialog's recall rule's business: the page only shows its
// box. An option group whose stored index names no option shows none
// selected, and then keeps the stored value.
class StartSettingsPage : public QWidget {
    Q_OBJECT
  public:
    explicit StartSettingsPage(QWidget* parent = nullptr);

    void load(const SettingsRecords& records);
    // StartPos, StartMode, ShowCommandInput.
    void apply(SettingsRecords& records) const;
    bool startHideTicked() const;

    QGroupBox* frameStartPos = nullptr;
    std::array<QRadioButton*, 5> optionStartPos{};
    QGroupBox* frameStartMode = nullptr;
    std::array<QRadioButton*, 2> optionStartMode{};
    QCheckBox* checkStartHide = nullptr;
    QCheckBox* checkStartViewCommand = nullptr;

  private:
    QButtonGroup* startPosGroup_ = nullptr;
    QButtonGroup* startModeGroup_ = nullptr;
};

}  // namespace tovix
