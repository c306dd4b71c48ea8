#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/Geometry.h"

namespace tovix {

// What tells one monitor from another across its coming and going: the
// name of its output (or of the monitor where it has none), and where the
// display's EDID gives them, its maker's three-letter code, its model
// (product) number and its serial. Never its place in the list: the list's
// order changes when a monitor goes.
struct MonitorIdentity {
    QString output;
    QString maker;
    QString model;
    QString serial;
    friend bool operator==(const MonitorIdentity&, const MonitorIdentity&) = default;
};

// One monitor of the desktop, in screen pixels.
struct Monitor {
    MonitorIdentity identity;
    WinRect rect;
    // The monitor less the strips its panels keep free of windows.
    WinRect workArea;
    // The monitor's panel in the shape the placement rules classify, in the
    // monitor's own pixels (its top-left corner is 0, 0): the widest strip
    // its work area leaves free, grown by two pixels beyond the monitor on
    // the three sides that touch it; (0, 0, 0, 0) when nothing is kept free.
    WinRect taskBar;
    bool primary = false;
    friend bool operator==(const Monitor&, const Monitor&) = default;
};

// The monitors of the desktop, and word when they or their panels change.
class Monitors {
  public:
    virtual ~Monitors() = default;

    // The monitors as they stand, in the window system's order. Empty
    // without an X server; one monitor covering the screen where the
    // server knows no monitors (no RandR 1.5).
    virtual std::vector<Monitor> monitors() const = 0;

    // Called on the user-interface thread, from the event loop, once the
    // monitors (added, removed, moved, resized) or the panels' strips (a
    // panel that appears, moves or goes) have changed. One listener; an
    // empty function removes it.
    virtual void setChangeListener(std::function<void()> listener) = 0;

    // Asks the window system now whether the monitors changed where word
    // of it may come late (a monitor a client set or deleted is heard of
    // only by reading the list): true when they did, and monitors() then
    // answers the new list; the listener is told as well, from the event
    // loop. False without a server or where nothing changed.
    virtual bool recheck() = 0;
};

}  // namespace tovix
