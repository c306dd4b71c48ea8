#pragma once

#include <QDBusConnection>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/Session.h"

namespace tovix {

// A desktop's own leave-dialog program and the arguments that make it ask.
struct LeaveCommand {
    QString program;  // the absolute path found
    QStringList arguments;
    bool operator==(const LeaveCommand&) const = default;
};

// The first leave command that exists, in this order: xfce4-session-logout,
// mate-session-save --shutdown-dialog, lxqt-leave. `findExecutable` turns a
// program name into its path, empty when there is none.
std::optional<LeaveCommand> chooseLeaveCommand(
    const std::function<QString(const QString& name)>& findExecutable);

// Asks the running desktop for its leave dialog, so that nothing shuts down
// without the desktop's own confirmation: first over D-Bus the GNOME session
// manager (Shutdown) and the KDE logout prompt (promptShutDown), then the
// leave commands of other desktops found on PATH.
class LinuxSession final : public Session {
  public:
    // How long a session manager may take to answer.
    static constexpr int kCallTimeoutMs = 5000;

    // Uses the session bus, connected at the first request.
    LinuxSession() = default;
    // Uses the given bus (tests hand a private one).
    explicit LinuxSession(const QDBusConnection& bus);

    bool requestLeaveDialog() override;

  private:
    bool askOverBus();

    std::optional<QDBusConnection> bus_;
};

}  // namespace tovix
