#pragma once

#include <memory>
#include <vector>

#include "platform/linux/DesktopShortcutStore.h"

namespace tovix {

// Where a desktop that keeps its shortcuts in GSettings lists its custom
// ones, and which schemas hold its own.
struct GSettingsShortcutLayout {
    const char* desktop;     // "GNOME"
    const char* listSchema;  // the schema whose key lists the custom shortcuts
    const char* listKey;
    bool listHoldsPaths;      // GNOME: the entries' paths; Cinnamon: names under entryBase
    const char* entrySchema;  // the relocatable schema of one custom shortcut
    const char* entryBase;    // the folder of the entries' paths, ending in "/"
    bool bindingIsList;       // the entry's "binding" is "as" (Cinnamon), else "s"
    std::vector<const char*> ownSchemas;  // the desktop's own key bindings
};

// GNOME (and Budgie, GNOME Flashback): org.gnome.settings-daemon.plugins.media-keys'
// custom-keybindings. Cinnamon: org.cinnamon.desktop.keybindings' custom-list.
const GSettingsShortcutLayout& GnomeShortcutLayout();
const GSettingsShortcutLayout& CinnamonShortcutLayout();

// Custom shortcuts through GIO's GSettings (dconf in a desktop session,
// the key-file backend where GSETTINGS_BACKEND says so). Own entries live
// at their own paths, "<entryBase>tovixlanch-<id>/", listed after the
// user's entries; removing them takes them out of the list (the list is
// reset to the schema's default when nothing else is left in it) and
// resets their keys. Nothing when the list schema is not installed.
std::unique_ptr<DesktopShortcutStore> OpenGSettingsShortcutStore(
    const GSettingsShortcutLayout& layout);

}  // namespace tovix
