#include "windows/settingsdialog/pages/HotKeyPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "settings/SettingsRecords.h"
#include "windows/settingsdialog/HotKeyList.h"
#include "windows/settingsdialog/pages/SettingControls.h"
#include "windows/settingsdialog/pages/WrapCheckBox.h"

namespace tovix {

namespace {

struct HotKeyFields {
    std::int16_t HotKeySettings::*use;
    std::int16_t HotKeySettings::*key;
};
constexpr std::array<HotKeyFields, 3> kFields{{
    {&HotKeySettings::USE_HOTKEY_VIEWMODE, &HotKeySettings::HOTKEY_VIEWMODE},
    {&HotKeySettings::USE_HOTKEY_VIEWSTYLE, &HotKeySettings::HOTKEY_VIEWSTYLE},
    {&HotKeySettings::USE_HOTKEY_COMMANDVIEW, &HotKeySettings::HOTKEY_COMMANDVIEW},
}};

}  // namespace

HotKeyPage::HotKeyPage(QWidget* parent) : QWidget(parent) {
    frameHotKey = new QGroupBox(QStringLiteral("ホットキーの設定"), this);
    const QString captions[3] = {QStringLiteral("メインWindowの表示・非表示"),
                                 QStringLiteral("Windowのモード切り替え"),
                                 QStringLiteral("コマンド入力Windowの表示・非表示")};
    for (std::size_t i = 0; i < 3; ++i) {
        const int index = static_cast<int>(i);
        frameKey[i] = new QGroupBox(captions[i], frameHotKey);
        frameKey[i]->setObjectName(ArrayName("frameKey", index));
        checkUseHotKey[i] = new QCheckBox(QStringLiteral("ホットキーを使用する"), frameKey[i]);
        checkUseHotKey[i]->setObjectName(ArrayName("checkUseHotKey", index));
        labelModifiers[i] = PlainLabel(QStringLiteral("CTRL + ALT + "), frameKey[i]);
        comboHotKeyCode[i] = new QComboBox(frameKey[i]);
        comboHotKeyCode[i]->setObjectName(ArrayName("comboHotKeyCode", index));
        labelModifiers[i]->setBuddy(comboHotKeyCode[i]);

        auto* keyRow = new QHBoxLayout;
        keyRow->addWidget(labelModifiers[i]);
        keyRow->addWidget(comboHotKeyCode[i], 1);
        auto* inner = new QVBoxLayout(frameKey[i]);
        inner->addWidget(checkUseHotKey[i]);
        inner->addLayout(keyRow);

        connect(checkUseHotKey[i], &QCheckBox::toggled, this,
                [this, index] { checkUseHotKey_Click(index); });
    }
    checkHotKeyWarning = new WrapCheckBox(
        QStringLiteral("ホットキーの登録に失敗したとき警告メッセージを出す"), frameHotKey);
    checkHotKeyWarning->setObjectName(QStringLiteral("checkHotKeyWarning"));

    // Inner frames 0 and 1 on the left, 2 and the warning box on the right.
    auto* columns = new QGridLayout(frameHotKey);
    columns->addWidget(frameKey[0], 0, 0);
    columns->addWidget(frameKey[1], 1, 0);
    columns->addWidget(frameKey[2], 0, 1);
    columns->addWidget(checkHotKeyWarning, 1, 1, Qt::AlignTop);
    columns->setColumnStretch(0, 1);
    columns->setColumnStretch(1, 1);

    auto* page = new QVBoxLayout(this);
    page->addWidget(frameHotKey);
    page->addStretch(1);
}

void HotKeyPage::load(const SettingsRecords& records) {
    const HotKeySettings& hotKey = records.hotKey;
    // The lists, without a selection yet.
    for (QComboBox* list : comboHotKeyCode) {
        list->clear();
        list->addItems(HotKeyListEntries());
        list->setCurrentIndex(-1);
    }
    // The boxes; one that this ticks runs the click rule.
    for (std::size_t i = 0; i < 3; ++i) {
        checkUseHotKey[i]->setChecked(Ticked(hotKey.*kFields[i].use));
    }
    // The stored keys.
    for (std::size_t i = 0; i < 3; ++i) {
        QComboBox* list = comboHotKeyCode[i];
        list->setCurrentIndex(
            HotKeyLoadSelection(static_cast<int>(i), hotKey.*kFields[i].key, list->currentIndex()));
    }
    checkHotKeyWarning->setChecked(Ticked(hotKey.HOTKEY_ERRORWARNING));
}

void HotKeyPage::apply(SettingsRecords& records) const {
    HotKeySettings& hotKey = records.hotKey;
    hotKey.HOTKEY_ERRORWARNING = Flag(checkHotKeyWarning);
    for (std::size_t i = 0; i < 3; ++i) {
        const QComboBox* list = comboHotKeyCode[i];
        hotKey.*kFields[i].use = Flag(checkUseHotKey[i]);
        hotKey.*kFields[i].key =
            GetHotKeyCode(list->currentIndex() >= 0 ? list->currentText() : QString());
    }
}

void HotKeyPage::checkUseHotKey_Click(int i) {
    QComboBox* list = comboHotKeyCode[static_cast<std::size_t>(i)];
    if (checkUseHotKey[static_cast<std::size_t>(i)]->isChecked()) {
        if (list->currentIndex() < 0) {
            list->setCurrentIndex(0);
        }
        list->setEnabled(true);
    } else {
        list->setEnabled(false);
    }
}

}  // namespace tovix
