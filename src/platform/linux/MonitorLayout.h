#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/Monitors.h"

namespace tovix {

// Pure: the monitors' identities, work areas and panels from what the X
// server reports, without the server.

// The maker's three-letter code, the model (the product code, four hex
// digits) and the serial (the serial descriptor's text, else the serial
// number when it is not 0) of an EDID block. Fields it does not give stay
// empty; a block shorter than 128 bytes or without the EDID header gives
// nothing at all.
struct EdidIdentity {
    QString maker;
    QString model;
    QString serial;
    friend bool operator==(const EdidIdentity&, const EdidIdentity&) = default;
};
EdidIdentity ParseEdid(const QByteArray& edid);

// The strips one window keeps free along the screen's edges
// (_NET_WM_STRUT_PARTIAL): each width from the screen's edge, and the range
// along that edge it covers (first and last pixel, inclusive).
struct PanelStrut {
    int left = 0, right = 0, top = 0, bottom = 0;
    int leftStartY = 0, leftEndY = 0, rightStartY = 0, rightEndY = 0;
    int topStartX = 0, topEndX = 0, bottomStartX = 0, bottomEndX = 0;
};

// The 12 values of _NET_WM_STRUT_PARTIAL, or the 4 of _NET_WM_STRUT (which
// cover each edge whole); nothing for any other count or when no width is
// above 0.
std::optional<PanelStrut> StrutFromValues(std::span<const std::uint32_t> values, PixelSize screen);

// A monitor less every strip of the struts that reaches onto it, each strip
// taken from the monitor's edge on the strip's side. A strip that would
// leave nothing of the monitor is not taken.
WinRect MonitorWorkArea(WinRect monitor, PixelSize screen, std::span<const PanelStrut> struts);

// Where no struts are known: the desktop's one work area (_NET_WORKAREA)
// cut to the monitor; the whole monitor when the two do not meet.
WinRect MonitorWorkAreaFromDesktop(WinRect monitor, WinRect desktopWorkArea);

// The monitor's panel in the shape the placement rules classify, in the
// monitor's own pixels (see Monitor::taskBar).
WinRect MonitorTaskBar(WinRect monitor, WinRect workArea);

}  // namespace tovix
