#pragma once

namespace tovix {

// tovixlanch --bind-desktop-keys (bind) and --unbind-desktop-keys: the
// three hot-key requests bound to the desktop's own shortcuts, with the
// hot keys the running launcher holds (the settings file's when none
// runs; CTRL+ALT+A, B and C where none is chosen), chosen by
// XDG_CURRENT_DESKTOP and what the session bus offers:
// - KDE Plasma: in a Wayland session where the GlobalShortcuts portal
//   answers, the portal, in the running launcher's own session; otherwise
//   KDE's global-shortcut service (KGlobalAccelShortcutStore);
// - GNOME, Budgie, GNOME Flashback, Unity; Cinnamon: their custom shortcuts
//   in GSettings (GSettingsShortcutStore);
// - Xfce: xfconf (XfconfShortcutStore);
// - any other desktop, or one whose service is missing: the lines to add
//   to its configuration are printed, and nothing is changed.
// A key the input method switches with, or one the desktop holds already,
// is refused with the reason; the other requests are bound. A second bind
// changes nothing; the unbind removes what the bind wrote and nothing else.
// Prints what it did on standard output and each refusal or failure on
// standard error. Exit status 0 when every request is bound (or removed),
// 1 otherwise.
int BindDesktopKeys(bool bind);

}  // namespace tovix
