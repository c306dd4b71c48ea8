#pragma once

#include <memory>

#include "platform/linux/DesktopShortcutStore.h"

namespace tovix {

// Xfce's keyboard shortcuts through xfconf's D-Bus service (org.xfce.Xfconf,
// started by the bus when it is not running), channel
// xfce4-keyboard-shortcuts: a command shortcut is the property
// /commands/custom/<accelerator> holding the command line. Xfce reads the
// custom set only once /commands/custom/override is true; before the first
// own shortcut is written the defaults are copied into the custom set and
// that flag is set, as Xfce's own keyboard settings do. Own shortcuts are
// those whose command is an absolute path to tovixlanch and one request
// option; removing resets exactly those properties (the copied defaults
// stay: they equal the defaults).
// Nothing when there is no session bus or no xfconf service on it.
std::unique_ptr<DesktopShortcutStore> OpenXfconfShortcutStore();

// The channel and the service, for tests and messages.
inline constexpr char kXfconfShortcutsChannel[] = "xfce4-keyboard-shortcuts";

}  // namespace tovix
