/*
 * Converts stored settings to slider positions, labels and flags and back, and looks for hot keys
 * that clash with the input method. The functions keep no state; what they return depends on their
 * arguments and, for hot keys, on the fixed key list. Slider conversions round to whole steps, so
 * a stored value between two steps does not survive a round trip: 17 percent shows at 3 and comes
 * back as 15.
 */
#include "windows/settingsdialog/SettingRules.h"

#include <algorithm>
#include <cmath>

#include "settings/NumberText.h"
#include "settings/SettingsRecords.h"
#include "windows/settingsdialog/HotKeyList.h"

namespace tovix {

int SystemResourceSliderValue(std::int16_t percent) {
    // Dividing by 5.0 keeps the fraction for the rounding: 18 gives 3.6 and so 4, where integer
    // division would give 3.
    return std::clamp(RoundHalfEven(percent / 5.0), 0, kSystemResourceSliderMax);
}

std::int16_t SystemResourcePercent(int sliderValue) {
    return static_cast<std::int16_t>(sliderValue * 5);
}

QString SystemResourceLabel(int sliderValue) {
    return QString::number(SystemResourcePercent(sliderValue)) + QStringLiteral(" ％");
}

int FreeMemorySliderValue(float megabytes) {
    // std::clamp would let a NaN through, so it is caught first; an infinity also gives 0, not the
    // maximum.
    if (!std::isfinite(megabytes)) {
        return 0;
    }
    // Clamping comes before rounding, so a huge stored number is already within 0 to 40 when it
    // becomes an int.
    const double doubled = std::clamp(static_cast<double>(megabytes) * 2.0, 0.0,
                                      static_cast<double>(kFreeMemorySliderMax));
    return RoundHalfEven(doubled);
}

float FreeMemoryMegabytes(int sliderValue) {
    return static_cast<float>(sliderValue) / 2.0f;
}

QString FreeMemoryLabel(int sliderValue) {
    return QString::number(static_cast<double>(FreeMemoryMegabytes(sliderValue))) +
           QStringLiteral(" Ｍｂ");
}

std::optional<std::int16_t> SearchRankFromDepthText(const QString& text) {
    const std::optional<double> number = ParseNumber(text);
    if (!number) {
        return std::nullopt;
    }
    const double rounded = std::nearbyint(*number);
    // The range is tested after rounding: 10.5 rounds to 10 and is kept, 10.6 rounds to 11 and
    // gives 1, and so does 0.5, which rounds to 0. The test also keeps the cast within 16 bits.
    if (rounded > 0 && rounded < 11) {
        return static_cast<std::int16_t>(rounded);
    }
    return 1;
}

std::int16_t CornerRecallFlag(bool recallTicked, const std::array<bool, 4>& corners) {
    const bool anyCorner = std::any_of(corners.begin(), corners.end(), [](bool c) { return c; });
    return recallTicked && anyCorner ? 1 : 0;
}

HideFlags RecallRule(std::int16_t MouseView, std::int16_t USE_HOTKEY_VIEWMODE,
                     bool hideAfterRunTicked, bool startHideTicked) {
    // Only the exact value 1 counts as switched on.
    if (MouseView == 1 || USE_HOTKEY_VIEWMODE == 1) {
        return {static_cast<std::int16_t>(hideAfterRunTicked ? 1 : 0),
                static_cast<std::int16_t>(startHideTicked ? 1 : 0)};
    }
    return {0, 0};
}

std::optional<HotKeyInputMethodConflict> FindHotKeyInputMethodConflict(
    const HotKeySettings& keys, const InputMethodKeys& inputMethod) {
    struct Row {
        std::int16_t on;
        std::int16_t code;
        const char16_t* name;
    };
    // A row's index is returned as hotKey, so this order must stay in step with the numbering in
    // the header.
    const Row rows[] = {
        {keys.USE_HOTKEY_VIEWMODE, keys.HOTKEY_VIEWMODE, u"表示・非表示切り替え"},
        {keys.USE_HOTKEY_VIEWSTYLE, keys.HOTKEY_VIEWSTYLE, u"表示モード切り替え"},
        {keys.USE_HOTKEY_COMMANDVIEW, keys.HOTKEY_COMMANDVIEW, u"コマンド入力Window切り替え"},
    };
    for (int i = 0; i < 3; ++i) {
        const Row& row = rows[i];
        if (row.on != 1) {
            continue;
        }
        const std::optional<InputMethodKeys::Conflict> conflict = inputMethod.ConflictOf(row.code);
        if (!conflict) {
            continue;
        }
        QString key;
        // Finds the list text for the code by running GetHotKeyCode over the entries: 49 gives
        // "1", 97 gives "1 (num)". A code that no entry has leaves the key name empty in the
        // message.
        for (const QString& entry : HotKeyListEntries()) {
            if (GetHotKeyCode(entry) == row.code) {
                key = entry;
                break;
            }
        }
        // The key as its owner writes it, then where it is configured.
        const QString switchKey =
            conflict->where.isEmpty()
                ? conflict->key + u' '
                : conflict->key + QStringLiteral("（") + conflict->where + QStringLiteral("）");
        return HotKeyInputMethodConflict{
            i, QString::fromUtf16(row.name) + QStringLiteral("のホットキー CTRL+ALT+") + key +
                   QStringLiteral(" は、入力メソッドの切り替えキー ") + switchKey +
                   QStringLiteral("と同じです。\r\n別のキーを選んでください。")};
    }
    return std::nullopt;
}

}  // namespace tovix
