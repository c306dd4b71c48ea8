/*
 * Brings the registered hot keys in line with the settings. One table ties each identifier to its
 * use flag, key code and failure bit, and the releasing, registering and reporting passes all walk
 * it. Refusals are gathered as a sum of bits, from which reporting takes away what it has handled.
 */
#include "mainwindow/HotKeyRegistration.h"

#include "platform/HotKeys.h"
#include "settings/SettingsRecords.h"

namespace tovix {

// The bits must stay distinct powers of two in ascending order, because the reporting pass walks
// the rows backwards and subtracts.
const HotKeyRow kHotKeyRows[3] = {
    {HotKeyId::ViewMode, &HotKeySettings::USE_HOTKEY_VIEWMODE, &HotKeySettings::HOTKEY_VIEWMODE, 1},
    {HotKeyId::ViewStyle, &HotKeySettings::USE_HOTKEY_VIEWSTYLE, &HotKeySettings::HOTKEY_VIEWSTYLE,
     2},
    {HotKeyId::CommandView, &HotKeySettings::USE_HOTKEY_COMMANDVIEW,
     &HotKeySettings::HOTKEY_COMMANDVIEW, 4},
};

namespace {
constexpr unsigned kModifiers = HotKeys::kModControl | HotKeys::kModAlt;
}  // namespace

QString HotKeyFailureMessage(int id) {
    QString text;
    switch (id) {
        case HotKeyId::ViewMode:
            text = QStringLiteral("表示・非表示切り替えのホットキーが設定できません。");
            break;
        case HotKeyId::ViewStyle:
            text = QStringLiteral("表示モード切り替えのホットキーが設定できません。");
            break;
        case HotKeyId::CommandView:
            text = QStringLiteral("コマンド入力Window切り替えのホットキーが設定できません。");
            break;
        default:
            return QString();
    }
    return text + QStringLiteral("\r\nホットキーの登録に失敗しました。");
}

std::int16_t RenewalHotKeySetting(HotKeys& hotKeys, HotKeySettings& settings,
                                  const std::function<void(const QString&)>& showMessage) {
    for (const HotKeyRow& row : kHotKeyRows) {
        // All keys are released before any is registered, so two actions can swap their keys
        // without one being refused for the other's old registration.
        hotKeys.unregisterHotKey(row.id);
    }
    std::int16_t failures = 0;
    for (const HotKeyRow& row : kHotKeyRows) {
        if (settings.*row.use != 1) {
            continue;
        }
        if (!hotKeys.registerHotKey(row.id, kModifiers, settings.*row.key)) {
            // The flag stays off in the caller's record, so the next call skips this key unless it
            // is switched on again.
            settings.*row.use = 0;
            failures = static_cast<std::int16_t>(failures + row.failureBit);
        }
    }
    const bool warn = settings.HOTKEY_ERRORWARNING == 1;
    // The largest bit first: command input, display mode, show/hide.
    for (auto row = std::rbegin(kHotKeyRows); row != std::rend(kHotKeyRows); ++row) {
        // Comparing works as a bit test because larger bits are already gone: 5 reports command
        // input and leaves 1, skips display mode, then reports show/hide and leaves 0. Without the
        // warning, 5 is returned whole.
        if (warn && failures >= row->failureBit) {
            if (showMessage) {
                showMessage(HotKeyFailureMessage(row->id));
            }
            failures = static_cast<std::int16_t>(failures - row->failureBit);
        }
    }
    return failures;
}

}  // namespace tovix
