#pragma once

#include <climits>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "platform/Geometry.h"

namespace tovix {

// A rectangle the pointer may stand in, in screen pixels, every edge
// included. A side that reaches past every screen (a corner zone takes
// everything left of x = 1, however far a second monitor lies) uses
// kBeyond.
struct PointerZone {
    static constexpr int kBeyond = INT_MAX;

    int left = -kBeyond;
    int top = -kBeyond;
    int right = kBeyond;
    int bottom = kBeyond;

    bool holds(PixelPoint p) const {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
    friend bool operator==(const PointerZone&, const PointerZone&) = default;
};

// The first zone that holds the point; nothing when none does.
inline std::optional<std::size_t> ZoneOf(const std::vector<PointerZone>& zones, PixelPoint p) {
    for (std::size_t i = 0; i < zones.size(); ++i) {
        if (zones[i].holds(p)) {
            return i;
        }
    }
    return std::nullopt;
}

// Tells which of a few zones of the screen the pointer stands in, learned
// from the pointer's own motion as the window system reports it: nothing is
// asked for and nothing runs while the pointer rests. Used from the
// user-interface thread only.
class PointerZones {
  public:
    // The zone the pointer has come into (an index into the zones watched),
    // nothing when it has left them all or can no longer be followed.
    using ZoneChanged = std::function<void(std::optional<std::size_t> zone)>;

    virtual ~PointerZones() = default;

    // Watches these zones from now on, in place of any before, and calls
    // changed from the event loop whenever the zone the pointer stands in
    // changes. An empty list stops watching (and costs nothing). False when
    // the pointer cannot be followed here (no window system, or one that
    // does not report the pointer's motion): the caller then asks for the
    // pointer itself (Cursor) as often as it needs it.
    virtual bool watch(std::vector<PointerZone> zones, ZoneChanged changed) = 0;

    // Where the pointer was last seen while watching (screen pixels).
    // Nothing before it was first seen, when not watching, and from the
    // moment the window system stops reporting it (the changed call that
    // says so comes with nothing too): the caller asks for the pointer then.
    virtual std::optional<PixelPoint> lastSeen() const = 0;
};

}  // namespace tovix
