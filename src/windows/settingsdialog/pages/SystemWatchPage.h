#pragma once

#include <QWidget>

#include "forms/Twips.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QSlider;

namespace tovix {

class SliderBands;
struct SettingsRecords;

// Page 5, "システムの監視" (ResourceWarnSettings): the low-resource and
// low-memory warnings with their thresholds on sliders (five percent and
// half a megabyte a step), and the continuous display. Each slider is
// enabled while its warning is ticked; its label shows the value it stands
// for.
class SystemWatchPage : public QWidget {
    Q_OBJECT
  public:
    explicit SystemWatchPage(TwipsScale scale, QWidget* parent = nullptr);

    void load(const SettingsRecords& records);
    // WarnSystemResource, WarnValueSystemResource, WarnFreeMemory,
    // WarnValueFreeMemory, WatchFreeMemory.
    void apply(SettingsRecords& records) const;

    QGroupBox* frameWarn = nullptr;
    QCheckBox* checkWarnSystemMemory = nullptr;
    QSlider* sliderSystemMemory = nullptr;
    QLabel* labelSysMemory = nullptr;
    SliderBands* bandsSystemMemory = nullptr;
    QCheckBox* checkWarnFreeMemory = nullptr;
    QSlider* sliderWarnFreeMemory = nullptr;
    QLabel* labelFreeMemory = nullptr;
    SliderBands* bandsFreeMemory = nullptr;
    QCheckBox* checkWatchSystem = nullptr;

  private:
    void sliderSystemMemory_Change();
    void sliderWarnFreeMemory_Change();
};

}  // namespace tovix
