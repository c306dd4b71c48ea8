#pragma once

#include <QWidget>
#include <array>
#include <cstdint>

#include "forms/Twips.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace tovix {

class ScreenPicture;
struct SettingsRecords;

// Page 2, "表示設定" (ViewSettings): on the left the main window (corner
// recall with its screen picture, corners only, in front, launcher style),
// on the right the command input window (position, in front, corner recall
// with its own screen picture).
//
// Corner rule: a window's four corner boxes are enabled exactly while its
// recall box is ticked; their ticks stay as they are.
class ViewSettingsPage : public QWidget {
    Q_OBJECT
  public:
    explicit ViewSettingsPage(TwipsScale scale, QWidget* parent = nullptr);

    void load(const SettingsRecords& records);
    // The main window's corners, MouseView (the corner recall flag), DoNotMove
    // and LanchMode; then the command input window's corners,
    // CommandMouseView, CommandStartPos, CommandTopMost and MainTopMost.
    void apply(SettingsRecords& records) const;
    // Whether another launcher style than LanchMode is chosen now.
    bool lanchModeChanged(std::int16_t LanchMode) const;

    std::array<QCheckBox*, 2> checkMouseViewMode{};
    // 0-3 the main window's corners, 4-7 the command input window's.
    std::array<QCheckBox*, 8> checkViewWindow{};
    std::array<ScreenPicture*, 2> pictureScreen{};
    QCheckBox* checkDoNotMove = nullptr;
    QCheckBox* checkViewTopMost = nullptr;
    QGroupBox* frameLanchMode = nullptr;
    std::array<QRadioButton*, 2> optionLanchMode{};
    QGroupBox* frameCommand = nullptr;
    QLabel* labelCommandPos = nullptr;
    std::array<QRadioButton*, 6> OptionCommandPos{};
    QCheckBox* checkCommandViewTopMost = nullptr;

  private:
    void checkMouseViewMode_Click(int i);
    std::array<bool, 4> corners(int i) const;

    QButtonGroup* lanchModeGroup_ = nullptr;
    QButtonGroup* commandPosGroup_ = nullptr;
};

}  // namespace tovix
