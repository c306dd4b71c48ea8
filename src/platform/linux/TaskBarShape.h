#pragma once

#include <optional>

#include "platform/Geometry.h"

namespace tovix {

enum class ScreenEdge { Bottom, Top, Left, Right };

// A strip along one screen edge kept free of ordinary windows.
struct ReservedEdge {
    ScreenEdge edge = ScreenEdge::Bottom;
    int thickness = 0;
    friend bool operator==(const ReservedEdge&, const ReservedEdge&) = default;
};

// The four widths of _NET_WM_STRUT (or the first four of _NET_WM_STRUT_PARTIAL).
struct StrutWidths {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// The taskbar rectangle the placement rules classify: the reserved strip,
// grown by two pixels beyond the screen on the three sides that touch it.
WinRect taskBarShape(ReservedEdge reserved, PixelSize screen);

// The widest edge a strut reserves; nothing when it reserves none. Equal
// widths prefer bottom, top, left, right in that order.
std::optional<ReservedEdge> widestStrutEdge(StrutWidths strut);

// The widest edge the work area leaves free on the screen.
std::optional<ReservedEdge> widestReservedEdge(WinRect workArea, PixelSize screen);

}  // namespace tovix
