/*
 * Adds up control and frame sizes to get the outer window sizes in twips, rounding once at the end
 * because a pixel need not be a whole number of twips.
 */
#include "mainwindow/WindowSizes.h"

#include "forms/Twips.h"

namespace tovix {

int LauncherWidthOf(const LauncherControlSizes& c) {
    return RoundHalfEven(c.FrameWidth + c.cmdLanchWidth + c.pictureAppIconWidth + c.VScroll1Width -
                         c.pixelWidth);
}

int LauncherHeightOf(const LauncherControlSizes& c, int LanchMode) {
    if (LanchMode == 0) {
        // Each of the ten buttons counts one pixel less than its height: 360 twips with a 15-twip
        // pixel make 3450.
        return RoundHalfEven(c.FrameHeight + c.cmdExplorerHeight +
                             (c.cmdLanchHeight - c.pixelHeight) * 10 + c.comboLanchPageHeight -
                             c.pixelHeight);
    }
    return RoundHalfEven(c.FrameHeight + c.pictureLanchLHeight + c.cmdExplorerHeight);
}

int StandbyHeightOf(const LauncherControlSizes& c) {
    return RoundHalfEven(c.FrameHeight + c.cmdExplorerHeight);
}

}  // namespace tovix
