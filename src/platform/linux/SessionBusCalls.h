#pragma once

#include <gio/gio.h>

#include <QString>
#include <memory>

#include "platform/linux/GioHandles.h"

namespace tovix {

// Blocking calls on the user's session bus through GIO, for the command
// line's short conversations with a desktop's services (no event loop
// runs there). Each failure is kept in words in problem().
class SessionBusCalls {
  public:
    // Connects to the session bus that SessionBusAddress finds; connected()
    // is false when there is none (no bus is ever started for a call).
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
