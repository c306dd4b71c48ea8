#pragma once

#include <optional>
#include <span>
#include <vector>

#include "forms/Twips.h"
#include "platform/Geometry.h"
#include "platform/Monitors.h"

namespace tovix {

// The screen a form is placed on: one monitor. Its origin and size are in
// twips in the desktop's coordinates; its panel (in the shape
// ClassifyTaskBar reads) in the monitor's own, counted from its top-left
// corner, as the screen rules take it. With one monitor it is the whole
// screen at 0, 0 and the taskbar the main window looks up, so the rules
// run exactly as they always have.
struct ScreenArea {
    TwipsPoint origin;
    TwipsSize size;
    std::optional<TwipsRect> taskBar;
    friend bool operator==(const ScreenArea&, const ScreenArea&) = default;
};

// Between the desktop's coordinates and the area's own.
TwipsPoint ToArea(const ScreenArea& area, TwipsPoint desktop);
TwipsPoint FromArea(const ScreenArea& area, TwipsPoint local);
TwipsRect ToArea(const ScreenArea& area, const TwipsRect& desktop);
// The area's own rectangle in the desktop's coordinates.
TwipsRect AreaRect(const ScreenArea& area);

// A monitor as a screen area: its rectangle and its panel converted to
// twips (a monitor whose panel keeps nothing free has the empty rectangle,
// which no rule avoids).
ScreenArea MonitorArea(const Monitor& monitor, const TwipsScale& scale);

// Which monitor (an index into monitors) holds a rectangle: the one it
// overlaps most; where it overlaps none, the nearest (the shortest gap
// between the two); the first of equals. Nothing for no monitors.
std::optional<std::size_t> MonitorOfRect(std::span<const WinRect> monitors, WinRect rect);
// The monitor a point is on, else the nearest.
std::optional<std::size_t> MonitorOfPoint(std::span<const WinRect> monitors, PixelPoint point);
// The rectangles of a list of monitors.
std::vector<WinRect> MonitorRects(std::span<const Monitor> monitors);
// The primary monitor, else the first; nothing for no monitors.
std::optional<std::size_t> PrimaryMonitor(std::span<const Monitor> monitors);

// Where a form standing at rect goes on the area it stands on (its
// monitor, else the nearest): nothing while it meets the area at all, else
// the position (desktop coordinates) that pulls it wholly onto the area, as
// PullOntoScreen does on one screen.
std::optional<TwipsPoint> PulledOntoArea(const ScreenArea& area, const TwipsRect& rect);

// Where a form standing at rect goes after monitors went away or shrank
// (gone: the rectangles that are no longer a monitor's): nothing when it
// overlaps none of them or already stands wholly on area; else the
// position that pulls it wholly onto area, the remaining monitor it stands
// on (the nearest where it stands on none).
std::optional<TwipsPoint> PulledOffGoneMonitors(const ScreenArea& area, const TwipsRect& rect,
                                                std::span<const TwipsRect> gone);

// The move rules of FormMovedPosition on one area: the position (desktop
// coordinates) snapped to the area's nearest corner (DoNotMove), off its
// panel when a taskbar is known, then onto the area.
TwipsPoint FormMovedPositionOn(const ScreenArea& area, TwipsPoint position, TwipsSize size,
                               bool haveTaskBar, bool DoNotMove);

}  // namespace tovix
