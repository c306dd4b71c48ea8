#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "platform/linux/DesktopShortcutStore.h"

namespace tovix {

// KDE Plasma's global shortcuts through its service org.kde.kglobalaccel,
// the way Plasma binds its own command shortcuts: a desktop entry of the
// launcher's, $XDG_DATA_HOME/kglobalaccel/tovixlanch-keys.desktop (its
// name is the component's), has one action per request running the
// command; the service runs the action whose key is pressed, and starts
// the component again from the entry at the next log-in. Removing the
// last own shortcut unregisters the component's actions and removes the
// entry. Nothing when there is no session bus or no kglobalaccel on it.
// execLine: the Exec value (escaped as a desktop entry's value) that runs
// the program with the option.
using DesktopExecLine = std::function<QString(const QString& program, const QString& option)>;
std::unique_ptr<DesktopShortcutStore> OpenKGlobalAccelShortcutStore(DesktopExecLine execLine);

inline constexpr char kKGlobalAccelComponent[] = "tovixlanch-keys.desktop";

// The entry's path: $XDG_DATA_HOME/kglobalaccel/tovixlanch-keys.desktop.
QString KGlobalAccelEntryPath();

}  // namespace tovix
