#pragma once

#include <QByteArray>

struct xcb_connection_t;

namespace tovix {

// What decides whether asking for the session bus would make libdbus start
// dbus-launch ("autolaunch"), a fork and an exec.
struct SessionBusClues {
    // DBUS_SESSION_BUS_ADDRESS is set (libdbus then connects there).
    bool sessionAddressSet = false;
    // AT_SPI_BUS_ADDRESS is set (Qt then connects to it, not to the
    // session bus).
    bool accessibilityAddressSet = false;
    // The user's bus socket, $XDG_RUNTIME_DIR/bus (libdbus then connects
    // there).
    bool userBusSocket = false;
    // dbus-launch already runs a bus for this display and user (its X
    // selection is owned): autolaunch would find that bus.
    bool autolaunchedBus = false;
    friend bool operator==(const SessionBusClues&, const SessionBusClues&) = default;
};

// True when the session bus could only come from a new autolaunch: nothing
// names a bus and none was autolaunched for the display. Such a bus is
// started for this process alone, so no screen reader can be listening on
// it: Qt's accessibility bridge would start dbus-launch (or fail to, where
// it is not installed) at every start and then stay off.
bool OnlyANewAutolaunchGivesASessionBus(const SessionBusClues& clues);

// The name of the X selection dbus-launch owns while it runs a bus for a
// user and machine ("_DBUS_SESSION_BUS_SELECTION_<user>_<machine id>").
QByteArray AutolaunchSelectionName(const QByteArray& userName, const QByteArray& machineId);
// That name for this process's user and the machine id libdbus reads
// (/var/lib/dbus/machine-id, else /etc/machine-id); empty when either is
// unknown, where autolaunch cannot find a bus either.
QByteArray AutolaunchSelectionOfThisUser();

// The clues of this process: its environment, the user's runtime folder
// and, on the X connection (none: no autolaunched bus), whether the
// selection of this user is owned.
SessionBusClues ReadSessionBusClues(xcb_connection_t* connection);

// Keeps Qt's accessibility bridge from starting dbus-launch when only a
// new autolaunch would give a session bus: the bridge, made here, is told
// that the accessibility bus is at an address nothing answers, so it never
// asks for the session bus, and stays off as it would have. The variable
// that says so is removed again before this returns, so nothing the
// launcher starts sees it, and the session bus itself is left alone: the
// launcher's own D-Bus calls look for it when they are first made. Does
// nothing off X11 or when a bus is named or already autolaunched. Call
// once, after the application object exists and before any window shows.
void AvoidAccessibilityAutolaunch();

}  // namespace tovix
