#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "forms/Twips.h"
#include "mainwindow/CornerZones.h"
#include "platform/Geometry.h"
#include "platform/PointerZones.h"

namespace tovix {

// One tick of a corner machine.
struct CornerStep {
    // The machine's state afterwards: 0 idle, 1 to 4 armed for a corner,
    // 5 to 8 brought from it (the armed value plus 4).
    std::int16_t state = 0;
    // Where the window is to be brought on this tick (twips): a corner of
    // the screen, the far edges at the screen's width and height, which the
    // window's own placement pulls back inside.
    std::optional<TwipsPoint> showAt;
    // The pointer stands in a corner that may bring this window.
    bool enabledCorner = false;
    // The monitor whose corner brings it (an index into the monitors the
    // zones were made from), with showAt.
    std::optional<std::size_t> monitor;
};

// The two corner machines. A corner zone takes the first two pixel
// columns or rows at the left and top (1 or less) and the last one at the
// right and bottom (the width or height less 1, or more); each machine tests
// the corners in its own order and takes the first that holds (the main
// window: top-left, bottom-left, top-right, bottom-right; the command
// window: top-left, top-right, bottom-left, bottom-right), which only
// matters on a screen too small to keep them apart.
//
// The pointer outside every corner makes the machine idle; a corner that may not bring the window
// (its flag or the watcher's switch is not 1) leaves the state as it is. In a corner that may: idle
// arms the machine, armed for this corner brings the window and remembers it, brought from this
// corner does nothing more, and any other state falls back to idle first. The window thus comes on
// the second tick in a corner, once per visit. The two machines number their corners differently
// (the main window: top-left 1, bottom-left 2, top-right 3, bottom-right 4; the command window:
// top-left 1, top-right 2, bottom-left 3, bottom-right 4).
//
// On one screen of W x H pixels (its size in twips for the targets):
CornerStep MainCornerStep(std::int16_t state, const CornerSettings& settings, PixelPoint pointer,
                          PixelSize screen, TwipsSize screenTwips);
CornerStep CommandCornerStep(std::int16_t state, const CornerSettings& settings, PixelPoint pointer,
                             PixelSize screen, TwipsSize screenTwips);
// On several monitors: the corners are the zones (CornerZones), and the
// window is brought to the corner of the zone's monitor, given in twips by
// monitorsTwips (the far edges at the monitor's right and bottom). For each
// corner of the machine's order the zones are tried in their own order.
CornerStep MainCornerStep(std::int16_t state, const CornerSettings& settings, PixelPoint pointer,
                          std::span<const CornerZone> zones,
                          std::span<const TwipsRect> monitorsTwips);
CornerStep CommandCornerStep(std::int16_t state, const CornerSettings& settings, PixelPoint pointer,
                             std::span<const CornerZone> zones,
                             std::span<const TwipsRect> monitorsTwips);

// Where the machines look, for a watch of the pointer: the corner zones
// (CornerZones) as the watch takes them, in their order, every edge
// included. Outside them every machine is idle or goes idle.
std::vector<PointerZone> PointerZonesOf(std::span<const CornerZone> zones);

// The corner part of one tick with the pointer at p: the main window's
// machine, then the command window's, as the tick runs them.
struct CornerMachines {
    std::int16_t mainState = 0;
    std::int16_t commandState = 0;
    CornerSettings main;
    CornerSettings command;
};
// Whether that part would do anything with the corners of these zones and
// monitors (as the tick gives them to the machines): change a state, bring
// a window, or load the command input window in its corner. False when
// neither watcher is switched on, since the tick then skips the part.
bool CornerTickNeeded(const CornerMachines& machines, PixelPoint pointer,
                      std::span<const CornerZone> zones, std::span<const TwipsRect> monitorsTwips);

}  // namespace tovix
