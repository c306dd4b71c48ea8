#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/Geometry.h"

namespace tovix {

// The screen corners in the order of the corner settings (MouseViewPos_0
// to MouseViewPos_3, CommandMouseViewPos_0 to CommandMouseViewPos_3).
enum class ScreenCorner { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

// What may bring one window to a corner: the watcher's own switch
// (MouseView or CommandMouseView) and one flag per corner in the settings'
// order. Only the value 1 switches something on.
struct CornerSettings {
    std::int16_t watch = 0;
    std::array<std::int16_t, 4> corners{};
};

// One corner of one monitor: the pixels where the pointer stands in it
// (screen pixels, exclusive right and bottom edges) and the monitor, an
// index into the monitors the zones were made from.
struct CornerZone {
    ScreenCorner corner = ScreenCorner::TopLeft;
    WinRect pixels;
    std::size_t monitor = 0;
    friend bool operator==(const CornerZone&, const CornerZone&) = default;
};

// Pure: where the pointer brings a window, for every corner whatever the
// settings say (the machines read them).
//
// A monitor's corner counts where it is a corner of the whole desktop's
// outline: the three pixels beyond it (on both sides and diagonally) lie on
// no monitor, so the pointer is stopped there as in the corner of a single
// screen and is easily parked in it. The monitor holding the main window
// (mainMonitor) has all four corners, also those where another monitor
// adjoins: that is where the user looks for the window.
//
// A zone takes the monitor's first two pixel columns or rows at the left
// and top and its last one at the right and bottom. Where the corner is a
// corner of the outline, the zone goes on beyond the monitor on those two
// sides, so a pointer reported past the edge counts too, as it does on a
// single screen. Zones are listed monitor by monitor, each monitor's in the
// order top-left, top-right, bottom-left, bottom-right.
std::vector<CornerZone> CornerZones(std::span<const WinRect> monitors,
                                    std::optional<std::size_t> mainMonitor);

// The zones of the corners the settings switch on (an empty list when the
// watcher's switch is off): where the pointer matters to one machine.
std::vector<CornerZone> EnabledCornerZones(std::span<const CornerZone> zones,
                                           const CornerSettings& settings);

}  // namespace tovix
