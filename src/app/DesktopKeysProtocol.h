#pragma once

#include <QString>

namespace tovix {

// What the running launcher offers the command line's --bind-desktop-keys
// beside the requests, on the same bus name (RemoteBus::kService): the hot
// keys it holds now (the settings file has them only from its last save),
// and the GlobalShortcuts portal's session, which only the running launcher
// can hold.
namespace DesktopKeysBus {
inline constexpr const char kPath[] = "/io/github/tovixlanch/TovixLanch/DesktopKeys";
inline constexpr const char kInterface[] = "io.github.tovixlanch.TovixLanch.DesktopKeys";

// HotKeys() -> (ai codes, ai on): the three key codes and on/off settings,
// in the order show/hide, type switch, command input.
inline constexpr const char kHotKeys[] = "HotKeys";
// BindPortalShortcuts() -> (b bound, s report): binds the three requests in
// the launcher's portal session (made when there is none), answering once
// the portal has answered; report: one line per request, for the user.
inline constexpr const char kBindPortalShortcuts[] = "BindPortalShortcuts";
// UnbindPortalShortcuts() -> (): closes the portal session.
inline constexpr const char kUnbindPortalShortcuts[] = "UnbindPortalShortcuts";
}  // namespace DesktopKeysBus

// The file whose presence says that the user bound the keys through the
// portal, so that every start of the launcher binds them in its own
// session: $XDG_CONFIG_HOME/TovixLanch/PortalShortcuts (beside the
// settings file; it holds one line saying what it is for).
QString PortalShortcutsMarkerPath();

}  // namespace tovix
