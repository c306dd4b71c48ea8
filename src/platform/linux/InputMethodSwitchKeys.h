#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/linux/KeyChord.h"

namespace tovix {

// A key an input method turns itself on or off with (or switches between
// its modes with), which a hot key or a desktop shortcut must not take:
// the input method would never see it again. Pure: no files here.
struct InputMethodSwitchKey {
    KeyChord chord;
    // The key is the input method's whatever modifiers are held with it
    // (Zenkaku_Hankaku, Henkan, Muhenkan); otherwise only as written.
    bool anyModifiers = false;
    // Whose key it is, and where that is configured (may be empty), for a
    // message: "fcitx5's trigger key", "TriggerKeys in /home/u/.config/fcitx5/config".
    QString owner;
    QString where;
    // The key as its owner writes it: "Control+space", "<Super>space".
    QString text;
};

// The keys Japanese input methods switch with on every desktop, configured
// or not: Ctrl+Space (fcitx5's and IBus's usual trigger), Zenkaku_Hankaku,
// Henkan and Muhenkan.
std::vector<InputMethodSwitchKey> CommonInputMethodSwitchKeys();

// The switch keys of fcitx5's configuration text (its file ~/.config/fcitx5/config):
// the lists [Hotkey/TriggerKeys], [Hotkey/ActivateKeys] and
// [Hotkey/DeactivateKeys], one key per line ("0=Control+space"). A text
// without a trigger list gets fcitx5's own default triggers (Control+space,
// Zenkaku_Hankaku, Hangul). Lines that name no readable key are passed
// over. path: the file, for the owner's words.
std::vector<InputMethodSwitchKey> Fcitx5SwitchKeys(const QString& configText, const QString& path);

// IBus's switch keys as its settings list them (GTK accelerators such as
// "<Super>space"), from the setting named in owner's words ("triggers").
// Unreadable entries are passed over.
std::vector<InputMethodSwitchKey> IbusSwitchKeys(const QStringList& accelerators,
                                                 const QString& setting);

// The first of switchKeys that the key would take, or nothing when the key
// is free of them all.
std::optional<InputMethodSwitchKey> FindInputMethodConflict(
    const KeyChord& key, const std::vector<InputMethodSwitchKey>& switchKeys);

// "CTRL+ALT+A is fcitx5's trigger key Control+Alt+a (TriggerKeys in …)":
// the key and the conflict named, for a refusal.
QString InputMethodConflictText(const KeyChord& key, const InputMethodSwitchKey& conflict);

}  // namespace tovix
