#pragma once

#include "forms/Twips.h"

namespace tovix {

// The main window's controls as designed (element 0 of each array). The
// window builds its controls from these boxes; the window sizes are then
// computed from the controls as they stand.
namespace MainLayout {
inline constexpr TwipsBox LabelDrag0{0, 0, 255, 195};
inline constexpr TwipsBox LabelDrag1{0, 180, 255, 195};
inline constexpr int ToolButtonHeight = 360;
inline constexpr TwipsBox pictureLanch{0, 360, 2775, 3975};
inline constexpr TwipsBox comboLanchPage{0, 0, 2775, 360};
inline constexpr TwipsBox pictureAppIcon0{0, 360, 375, 375};
inline constexpr TwipsBox cmdLanch0{360, 360, 2175, 375};
inline constexpr TwipsBox VScroll1{2520, 360, 255, 3615};
inline constexpr TwipsBox pictureLanchL{0, 360, 2775, 1275};
inline constexpr TwipsBox pictureAppIconL0{0, 0, 495, 495};
inline constexpr TwipsBox labelPage{2400, 0, 375, 255};
inline constexpr TwipsBox VScroll2{2400, 240, 375, 735};
inline constexpr TwipsBox labelAppName{0, 960, 2775, 255};
// Distance between neighbouring elements of the launcher arrays.
inline constexpr int LargeRowStep = 360;
inline constexpr int CompactColumnStep = 480;
inline constexpr int CompactRowStep = 480;
// The launcher icons are drawn this many pixels square.
inline constexpr int LargeIconPixels = 24;
inline constexpr int CompactIconPixels = 30;
}  // namespace MainLayout

}  // namespace tovix
