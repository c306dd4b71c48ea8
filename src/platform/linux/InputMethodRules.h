#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace tovix {

// The rules for finding and switching the desktop's input method, apart
// from the D-Bus calls (LinuxInputMethodSwitch). Pure.

enum class InputMethodKind { Fcitx5, IBus };

// The input methods to try, in order: the one QT_IM_MODULE names first
// ("fcitx"/"fcitx5" or "ibus"), then the other; fcitx5 first when it
// names neither.
std::vector<InputMethodKind> InputMethodOrder(const QString& qtImModule);

// Where IBus writes its address for a display (as IBus itself names it):
// <config home>/ibus/bus/<machine id>-<host>-<display number>, the host
// "unix" for a local display (":1", ":1.0"). Nothing for a display name
// without a number, or without a machine id.
std::optional<QString> IBusAddressFile(const QString& configHome, const QString& machineId,
                                       const QString& display);
// The address that file holds (its IBUS_ADDRESS= line); empty when none.
QString IBusAddressIn(const QByteArray& fileText);

// Whether the keys typed after a hot key may wait in the X server for the
// window the hot key shows (X11HotKeys::KeepKeysFor): not with fcitx5's Qt
// module, which then loses the window's input focus now and again (the
// grab ends after the window took the focus; seen on 4 of 36 windows, never
// without the wait); with IBus's, or with no input method, they wait.
bool KeysWaitForHotKeyWindow(const QString& qtImModule);

// An engine that types plain keys (IBus's keyboard engines, "xkb:...").
bool IsKeyboardEngine(const QString& engine);
// The engine for direct input: the first keyboard engine among the user's
// active engines, else the US keyboard ("xkb:us::eng").
QString DirectInputEngine(const QStringList& activeEngines);

}  // namespace tovix
