/*
 * Asks the desktop to show its leave dialog, trying the D-Bus services first and the desktops' own
 * programs second. The first service that replies, or the first program found on PATH and started,
 * ends the search. The two constant tables fix the order of the candidates, and the connection
 * made for the first request is kept for later ones.
 */
#include "platform/linux/LinuxSession.h"

#include <QDBusMessage>
#include <array>

#include "platform/linux/DetachedStart.h"
#include "platform/linux/LinuxFileManager.h"
#include "platform/linux/LinuxSystemFolders.h"
#include "platform/linux/SessionBusAddress.h"

namespace tovix {

namespace {

struct LeaveDialogService {
    const char* service;
    const char* path;
    const char* interface;
    const char* method;
};

// Tried from top to bottom. The methods are called without arguments, so a service that needs some
// cannot be added as a row alone.
constexpr std::array<LeaveDialogService, 2> kLeaveDialogServices = {{
    {"org.gnome.SessionManager", "/org/gnome/SessionManager", "org.gnome.SessionManager",
     "Shutdown"},
    {"org.kde.LogoutPrompt", "/LogoutPrompt", "org.kde.LogoutPrompt", "promptShutDown"},
}};

struct LeaveProgram {
    const char* name;
    const char* argument;  // null: none
};

constexpr std::array<LeaveProgram, 3> kLeavePrograms = {{
    {"xfce4-session-logout", nullptr},
    {"mate-session-save", "--shutdown-dialog"},
    {"lxqt-leave", nullptr},
}};

}  // namespace

// If only lxqt-leave is installed, the first two lookups come back empty and the result is its
// path with no arguments; for mate-session-save the list holds "--shutdown-dialog". The search
// stops at the first hit.
std::optional<LeaveCommand> chooseLeaveCommand(
    const std::function<QString(const QString& name)>& findExecutable) {
    for (const LeaveProgram& candidate : kLeavePrograms) {
        const QString path = findExecutable(QString::fromLatin1(candidate.name));
        if (path.isEmpty()) {
            continue;
        }
        LeaveCommand command{path, {}};
        if (candidate.argument != nullptr) {
            command.arguments.append(QString::fromLatin1(candidate.argument));
        }
        return command;
    }
    return std::nullopt;
}

LinuxSession::LinuxSession(const QDBusConnection& bus) : bus_(bus) {}

bool LinuxSession::requestLeaveDialog() {
    if (askOverBus()) {
        return true;
    }
    const auto command =
        chooseLeaveCommand([](const QString& name) { return FindProgramOnPath(name); });
    // True means that the program was started, not that the user has chosen to leave. Should the
    // start fail, no further program is tried.
    return command && StartDetached(command->program, command->arguments);
}

bool LinuxSession::askOverBus() {
    if (!bus_) {
        bus_ = SessionBusConnection();
    }
    for (const LeaveDialogService& candidate : kLeaveDialogServices) {
        // Skips a service that is not available, so no call is spent on a desktop that is not
        // there.
        if (!busServiceAvailable(*bus_, QString::fromLatin1(candidate.service))) {
            continue;
        }
        const QDBusMessage call = QDBusMessage::createMethodCall(
            QString::fromLatin1(candidate.service), QString::fromLatin1(candidate.path),
            QString::fromLatin1(candidate.interface), QString::fromLatin1(candidate.method));
        const QDBusMessage answer = bus_->call(call, QDBus::Block, kCallTimeoutMs);
        // An error or a timeout moves on to the next service. With both available but silent, the
        // two calls take up to 2 x 5000 ms before the programs get their turn.
        if (answer.type() == QDBusMessage::ReplyMessage) {
            return true;
        }
    }
    return false;
}

}  // namespace tovix
