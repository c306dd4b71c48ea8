#pragma once

#include <QPointer>
#include <cstdint>
#include <functional>

#include "windows/frmCommandInput.h"

namespace tovix {

// Loads the command input window on demand and destroys it when it
// unloads: at most one is loaded at a time.
class CommandInputLoader {
  public:
    using HostFactory = std::function<CommandInputHost&()>;

    CommandInputLoader(SettingsStore& store, SettingsRecords& records, CommandRunner& runner,
                       HostFactory host);
    ~CommandInputLoader();
    CommandInputLoader(const CommandInputLoader&) = delete;
    CommandInputLoader& operator=(const CommandInputLoader&) = delete;

    // The loaded window; nullptr when none is loaded.
    frmCommandInput* form() const;
    // Loads the window when none is loaded; it is not shown.
    frmCommandInput* Load();
    // Loads when needed, shows modeless and puts the focus into the input
    // box.
    void Show();
    // Shows the loaded window modeless in answer to a hot key pressed at X
    // server time timestamp, with the focus in its input box.
    void ShowForKeyPress(std::uint32_t timestamp);
    // Form_Moved of the loaded window; nothing when none is loaded.
    void FormMoved();
    // Unloads the loaded window; nothing when none is loaded.
    void Unload();

  private:
    SettingsStore& store_;
    SettingsRecords& records_;
    CommandRunner& runner_;
    HostFactory host_;
    QPointer<frmCommandInput> form_;
};

}  // namespace tovix
