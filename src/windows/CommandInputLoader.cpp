/*
 * Owns the command input window through a guarded pointer that turns null once the window is
 * destroyed. Every method reaches the window through form(), which hides one that has unloaded but
 * still awaits deletion, so Load can already create its successor.
 */
#include "windows/CommandInputLoader.h"

#include <QComboBox>

#include "platform/linux/X11KeyPressFocus.h"

namespace tovix {

CommandInputLoader::CommandInputLoader(SettingsStore& store, SettingsRecords& records,
                                       CommandRunner& runner, HostFactory host)
    : store_(store), records_(records), runner_(runner), host_(std::move(host)) {}

CommandInputLoader::~CommandInputLoader() {
    // Deletes directly, including an unloaded window still waiting for its deferred deletion; a
    // null pointer is harmless.
    delete form_.data();
}

frmCommandInput* CommandInputLoader::form() const {
    return form_ && !form_->isUnloaded() ? form_.data() : nullptr;
}

frmCommandInput* CommandInputLoader::Load() {
    if (frmCommandInput* loaded = form()) {
        return loaded;
    }
    auto* created = new frmCommandInput(store_, records_, runner_, host_());
    // Stored and connected before Form_Load, so form_ already names the new window there and an
    // unload during loading still leads to its deletion.
    form_ = created;
    // Destroyed once the handler that unloaded it has returned.
    QObject::connect(created, &frmCommandInput::unloaded, created, &QObject::deleteLater);
    created->Form_Load();
    return created;
}

void CommandInputLoader::Show() {
    frmCommandInput* shown = Load();
    shown->show();
    shown->activateWindow();
    shown->comboInput->setFocus();
}

// Uses form() rather than Load(), so the key press creates no window.
void CommandInputLoader::ShowForKeyPress(std::uint32_t timestamp) {
    if (frmCommandInput* loaded = form()) {
        loaded->show();
        GiveFocusForKeyPress(loaded, timestamp);
        loaded->comboInput->setFocus();
    }
}

void CommandInputLoader::FormMoved() {
    if (frmCommandInput* loaded = form()) {
        loaded->Form_Moved();
    }
}

void CommandInputLoader::Unload() {
    if (frmCommandInput* loaded = form()) {
        loaded->Unload();
    }
}

}  // namespace tovix
