#pragma once

#include <optional>

#include "platform/Geometry.h"
#include "platform/linux/X11Connection.h"

namespace tovix {

// The window manager's work area of the current desktop (_NET_WORKAREA at
// _NET_CURRENT_DESKTOP's place, the first desktop's where that names none
// the list holds), in root coordinates; nothing where no work area is set.
std::optional<WinRect> ReadDesktopWorkArea(const X11Connection& x11);

}  // namespace tovix
