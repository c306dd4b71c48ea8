#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "settings/SettingsRecords.h"

namespace tovix {

class HotKeys;

// The main window's three global hot keys, always CTRL+ALT plus a key.
namespace HotKeyId {
inline constexpr int ViewMode = 512;     // show or hide the main window
inline constexpr int ViewStyle = 513;    // switch the window type
inline constexpr int CommandView = 514;  // open or close the command input window
}  // namespace HotKeyId

// The three hot keys as their settings hold them: the identifier, the use
// flag and the key code in HotKeySettings, and the failure bit.
struct HotKeyRow {
    int id;
    std::int16_t HotKeySettings::*use;
    std::int16_t HotKeySettings::*key;
    std::int16_t failureBit;
};
extern const HotKeyRow kHotKeyRows[3];

// The failure text of one hot key, its line break and the closing line.
QString HotKeyFailureMessage(int id);

// Registers the wanted hot keys anew. A refused one is switched off in the
// settings record; with HOTKEY_ERRORWARNING 1 every refusal is reported
// through showMessage (command input, display mode, show/hide, one after
// another). Returns the failure bits (1 show/hide, 2 window type, 4 command
// input) of the refusals that were not reported.
std::int16_t RenewalHotKeySetting(HotKeys& hotKeys, HotKeySettings& settings,
                                  const std::function<void(const QString&)>& showMessage);

}  // namespace tovix
