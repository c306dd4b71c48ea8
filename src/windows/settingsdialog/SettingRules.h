#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "forms/Twips.h"
#include "platform/InputMethodKeys.h"

namespace tovix {

// The rules of the settings dialog that turn stored values into what its
// controls show and back. The dialog calls them; it does not re-derive them.

// The resource slider: 0 to 20, five percent a step. A stored percent is
// shown at percent / 5, rounded half to even (17 -> 3, 12.5 -> 2) and held
// inside the slider's range (a hand-edited 200 shows 20, -5 shows 0).
inline constexpr int kSystemResourceSliderMax = 20;
int SystemResourceSliderValue(std::int16_t percent);
std::int16_t SystemResourcePercent(int sliderValue);
// "15 ％".
QString SystemResourceLabel(int sliderValue);

// The free-memory slider: 0 to 40, half a megabyte a step. Stored megabytes
// are shown at megabytes * 2, rounded half to even (7.3 -> 15, 7.25 -> 14)
// and held inside the range; the slider stores value / 2 (15 -> 7.5).
inline constexpr int kFreeMemorySliderMax = 40;
int FreeMemorySliderValue(float megabytes);
float FreeMemoryMegabytes(int sliderValue);
// "7.5 Ｍｂ", "10 Ｍｂ".
QString FreeMemoryLabel(int sliderValue);

// The search depth the OK step stores from the depth box's text: a number
// from 1 to 10 is kept (rounded half to even), any other number gives 1,
// and a text that is no number (the empty box) gives nothing: the depth
// stays as it was.
std::optional<std::int16_t> SearchRankFromDepthText(const QString& text);

// The corner recall flag stored for one window: the box's state when at
// least one of its four corners is ticked, else 0.
std::int16_t CornerRecallFlag(bool recallTicked, const std::array<bool, 4>& corners);

// Whether the main window may be set to hide itself: only while something
// can bring it back (the corner recall or the show/hide hot key, both as
// they stand after the OK step has applied them). HideAfterRun and
// StartHide take their boxes' states then, and are 0 otherwise.
struct HideFlags {
    std::int16_t HideAfterRun = 0;
    std::int16_t StartHide = 0;
    friend bool operator==(const HideFlags&, const HideFlags&) = default;
};
HideFlags RecallRule(std::int16_t MouseView, std::int16_t USE_HOTKEY_VIEWMODE,
                     bool hideAfterRunTicked, bool startHideTicked);

// A hot key switched on whose key the desktop's input method switches
// itself with: the first of the three (0 show/hide, 1 type switch, 2
// command input) and the message that names the conflict; nothing when
// none is. A hot key switched off is not looked at.
struct HotKeyInputMethodConflict {
    int hotKey = 0;
    QString message;
};
struct HotKeySettings;
std::optional<HotKeyInputMethodConflict> FindHotKeyInputMethodConflict(
    const HotKeySettings& keys, const InputMethodKeys& inputMethod);

}  // namespace tovix
