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

// fcitx5's controller on the session bus: its service, object and interface.
inline constexpr char kFcitxService[] = "org.fcitx.Fcitx5";
inline constexpr char kFcitxPath[] = "/controller";
inline constexpr char kFcitxController[] = "org.fcitx.Fcitx.Controller1";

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

// Whether a newly focused window's input-method focus is told once more
// after its input context exists (InputMethodFocusRenewal): with fcitx5's
// Qt module ("fcitx", "fcitx5"), which may leave it unfocused in fcitx5.
bool RenewsInputMethodFocus(const QString& qtImModule);

// Whether fcitx5 gives one of a program's input contexts the focus, as its
// controller's DebugInfo lists them: one line per context, "IC [<uuid>]
// program:<name> frontend:<name> cap:<hex> focus:<0|1>", under the heading
// of its display group.
enum class FcitxContextFocus {
    Unknown,    // no context of the program listed, or a list not read
    Unfocused,  // contexts of the program listed, none with the focus
    Focused,    // one of them with the focus
};
FcitxContextFocus FcitxFocusOf(const QString& debugInfo, const QString& program);

// An engine that types plain keys (IBus's keyboard engines, "xkb:...").
bool IsKeyboardEngine(const QString& engine);
// The engine for direct input: the first keyboard engine among the user's
// active engines, else the US keyboard ("xkb:us::eng").
QString DirectInputEngine(const QStringList& activeEngines);

}  // namespace tovix
