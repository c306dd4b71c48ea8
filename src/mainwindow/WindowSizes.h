#pragma once

namespace tovix {

// The outer sizes of the two window types, in twips.
struct WindowSizes {
    int StandbyWidth = 0;
    int StandbyHeight = 0;
    int LauncherWidth = 0;
    int LauncherHeight = 0;
    friend bool operator==(const WindowSizes&, const WindowSizes&) = default;
};

// The control sizes the window sizes are computed from, in twips, as the
// controls actually stand.
struct LauncherControlSizes {
    int FrameWidth = 0;
    int FrameHeight = 0;
    int cmdLanchWidth = 0;
    int cmdLanchHeight = 0;
    int pictureAppIconWidth = 0;
    int VScroll1Width = 0;
    int cmdExplorerHeight = 0;
    int comboLanchPageHeight = 0;
    int pictureLanchLHeight = 0;
    // One pixel in twips, horizontally and vertically.
    double pixelWidth = 15.0;
    double pixelHeight = 15.0;
};

// Each result is rounded to a whole twip, halves to even.
int LauncherWidthOf(const LauncherControlSizes& c);
// LanchMode 0 gives the large style's height, anything else the compact one.
int LauncherHeightOf(const LauncherControlSizes& c, int LanchMode);
int StandbyHeightOf(const LauncherControlSizes& c);

}  // namespace tovix
