#pragma once

namespace tovix {

// The requests a second invocation of the program passes to the launcher
// that runs, over the user's session bus.
enum class RemoteRequest {
    ShowHide,      // as the show/hide hot key
    SwitchType,    // as the window-type hot key
    CommandInput,  // as the command-input hot key
    Run,           // one command text, as if typed into the command input window
};

// Where the running launcher takes them: the well-known name (the
// program's AppStream ID), owned without queueing by the copy that holds
// the other-copy lock, one object and one interface.
namespace RemoteBus {
inline constexpr const char kService[] = "io.github.tovixlanch.TovixLanch";
inline constexpr const char kPath[] = "/io/github/tovixlanch/TovixLanch";
inline constexpr const char kInterface[] = "io.github.tovixlanch.TovixLanch.Remote";

// The methods, one to a request; RunCommand takes the text (s), the others
// nothing. Each answers with no value once the request it took is carried
// out, or with the refusal.
inline constexpr const char kShowHide[] = "ShowHide";
inline constexpr const char kSwitchType[] = "SwitchType";
inline constexpr const char kToggleCommandInput[] = "ToggleCommandInput";
inline constexpr const char kRunCommand[] = "RunCommand";

// The errors of the launcher's own refusals, beside the bus's standard
// org.freedesktop.DBus.Error.AccessDenied and InvalidArgs.
inline constexpr const char kErrorClosing[] = "io.github.tovixlanch.TovixLanch.Error.Closing";
inline constexpr const char kErrorBusy[] = "io.github.tovixlanch.TovixLanch.Error.Busy";
}  // namespace RemoteBus

// How long a sending invocation waits for the launcher's answer.
inline constexpr int kRemoteAnswerMilliseconds = 10000;
// How long a request taken may wait to be carried out: half the sender's
// bound, so that its sender still waits for the answer that it was taken.
inline constexpr int kRemoteLongestWaitMilliseconds = kRemoteAnswerMilliseconds / 2;

inline const char* RemoteMethod(RemoteRequest request) {
    switch (request) {
        case RemoteRequest::ShowHide:
            return RemoteBus::kShowHide;
        case RemoteRequest::SwitchType:
            return RemoteBus::kSwitchType;
        case RemoteRequest::CommandInput:
            return RemoteBus::kToggleCommandInput;
        case RemoteRequest::Run:
            return RemoteBus::kRunCommand;
    }
    return RemoteBus::kShowHide;
}

}  // namespace tovix
