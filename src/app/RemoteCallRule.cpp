/*
 * Decides from the fields of a RemoteCall alone whether a request may be carried out, asking
 * neither the bus nor the windows. The first check that fails names the refusal, so a foreign
 * caller learns nothing of the launcher's state. Caller, closing and waiting are checked for each
 * request, the text and the modal window for Run alone.
 */
#include "app/RemoteCallRule.h"

#include "platform/NativeName.h"

namespace tovix {

std::optional<RemoteRefusal> RefuseRemoteCall(const RemoteCall& call) {
    if (!call.callerUid || *call.callerUid != call.ownUid) {
        return RemoteRefusal{
            QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
            QStringLiteral("only the user the launcher runs as may send it requests")};
    }
    if (!call.launcherTakesRequests) {
        return RemoteRefusal{QString::fromLatin1(RemoteBus::kErrorClosing),
                             QStringLiteral("the launcher is closing")};
    }
    if (call.waitedMilliseconds > kRemoteLongestWaitMilliseconds) {
        return RemoteRefusal{QString::fromLatin1(RemoteBus::kErrorBusy),
                             QStringLiteral("the launcher was busy for too long; try again")};
    }
    if (call.request != RemoteRequest::Run) {
        return std::nullopt;
    }
    if (call.text.isEmpty()) {
        return RemoteRefusal{QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                             QStringLiteral("the command text is empty")};
    }
    // The size counts UTF-16 units, so a character outside the basic plane takes two of the 32767;
    // a text of exactly that size passes.
    if (call.text.size() > kRemoteTextMaxLength) {
        return RemoteRefusal{
            QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
            QStringLiteral("the command text is longer than the command input window takes (%1 "
                           "characters)")
                .arg(kRemoteTextMaxLength)};
    }
    if (!SurvivesAsNativeName(call.text)) {
        return RemoteRefusal{QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                             QStringLiteral("the command text holds half of a surrogate pair, "
                                            "which no name can carry")};
    }
    // Tested last, so that a text that could not run later either gets InvalidArgs, not advice to
    // try again.
    if (call.modalWindowUp) {
        return RemoteRefusal{
            QString::fromLatin1(RemoteBus::kErrorBusy),
            QStringLiteral("the launcher has a dialog open; close it and try again")};
    }
    return std::nullopt;
}

}  // namespace tovix
