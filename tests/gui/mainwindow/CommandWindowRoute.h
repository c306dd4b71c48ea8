#pragma once
// A real command input window for a harness's main window, loaded and
// unloaded through the program's own holder: the main window's calls of its
// command window go there instead of to the recording stand-in.

#include <memory>

#include "MainWindowFixture.h"
#include "app/CommandInputForm.h"
#include "windows/commandinput/frmCommandInput.h"

namespace tovix {

struct CommandWindowRoute {
    MainWindowHarness& h;
    std::unique_ptr<CommandInputForm> port;

    // Before the harness loads its window; the command window is built on
    // its first load, for the window loaded by then.
    explicit CommandWindowRoute(MainWindowHarness& harness) : h(harness) {
        port = std::make_unique<CommandInputForm>(
            [this] {
                return new frmCommandInput(*h.store, h.records, h.runner, *h.form, h.host,
                                           h.fake.formWindows);
            },
            h.fake.formWindows);
        h.host.commandInput = port.get();
    }
    ~CommandWindowRoute() { h.host.commandInput = nullptr; }
    CommandWindowRoute(const CommandWindowRoute&) = delete;
    CommandWindowRoute& operator=(const CommandWindowRoute&) = delete;

    // The loaded window; nullptr when none is loaded.
    frmCommandInput* window() const { return port->form(); }
};

}  // namespace tovix
