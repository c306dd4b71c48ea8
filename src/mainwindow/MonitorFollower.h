#pragma once

#include <optional>
#include <span>
#include <vector>

#include "forms/Twips.h"
#include "platform/Monitors.h"

namespace tovix {

// A monitor as the main window follows it: who it is and where, in twips.
struct MonitorPlace {
    MonitorIdentity identity;
    TwipsRect rect;
    friend bool operator==(const MonitorPlace&, const MonitorPlace&) = default;
};

// Where the main window stood on a monitor that went away, and where it
// was moved to then, so that it can go back when the monitor returns.
struct DisplacedWindow {
    MonitorIdentity monitor;
    TwipsPoint before;
    TwipsPoint after;
    friend bool operator==(const DisplacedWindow&, const DisplacedWindow&) = default;
};

// What to do with the main window after the monitors changed.
struct MonitorFollow {
    enum class Step {
        // Nothing: its monitor is still there (the window's own placement
        // follows a change of its size or panel).
        Stay,
        // Its monitor went away: moved to moveTo, on a remaining monitor;
        // remember where it stood (from) so it can return.
        MoveOff,
        // The monitor it was moved off has come back and the window still
        // stands where it was moved to: back to moveTo, where it stood.
        Return,
    };
    Step step = Step::Stay;
    TwipsPoint moveTo;
    // With MoveOff: the monitor it leaves and where it stood on it.
    std::optional<DisplacedWindow> from;
    // The memory to keep afterwards (MoveOff fills in `after` once the
    // window stands where it was moved): cleared when the window returned
    // or the user moved it meanwhile.
    std::optional<DisplacedWindow> memory;
};

// Pure. before and after: the monitors before and after the change;
// window: the main window's outer rectangle now; placed: where the program
// last placed it (nothing: where it stands now), which tells the monitor it
// stood on and where, also when the window manager has pushed it aside
// since; memory: what an earlier move off a monitor left.
//
// A window whose monitor (the one holding most of it before the change) is
// no longer there goes to the remaining monitor nearest that monitor, at
// the same distance from the corner of the monitor it was nearest to (a
// window in a monitor's bottom-right corner lands in the other's
// bottom-right corner); the window's own placement then pulls it onto the
// monitor and off its panel. It returns only while it was last placed
// exactly where it was moved (placed, else window): a window the user moved
// meanwhile stays where the user put it, and the memory is dropped. Monitors are matched by
// identity, never by their place in the list. No monitors after the change: nothing moves.
MonitorFollow FollowMonitors(std::span<const MonitorPlace> before,
                             std::span<const MonitorPlace> after, const TwipsRect& window,
                             const std::optional<TwipsRect>& placed,
                             const std::optional<DisplacedWindow>& memory);

}  // namespace tovix
