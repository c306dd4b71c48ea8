#include "windows/settingsdialog/pages/StartSettingsPage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "settings/SettingsRecords.h"
#include "windows/settingsdialog/pages/OptionGroup.h"

namespace tovix {

StartSettingsPage::StartSettingsPage(QWidget* parent) : QWidget(parent) {
    frameStartPos = new QGroupBox(QStringLiteral("起動位置"), this);
    startPosGroup_ =
        MakeOptionGroup("optionStartPos",
                        {QStringLiteral("左上"), QStringLiteral("右上"), QStringLiteral("左下"),
                         QStringLiteral("右下"), QStringLiteral("前回終了位置")},
                        optionStartPos, frameStartPos);
    auto* positions = new QVBoxLayout(frameStartPos);
    for (QRadioButton* option : optionStartPos) {
        positions->addWidget(option);
    }

    frameStartMode = new QGroupBox(QStringLiteral("起動モード"), this);
    startModeGroup_ = MakeOptionGroup(
        "optionStartMode", {QStringLiteral("待機モード"), QStringLiteral("ランチャーモード")},
        optionStartMode, frameStartMode);
    auto* modes = new QVBoxLayout(frameStartMode);
    for (QRadioButton* option : optionStartMode) {
        modes->addWidget(option);
    }
    modes->addStretch(1);

    checkStartHide = new QCheckBox(QStringLiteral("起動時にWindowを隠す"), this);
    checkStartHide->setObjectName(QStringLiteral("checkStartHide"));
    checkStartViewCommand = new QCheckBox(QStringLiteral("コマンド入力Windowを表示"), this);
    checkStartViewCommand->setObjectName(QStringLiteral("checkStartViewCommand"));

    auto* frames = new QHBoxLayout;
    frames->addWidget(frameStartPos, 1);
    frames->addWidget(frameStartMode, 1);
    auto* page = new QVBoxLayout(this);
    page->addLayout(frames);
    page->addWidget(checkStartHide);
    page->addWidget(checkStartViewCommand);
    page->addStretch(1);
}

void StartSettingsPage::load(const SettingsRecords& records) {
    SelectOption(startPosGroup_, records.start.StartPos);
    SelectOption(startModeGroup_, records.start.StartMode);
    checkStartHide->setChecked(Ticked(records.start.StartHide));
    checkStartViewCommand->setChecked(Ticked(records.start.ShowCommandInput));
}

void StartSettingsPage::apply(SettingsRecords& records) const {
    ApplyOption(startPosGroup_, records.start.StartPos);
    ApplyOption(startModeGroup_, records.start.StartMode);
    records.start.ShowCommandInput = Flag(checkStartViewCommand);
}

bool StartSettingsPage::startHideTicked() const {
    return checkStartHide->isChecked();
}

}  // namespace tovix
