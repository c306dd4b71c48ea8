#include "windows/settingsdialog/pages/RunSettingsPage.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/SettingsRecords.h"
#include "windows/settingsdialog/pages/SettingControls.h"
#include "windows/settingsdialog/pages/SettingPicker.h"
#include "windows/settingsdialog/pages/WrapCheckBox.h"

namespace tovix {

RunSettingsPage::RunSettingsPage(SettingPicker& picker, QWidget* parent)
    : QWidget(parent), picker_(picker) {
    const auto box = [this](const char* name, const QString& caption) {
        auto* check = new WrapCheckBox(caption, this);
        check->setObjectName(QLatin1StringView(name));
        return check;
    };
    checkUseMessage =
        box("checkUseMessage", QStringLiteral("実行に失敗したとき、メッセージでおしらせ"));
    checkUseSound = box("checkUseSound", QStringLiteral("実行に失敗したとき、音でおしらせ"));
    checkUseEditor =
        box("checkUseEditor", QStringLiteral("関連付けされていないファイルはエディターを起動"));
    Label1 = PlainLabel(QStringLiteral("エディター"), this, "Label1");
    textEditorName = new QLineEdit(this);
    textEditorName->setObjectName(QStringLiteral("textEditorName"));
    Label1->setBuddy(textEditorName);
    cmdEditorSearch = new QPushButton(QStringLiteral("参照"), this);
    cmdEditorSearch->setObjectName(QStringLiteral("cmdEditorSearch"));
    checkAddExe = box("checkAddExe", QStringLiteral("ファイル入力時に拡張子が入力されなかった場合"
                                                    "自動で exe を付加"));
    checkDelayAfterRun = box("checkDelayAfterRun", QStringLiteral("実行後は待機モード"));
    checkHideAfterRun = box("checkHideAfterRun", QStringLiteral("実行後、メインWindowを隠す"));
    checkHideCommandAfterRun = box("checkHideCommandAfterRun",
                                   QStringLiteral("コマンド実行後コマンド入力 Windowを閉じる"));

    auto* editorRow = new QHBoxLayout;
    editorRow->addSpacing(20);
    editorRow->addWidget(Label1);
    editorRow->addWidget(textEditorName, 1);
    editorRow->addWidget(cmdEditorSearch);

    auto* page = new QVBoxLayout(this);
    page->addWidget(checkUseMessage);
    page->addWidget(checkUseSound);
    page->addWidget(checkUseEditor);
    page->addLayout(editorRow);
    page->addWidget(checkAddExe);
    page->addWidget(checkDelayAfterRun);
    page->addWidget(checkHideAfterRun);
    page->addWidget(checkHideCommandAfterRun);
    page->addStretch(1);

    connect(checkUseEditor, &QCheckBox::toggled, this, [this] { checkUseEditor_Click(); });
    connect(cmdEditorSearch, &QPushButton::clicked, this, &RunSettingsPage::cmdEditorSearch_Click);
}

void RunSettingsPage::load(const SettingsRecords& records) {
    const RunSettings& run = records.run;
    checkUseMessage->setChecked(SettingIsOne(run.UseMessage));
    checkUseSound->setChecked(SettingIsOne(run.UseSound));
    checkUseEditor->setChecked(Ticked(run.UseEditor));
    textEditorName->setText(run.EditorName);
    checkAddExe->setChecked(Ticked(run.AddExe));
    checkDelayAfterRun->setChecked(Ticked(run.DelayAfterRun));
    checkHideAfterRun->setChecked(Ticked(run.HideAfterRun));
    checkHideCommandAfterRun->setChecked(Ticked(run.HideCommandAfterRun));
    checkUseEditor_Click();
}

void RunSettingsPage::apply(SettingsRecords& records) const {
    RunSettings& run = records.run;
    run.DelayAfterRun = Flag(checkDelayAfterRun);
    run.UseSound = QString::number(Flag(checkUseSound));
    run.UseMessage = QString::number(Flag(checkUseMessage));
    run.UseEditor = Flag(checkUseEditor);
    run.EditorName = textEditorName->text();
    run.AddExe = Flag(checkAddExe);
    run.HideCommandAfterRun = Flag(checkHideCommandAfterRun);
}

bool RunSettingsPage::hideAfterRunTicked() const {
    return checkHideAfterRun->isChecked();
}

void RunSettingsPage::checkUseEditor_Click() {
    const bool on = checkUseEditor->isChecked();
    textEditorName->setEnabled(on);
    cmdEditorSearch->setEnabled(on);
}

void RunSettingsPage::cmdEditorSearch_Click() {
    const QString picked = picker_.PickFile(PickRequest{QString(), kSettingProgramPattern});
    if (!picked.isEmpty()) {
        textEditorName->setText(picked);
    }
}

}  // namespace tovix
