#pragma once

#include <QString>

#include "app/RemoteProtocol.h"

namespace tovix {

// How a request sent to the running launcher went.
struct RemoteOutcome {
    // The launcher took the request (it carries it out from its own event
    // loop afterwards; what the request then does, message boxes included,
    // happens there).
    bool taken = false;
    // Why not, for standard error, without the program's name: the bus
    // cannot be reached, no launcher runs, the launcher refused (its own
    // message), no answer came within the bound.
    QString problem;
};

// Sends one request to the launcher's name on the user's session bus, the
// one SessionBusAddress finds (DBUS_SESSION_BUS_ADDRESS, else the user bus
// in the runtime folder), which is where the launcher takes them. Without
// one it fails with "cannot reach the session bus": it never starts a bus
// (no autolaunch, no dbus-launch) nor a launcher (no bus activation). It
// needs no display and no Qt application object: it goes through GIO's
// D-Bus client, whose worker thread a program may simply leave when it
// exits.
RemoteOutcome SendRemoteRequest(RemoteRequest request, const QString& text,
                                int timeoutMilliseconds = kRemoteAnswerMilliseconds);

}  // namespace tovix
