#pragma once

#include <QString>
#include <optional>

#include "app/RemoteProtocol.h"

namespace tovix {

// What the launcher knows of one request when it arrives on the bus.
struct RemoteCall {
    RemoteRequest request = RemoteRequest::ShowHide;
    // The command text of a Run request.
    QString text;
    // The caller's user, as the bus tells it; nothing when the bus could
    // not say.
    std::optional<unsigned> callerUid;
    // The user the launcher runs as.
    unsigned ownUid = 0;
    // The main window is loaded and its closing has not begun.
    bool launcherTakesRequests = false;
    // A modal window of the launcher is up (a message box, a dialog, the
    // search window).
    bool modalWindowUp = false;
    // How long the request has waited since it arrived (0 on arrival).
    int waitedMilliseconds = 0;
};

// Why a request is refused: the error's name on the bus and its message,
// which the sending invocation prints.
struct RemoteRefusal {
    QString errorName;
    QString message;
    friend bool operator==(const RemoteRefusal&, const RemoteRefusal&) = default;
};

// The longest command text taken: the command input window's text box
// takes no more (Qt's line edit limit), so no typed text is longer.
inline constexpr int kRemoteTextMaxLength = 32767;

// Whether a request is refused, and why; nothing when it is taken.
// - Only the launcher's own user may send requests: a caller of another
//   user, or one the bus cannot name, is refused before anything else is
//   looked at (AccessDenied).
// - Nothing is taken once the main window's closing has begun (Closing).
// - A request that has waited longer than kRemoteLongestWaitMilliseconds to
//   be carried out (behind an earlier text) is refused (Busy): its sender
//   may have given up waiting, and nothing runs unanswered.
// - A command text must be one the command input window could hold: not
//   empty, at most kRemoteTextMaxLength characters, and text that every
//   name in it survives as (platform/NativeName.h: no half of a surrogate
//   pair, which would reach a program as U+FFFD's bytes) (InvalidArgs). It is
//   refused while a modal window of the launcher is up (Busy), as the
//   command input window takes no typing then, and a run started meanwhile
//   would run inside the modal window's wait. The hot keys' requests are
//   taken then, as the hot keys are.
std::optional<RemoteRefusal> RefuseRemoteCall(const RemoteCall& call);

}  // namespace tovix
