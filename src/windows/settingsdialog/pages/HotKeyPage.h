#pragma once

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;

namespace tovix {

struct SettingsRecords;

// Page 3, "ホットキー" (HotKeySettings): for each of the three hot keys an
// on/off box and the key pressed with CTRL+ALT, chosen from the fixed key
// list; and whether a refused hot key is reported.
//
// Click rule: ticking a box whose list has no selection selects "A"; the
// list is enabled while the box is ticked and disabled, its selection kept,
// when it is unticked. The load runs the rule only for the boxes it ticks,
// so the list of a box loaded unticked stays enabled until it is clicked.
class HotKeyPage : public QWidget {
    Q_OBJECT
  public:
    explicit HotKeyPage(QWidget* parent = nullptr);

    void load(const SettingsRecords& records);
    // The warning flag, then for each hot key its on/off setting and its key.
    void apply(SettingsRecords& records) const;

    QGroupBox* frameHotKey = nullptr;
    std::array<QGroupBox*, 3> frameKey{};
    std::array<QCheckBox*, 3> checkUseHotKey{};
    std::array<QLabel*, 3> labelModifiers{};
    std::array<QComboBox*, 3> comboHotKeyCode{};
    QCheckBox* checkHotKeyWarning = nullptr;

  private:
    void checkUseHotKey_Click(int i);
};

}  // namespace tovix
