#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "app/RemoteProtocol.h"

namespace tovix {

class CommandInputForm;
class CommandRunner;
class frmMain;

// Carries out the requests another invocation of the program passed on,
// on the program's own forms: the hot keys' three as the main window's
// hot keys (the same message through its procedure, so the same actions),
// a second start's request as the show/hide hot key for a hidden main
// window (nothing for a shown one), and a command text through the command
// input window's run step with the start style each load of that window
// starts with.
class RemoteRequests {
  public:
    // mainWindow: the loaded main window, or nullptr; serverTime: the X
    // server's time now (0 when there is none), which stands in for a key
    // press's time in the focus requests.
    RemoteRequests(std::function<frmMain*()> mainWindow, CommandRunner& runner,
                   CommandInputForm& commandInput, std::function<std::uint32_t()> serverTime);

    // Whether the main window takes requests now.
    bool TakesRequests() const;

    // Carries out one request; nothing when the main window does not take
    // requests (any longer). A command text runs as typed: the engine
    // resolves it, reports failures and records the history. An open
    // command input window keeps its own text, and its list is filled from
    // the history again, as after a run of its own.
    void CarryOut(RemoteRequest request, const QString& text);

  private:
    std::function<frmMain*()> mainWindow_;
    CommandRunner& runner_;
    CommandInputForm& commandInput_;
    std::function<std::uint32_t()> serverTime_;
};

}  // namespace tovix
