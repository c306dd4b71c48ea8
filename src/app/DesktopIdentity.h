#pragma once

namespace tovix {

// Who the program is on the desktop, set once the application object
// exists: the desktop entry it belongs to (tovixlanch.desktop, which
// panels and a Wayland compositor match windows with), its window icon
// (the icon theme's tovixlanch, else the one built in), and the desktop's
// icon theme for the icons of registered files where Qt's platform theme
// names none (AdoptDesktopIconTheme).
void ApplyDesktopIdentity();

}  // namespace tovix
