/*
 * Turns a mouse release on the page label into a new scroll-bar value, leaving it to the caller to
 * apply it.
 */
#include "mainwindow/PageTurning.h"

namespace tovix {

std::optional<int> PageAfterLabelRelease(MouseButtonCode button, int x, int y, int labelWidth,
                                         int labelHeight, int LanchPage, int scrollValue) {
    const bool inside = x >= 0 && x <= labelWidth && y >= 0 && y <= labelHeight;
    if (!inside) {
        return std::nullopt;
    }
    // The limits are tested on LanchPage but the answer counts from scrollValue, so both have to
    // stand for the same page.
    if (button == MouseButtonCode::Left && LanchPage < kLastLanchPage) {
        return scrollValue + 1;
    }
    if (button == MouseButtonCode::Right && LanchPage > kFirstLanchPage) {
        return scrollValue - 1;
    }
    return std::nullopt;
}

}  // namespace tovix
