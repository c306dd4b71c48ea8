#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "app/RemoteProtocol.h"
#include "platform/linux/DesktopShortcutStore.h"
#include "platform/linux/InputMethodSwitchKeys.h"
#include "platform/linux/KeyChord.h"

namespace tovix {

// The desktop's own shortcuts for the launcher's three hot-key requests
// (tovixlanch --bind-desktop-keys): what is bound, with which key, and the
// rules that decide it. Pure: the desktops are reached elsewhere.

struct DesktopKeyRequest {
    RemoteRequest request;
    const char* id;        // "show-hide": the shortcut's name everywhere
    const char* option;    // "--show-hide"
    const char* storeKey;  // the hot key's key setting in [HOTKEY]
    const char* useKey;    // the hot key's on/off setting
    int defaultKey;        // the key when none is stored: 'A', 'B', 'C'
    const char* caption;   // the hot-key page's caption, which the desktop shows
    const char* words;     // in English, for the command line's messages
};

inline constexpr std::array<DesktopKeyRequest, 3> kDesktopKeyRequests{{
    {RemoteRequest::ShowHide, "show-hide", "--show-hide", "HOTKEY_VIEWMODE", "USE_HOTKEY_VIEWMODE",
     'A', "メインWindowの表示・非表示", "show or hide the main window"},
    {RemoteRequest::SwitchType, "switch-type", "--switch-type", "HOTKEY_VIEWSTYLE",
     "USE_HOTKEY_VIEWSTYLE", 'B', "Windowのモード切り替え", "switch the window type"},
    {RemoteRequest::CommandInput, "command-input", "--command-input", "HOTKEY_COMMANDVIEW",
     "USE_HOTKEY_COMMANDVIEW", 'C', "コマンド入力Windowの表示・非表示",
     "open or close the command input window"},
}};

// The name a desktop's settings show for the request's shortcut:
// "tovixLanch: メインWindowの表示・非表示".
QString DesktopKeyName(const DesktopKeyRequest& request);

// The hot keys as the settings hold them: each request's key code (0 or
// nothing: none chosen) and whether the launcher's own hot key is on.
struct StoredHotKey {
    std::optional<int> code;
    bool on = false;
};
using StoredHotKeys = std::array<StoredHotKey, 3>;

// One request's key for the desktop: the stored key with CTRL+ALT, the
// default letter when none is stored; nothing, with the reason, for a code
// that is no key of the hot-key list.
struct WantedKey {
    const DesktopKeyRequest* request = nullptr;
    std::optional<KeyChord> chord;
    QString problem;
    bool launcherHotKeyOn = false;
};
std::vector<WantedKey> WantedDesktopKeys(const StoredHotKeys& stored);

// The families of desktops whose shortcuts are bound differently, from
// XDG_CURRENT_DESKTOP (a colon-separated list, the first known name wins).
enum class DesktopFamily { Kde, Gnome, Cinnamon, Xfce, Other };
DesktopFamily DesktopFamilyOf(const QString& currentDesktop);

// What a bind does for one request.
enum class KeyStep {
    Bind,               // write the shortcut
    Keep,               // an own shortcut with this key and command is there
    Rebind,             // an own shortcut is there with another key or command
    RefuseKey,          // the stored key is no key of the list
    RefuseInputMethod,  // the input method switches with the key
    RefuseTaken,        // the desktop (or another request) holds the key
};
struct KeyPlan {
    const DesktopKeyRequest* request = nullptr;
    KeyStep step = KeyStep::Bind;
    std::optional<KeyChord> chord;
    QString reason;          // the refusal, in words
    bool removeOwn = false;  // an own shortcut of the request is there to remove first
};

// Decides each request in the table's order: a key that is not in the
// list, then a key of the input method, then a key the desktop holds for
// anything but the launcher's own shortcuts (or an earlier request wants)
// is refused; an own shortcut that already has the key and the command
// (commandFor: the command the desktop would keep for the request) is
// kept, one with another key or command is written again, and no own
// shortcut is written anew. A refused request's own shortcut is removed.
std::vector<KeyPlan> PlanDesktopKeys(const std::vector<WantedKey>& wanted,
                                     const std::vector<InputMethodSwitchKey>& switchKeys,
                                     const std::vector<DesktopShortcut>& held,
                                     const std::array<QString, 3>& commandFor);

// The lines for a desktop whose shortcuts the launcher cannot write: each
// request's key and command line, and the configuration lines for sway
// and i3, openbox (LXDE too), LXQt's global shortcuts and MATE's GSettings,
// the one the desktop names first when it is one of them, else all.
// program: the absolute path of the program.
QString DesktopKeyLines(const QString& currentDesktop, const std::vector<WantedKey>& wanted,
                        const QString& program);

}  // namespace tovix
