#include "windows/settingsdialog/pages/SystemWatchPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include "settings/SettingsRecords.h"
#include "windows/settingsdialog/SettingRules.h"
#include "windows/settingsdialog/pages/SettingControls.h"
#include "windows/settingsdialog/pages/SliderBands.h"
#include "windows/settingsdialog/pages/WrapCheckBox.h"

namespace tovix {

namespace {

constexpr int kBandHeight = 135;  // twips
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kGreen(0, 255, 0);

QSlider* NewSlider(const char* name, int maximum, int largeChange, int tickEvery,
                   const QString& toolTip, QWidget* parent) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QLatin1StringView(name));
    slider->setRange(0, maximum);
    slider->setSingleStep(1);
    slider->setPageStep(largeChange);
    slider->setTickInterval(tickEvery);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setToolTip(toolTip);
    return slider;
}

}  // namespace

SystemWatchPage::SystemWatchPage(TwipsScale scale, QWidget* parent) : QWidget(parent) {
    frameWarn = new QGroupBox(QStringLiteral("アプリケーション実行時"), this);
    checkWarnSystemMemory = new WrapCheckBox(
        QStringLiteral(
            "システムリソースメモリーの残りが少ないときに警告 ( NTでは使わないでください)"),
        frameWarn);
    checkWarnSystemMemory->setObjectName(QStringLiteral("checkWarnSystemMemory"));
    sliderSystemMemory = NewSlider("sliderSystemMemory", kSystemResourceSliderMax, 10, 10,
                                   QStringLiteral("通常は15～25パーセント程度に設定"), frameWarn);
    labelSysMemory = PlainLabel(QString(), frameWarn, "labelSysMemory");
    bandsSystemMemory = new SliderBands({{{480, 735, kRed, QString()},
                                          {1200, 855, kYellow, QString()},
                                          {2040, 2175, kGreen, QString()}}},
                                        scale.toPixelsY(kBandHeight), frameWarn);

    checkWarnFreeMemory =
        new WrapCheckBox(QStringLiteral("残り使用可能メモリーが少ないときに警告"), frameWarn);
    checkWarnFreeMemory->setObjectName(QStringLiteral("checkWarnFreeMemory"));
    sliderWarnFreeMemory =
        NewSlider("sliderWarnFreeMemory", kFreeMemorySliderMax, 5, 1,
                  QStringLiteral("通常は20～20Mb程度に設定してください"), frameWarn);
    labelFreeMemory = PlainLabel(QString(), frameWarn, "labelFreeMemory");
    bandsFreeMemory = new SliderBands(
        {{{480, 1215, kRed, QString()},
          {1680, 1215, kYellow, QStringLiteral("１５～３０メガバイトをめあすにしてください")},
          {2880, 1335, kGreen, QString()}}},
        scale.toPixelsY(kBandHeight), frameWarn);

    // The value labels are wide enough for their longest text.
    const int labelWidth =
        labelSysMemory->fontMetrics().horizontalAdvance(QStringLiteral("100 ％ ")) + 4;
    labelSysMemory->setFixedWidth(labelWidth);
    labelFreeMemory->setFixedWidth(labelWidth);

    auto* grid = new QGridLayout(frameWarn);
    grid->addWidget(checkWarnSystemMemory, 0, 0, 1, 2);
    grid->addWidget(sliderSystemMemory, 1, 0);
    grid->addWidget(labelSysMemory, 1, 1);
    grid->addWidget(bandsSystemMemory, 2, 0);
    grid->setRowMinimumHeight(3, 8);
    grid->addWidget(checkWarnFreeMemory, 4, 0, 1, 2);
    grid->addWidget(sliderWarnFreeMemory, 5, 0);
    grid->addWidget(labelFreeMemory, 5, 1);
    grid->addWidget(bandsFreeMemory, 6, 0);
    grid->setColumnStretch(0, 1);
    grid->setVerticalSpacing(2);

    checkWatchSystem = new QCheckBox(QStringLiteral("システムを常に監視する"), this);
    checkWatchSystem->setObjectName(QStringLiteral("checkWatchSystem"));

    auto* page = new QVBoxLayout(this);
    page->addWidget(frameWarn);
    page->addWidget(checkWatchSystem);
    page->addStretch(1);

    connect(checkWarnSystemMemory, &QCheckBox::toggled, sliderSystemMemory, &QSlider::setEnabled);
    connect(checkWarnFreeMemory, &QCheckBox::toggled, sliderWarnFreeMemory, &QSlider::setEnabled);
    connect(sliderSystemMemory, &QSlider::valueChanged, this,
            [this] { sliderSystemMemory_Change(); });
    connect(sliderWarnFreeMemory, &QSlider::valueChanged, this,
            [this] { sliderWarnFreeMemory_Change(); });
    sliderSystemMemory_Change();
    sliderWarnFreeMemory_Change();
}

void SystemWatchPage::load(const SettingsRecords& records) {
    const ResourceWarnSettings& warn = records.resourceWarn;
    checkWarnSystemMemory->setChecked(Ticked(warn.WarnSystemResource));
    sliderSystemMemory->setValue(SystemResourceSliderValue(warn.WarnValueSystemResource));
    sliderSystemMemory_Change();
    checkWarnFreeMemory->setChecked(Ticked(warn.WarnFreeMemory));
    sliderWarnFreeMemory->setValue(FreeMemorySliderValue(warn.WarnValueFreeMemory));
    sliderWarnFreeMemory_Change();
    checkWatchSystem->setChecked(Ticked(warn.WatchFreeMemory));
    // Each slider is enabled with its warning.
    sliderSystemMemory->setEnabled(checkWarnSystemMemory->isChecked());
    sliderWarnFreeMemory->setEnabled(checkWarnFreeMemory->isChecked());
}

void SystemWatchPage::apply(SettingsRecords& records) const {
    ResourceWarnSettings& warn = records.resourceWarn;
    warn.WarnSystemResource = Flag(checkWarnSystemMemory);
    warn.WarnValueSystemResource = SystemResourcePercent(sliderSystemMemory->value());
    warn.WarnFreeMemory = Flag(checkWarnFreeMemory);
    warn.WarnValueFreeMemory = FreeMemoryMegabytes(sliderWarnFreeMemory->value());
    warn.WatchFreeMemory = Flag(checkWatchSystem);
}

void SystemWatchPage::sliderSystemMemory_Change() {
    labelSysMemory->setText(SystemResourceLabel(sliderSystemMemory->value()));
}

void SystemWatchPage::sliderWarnFreeMemory_Change() {
    labelFreeMemory->setText(FreeMemoryLabel(sliderWarnFreeMemory->value()));
}

}  // namespace tovix
