#pragma once

#include <gio/gio.h>

#include <QString>
#include <memory>

#include "platform/linux/GioHandles.h"

namespace tovix {

struct GVariantUnref {
    void operator()(GVariant* value) const {
        if (value != nullptr) {
            g_variant_unref(value);
        }
    }
};
using GVariantPtr = std::unique_ptr<GVariant, GVariantUnref>;

// Whether the environment names a session bus: DBUS_SESSION_BUS_ADDRESS,
// or the user's bus in the runtime folder ($XDG_RUNTIME_DIR/bus). Where
// none is named, nothing may ask D-Bus for one: with dbus-x11 installed its
// autolaunch would start a bus of its own for this process alone (forking
// dbus-launch and leaving a daemon behind), which no other program finds.
bool SessionBusNamed();
// Why there is no session bus, for a message, when SessionBusNamed is false.
inline constexpr char kNoSessionBusNamed[] =
    "none is named (DBUS_SESSION_BUS_ADDRESS is not set and there is no $XDG_RUNTIME_DIR/bus)";

// Blocking calls on the user's session bus through GIO, for the command
// line's short conversations with a desktop's services (no event loop
// runs there). Each failure is kept in words in problem().
class SessionBusCalls {
  public:
    // Connects to the session bus; connected() is false when there is none
    // (none named: no connection is tried).
    SessionBusCalls();
    bool connected() const { return bus_ != nullptr; }

    // Whether a process owns the name now, or the bus can start one for it.
    bool serviceAvailable(const char* name);
    // Whether a process owns the name now.
    bool serviceOwned(const char* name);

    // Calls a method (parameters: a floating tuple, or nullptr) and gives
    // its reply tuple; nullptr on failure. startService: let the bus start
    // the service for the call.
    GVariantPtr call(const char* service, const char* path, const char* interface,
                     const char* method, GVariant* parameters, const GVariantType* replyType,
                     bool startService = true, int timeoutMilliseconds = 10000);

    GDBusConnection* bus() const { return bus_.get(); }
    const QString& problem() const { return problem_; }

  private:
    GObjectPtr<GDBusConnection> bus_;
    QString problem_;
};

}  // namespace tovix
