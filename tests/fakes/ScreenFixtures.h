#pragma once
// The test screen and panel the tests share: 1024 x 768 pixels at 96 dots
// per inch (15 twips per pixel), with a panel 30 pixels thick (the test
// desktop's Xvfb screen and tint2 panel).

#include "forms/Twips.h"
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

// The taskbar rectangles the platform reports for a panel on each edge: the
// panel's side of the screen, two pixels (30 twips) past the other edges.
inline constexpr TwipsRect kTopBar{-30, -30, SW + 30, kPanel};
inline constexpr TwipsRect kLeftBar{-30, -30, kPanel, SH + 30};
inline constexpr TwipsRect kBottomBar{-30, SH - kPanel, SW + 30, SH + 30};
inline constexpr TwipsRect kRightBar{SW - kPanel, -30, SW + 30, SH + 30};

}  // namespace tovix::screen
