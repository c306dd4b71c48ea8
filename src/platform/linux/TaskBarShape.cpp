/*
 * Works out which screen edge is reserved and what rectangle a taskbar there would have. Strut
 * widths and work areas both end in widestStrutEdge(), and its result can be fed to
 * taskBarShape(). It is plain arithmetic without any X calls.
 */
#include "platform/linux/TaskBarShape.h"

#include <array>

namespace tovix {

WinRect taskBarShape(ReservedEdge reserved, PixelSize screen) {
    const int w = screen.width;
    const int h = screen.height;
    const int t = reserved.thickness;
    switch (reserved.edge) {
        case ScreenEdge::Top:
            return {-2, -2, w + 2, t};
        case ScreenEdge::Left:
            return {-2, -2, t, h + 2};
        case ScreenEdge::Bottom:
            // Only the inner side stays exact: 40 pixels on a 1920x1080 screen give {-2, 1040,
            // 1922, 1082}.
            return {-2, h - t, w + 2, h + 2};
        case ScreenEdge::Right:
            return {w - t, -2, w + 2, h + 2};
    }
    return {};
}

std::optional<ReservedEdge> widestStrutEdge(StrutWidths strut) {
    const std::array<ReservedEdge, 4> edges = {{{ScreenEdge::Bottom, strut.bottom},
                                                {ScreenEdge::Top, strut.top},
                                                {ScreenEdge::Left, strut.left},
                                                {ScreenEdge::Right, strut.right}}};
    std::optional<ReservedEdge> widest;
    for (const ReservedEdge& edge : edges) {
        // The strict comparison keeps the earlier entry on a tie, so the array order is the
        // preference order. Zero and negative widths never count.
        if (edge.thickness > 0 && (!widest || edge.thickness > widest->thickness)) {
            widest = edge;
        }
    }
    return widest;
}

std::optional<ReservedEdge> widestReservedEdge(WinRect workArea, PixelSize screen) {
    StrutWidths free;
    free.left = workArea.left;
    free.top = workArea.top;
    free.right = screen.width - workArea.right;
    free.bottom = screen.height - workArea.bottom;
    return widestStrutEdge(free);
}

}  // namespace tovix
