#include "windows/settingsdialog/SettingRules.h"

#include <algorithm>
#include <cmath>

#include "settings/NumberText.h"

namespace tovix {

int SystemResourceSliderValue(std::int16_t percent) {
    return std::clamp(RoundHalfEven(percent / 5.0), 0, kSystemResourceSliderMax);
}

std::int16_t SystemResourcePercent(int sliderValue) {
    return static_cast<std::int16_t>(sliderValue * 5);
}

QString SystemResourceLabel(int sliderValue) {
    return QString::number(SystemResourcePercent(sliderValue)) + QStringLiteral(" ％");
}

int FreeMemorySliderValue(float megabytes) {
    if (!std::isfinite(megabytes)) {
        return 0;
    }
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
    if (MouseView == 1 || USE_HOTKEY_VIEWMODE == 1) {
        return {static_cast<std::int16_t>(hideAfterRunTicked ? 1 : 0),
                static_cast<std::int16_t>(startHideTicked ? 1 : 0)};
    }
    return {0, 0};
}

}  // namespace tovix
