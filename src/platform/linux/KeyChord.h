#pragma once

#include <QString>
#include <optional>

namespace tovix {

// One key pressed together with modifiers, as the desktops' shortcut
// settings and the input methods name it: the modifiers held and the key's
// X keysym name ("a", "KP_5", "Left", "space", "Zenkaku_Hankaku"). Pure:
// texts in, texts out.
struct KeyChord {
    enum Modifier : unsigned {
        kShift = 0x1,
        kControl = 0x2,
        kAlt = 0x4,
        kSuper = 0x8,
        kMeta = 0x10,
        kHyper = 0x20,
    };
    unsigned modifiers = 0;
    QString key;

    friend bool operator==(const KeyChord&, const KeyChord&) = default;
};

// The keys of the settings dialog's hot-key list, pressed with CTRL+ALT as
// the launcher's hot keys are: a Windows virtual-key code 65-90 (A-Z),
// 48-57 (0-9), 96-105 (keypad 0-9) or 37-40 (the arrows). Nothing for any
// other code.
std::optional<KeyChord> HotKeyChord(int virtualKey);

// Reads a GTK accelerator, the form GSettings, xfconf and IBus store:
// "<Primary><Alt>a", "<Control><Shift>KP_0", "<Super>space", "Zenkaku_Hankaku".
// Modifier names are read without regard to case (Primary, Control, Ctrl,
// Ctl, Shift, Shft, Alt, Mod1, Super, Mod4, Meta, Hyper). Nothing for a text
// that is empty, names an unknown modifier, has no key or is not closed.
std::optional<KeyChord> ParseAccelerator(const QString& text);
// Reads the form fcitx5 stores: "Control+space", "Control+Alt+A",
// "Zenkaku_Hankaku", the modifiers joined to the key by "+" (Control, Ctrl,
// Alt, Shift, Super, Meta, Hyper). Nothing for a text without a key or with
// an unknown modifier.
std::optional<KeyChord> ParsePlusChord(const QString& text);

// Whether two chords are one press of the keyboard: the same modifiers and
// the same key, a letter in either case, a keypad digit also by the name it
// has with NumLock off (KP_0 is KP_Insert), and the X names that are one key
// (Henkan and Henkan_Mode, Prior and Page_Up, Next and Page_Down).
bool SameKeyPress(const KeyChord& a, const KeyChord& b);

// The texts each desktop reads:
// - GSettings and xfconf: "<Primary><Alt>a";
// - the GlobalShortcuts portal's triggers: "CTRL+ALT+a";
// - sway and i3: "Ctrl+Mod1+a";
// - openbox: "C-A-a";
// - a person: "CTRL+ALT+A", "CTRL+ALT+5 (num)", "CTRL+ALT+←", as the settings
//   dialog's list names the keys.
QString AcceleratorText(const KeyChord& chord);
QString PortalTriggerText(const KeyChord& chord);
QString SwayChordText(const KeyChord& chord);
QString OpenboxChordText(const KeyChord& chord);
QString ChordUserText(const KeyChord& chord);

// The key as KDE's global-shortcut service numbers it (Qt's key code with
// the modifier bits, the keypad one included). 0 for a key this does not
// know: a key outside the hot-key list's letters, digits, keypad digits and
// arrows, or a modifier other than Shift, Control, Alt and Super.
int QtKeyCode(const KeyChord& chord);

}  // namespace tovix
