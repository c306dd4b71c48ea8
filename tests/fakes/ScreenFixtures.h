#pragma once
// The test screen and panel the placement tests share: 1024 x 768 pixels at
// 96 dots per inch (15 twips per pixel), with a panel 30 pixels thick.

#include "mainwindow/Twips.h"
#include "platform/Geometry.h"

namespace tovix::screen {

inline constexpr int kTwipsPerPixel = 15;
inline constexpr PixelSize kPixels{1024, 768};
inline constexpr int kPanelPixels = 30;

// The same in twips.
inline constexpr int SW = kPixels.width * kTwipsPerPixel;
inline constexpr int SH = kPixels.height * kTwipsPerPixel;
inline constexpr TwipsSize kTwips{SW, SH};
inline constexpr int kPanel = kPanelPixels * kTwipsPerPixel;

}  // namespace tovix::screen
