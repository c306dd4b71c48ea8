/*
 * Translates key chords between the notations used around the launcher. HotKeyChord and the two
 * Parse functions produce a KeyChord, a set of modifier bits and a key name, or nothing when the
 * input cannot be read in full. The text functions and QtKeyCode turn a chord into the form each
 * receiver expects. SameKeyPress decides whether two chords are the same key, bringing the names
 * to a common form first, since sources spell one key in different ways.
 */
#include "platform/linux/KeyChord.h"

#include <QStringList>
#include <Qt>
#include <array>

namespace tovix {
namespace {

struct ModifierName {
    const char* name;  // compared without regard to case
    unsigned modifier;
};

// Several names share a bit, so "<Primary>a", "<Ctrl>a" and "<Control>a" all parse to the same
// chord.
constexpr std::array kAcceleratorModifiers{
    ModifierName{"primary", KeyChord::kControl}, ModifierName{"control", KeyChord::kControl},
    ModifierName{"ctrl", KeyChord::kControl},    ModifierName{"ctl", KeyChord::kControl},
    ModifierName{"shift", KeyChord::kShift},     ModifierName{"shft", KeyChord::kShift},
    ModifierName{"alt", KeyChord::kAlt},         ModifierName{"mod1", KeyChord::kAlt},
    ModifierName{"super", KeyChord::kSuper},     ModifierName{"mod4", KeyChord::kSuper},
    ModifierName{"meta", KeyChord::kMeta},       ModifierName{"hyper", KeyChord::kHyper},
};

constexpr std::array kPlusModifiers{
    ModifierName{"control", KeyChord::kControl}, ModifierName{"ctrl", KeyChord::kControl},
    ModifierName{"alt", KeyChord::kAlt},         ModifierName{"shift", KeyChord::kShift},
    ModifierName{"super", KeyChord::kSuper},     ModifierName{"meta", KeyChord::kMeta},
    ModifierName{"hyper", KeyChord::kHyper},
};

// A template because the two name tables differ in length and so in type. An unknown name gives
// nothing, and the parsers then refuse the whole text.
template <typename Names>
std::optional<unsigned> modifierNamed(const Names& names, const QString& text) {
    for (const ModifierName& known : names) {
        if (text.compare(QLatin1String(known.name), Qt::CaseInsensitive) == 0) {
            return known.modifier;
        }
    }
    return std::nullopt;
}

// The keypad digits by the names they have with NumLock off.
constexpr std::array<const char*, 10> kKeypadNavigation{
    "KP_Insert", "KP_End",   "KP_Down", "KP_Next", "KP_Left",
    "KP_Begin",  "KP_Right", "KP_Home", "KP_Up",   "KP_Prior",
};

// X keysym names that are one key, each with the name it is compared by.
struct KeyAlias {
    const char* name;
    const char* same;
};
constexpr std::array kKeyAliases{
    KeyAlias{"Henkan", "Henkan_Mode"},   KeyAlias{"Page_Up", "Prior"},
    KeyAlias{"Page_Down", "Next"},       KeyAlias{"KP_Page_Up", "KP_Prior"},
    KeyAlias{"KP_Page_Down", "KP_Next"},
};

// The form a key is compared in.
QString comparedKey(const QString& key) {
    // Only single letters lose their case, so "A" equals "a". Longer names have to match exactly:
    // "Space" is not "space".
    if (key.size() == 1 && key[0].isLetter()) {
        return key.toLower();
    }
    // The position in the table is the digit: "KP_End" at index 1 becomes "KP_1", so the key is
    // the same with NumLock on or off.
    for (std::size_t digit = 0; digit < kKeypadNavigation.size(); ++digit) {
        if (key == QLatin1String(kKeypadNavigation[digit])) {
            return QStringLiteral("KP_") + QString::number(digit);
        }
    }
    for (const KeyAlias& alias : kKeyAliases) {
        if (key == QLatin1String(alias.name)) {
            return QLatin1String(alias.same);
        }
    }
    return key;
}

// A keysym name: letters, digits and underscores, at least one character.
bool plausibleKeyName(const QString& key) {
    // Checks the form only. A well-formed name that no keyboard has passes too, and simply equals
    // no real key.
    if (key.isEmpty()) {
        return false;
    }
    for (const QChar c : key) {
        if (!c.isLetterOrNumber() && c != u'_') {
            return false;
        }
    }
    return true;
}

// Writes the modifiers in one fixed order, whatever order they were read in, with the separator
// after each one, so the key can be appended directly: Control and Alt with "C", "A" and "-" give
// "C-A-".
QString joinedModifiers(unsigned modifiers, const char* control, const char* alt, const char* shift,
                        const char* super, const char* separator) {
    QString text;
    const auto add = [&](unsigned bit, const char* name) {
        if ((modifiers & bit) != 0) {
            text += QLatin1String(name) + QLatin1String(separator);
        }
    };
    add(KeyChord::kControl, control);
    add(KeyChord::kAlt, alt);
    add(KeyChord::kShift, shift);
    add(KeyChord::kSuper, super);
    return text;
}

// True for "KP_0" to "KP_9". Names such as "KP_End" are longer than four characters and fail, so
// callers may read the digit at index 3.
bool isKeypadDigit(const QString& key) {
    return key.size() == 4 && key.startsWith(QLatin1String("KP_")) && key[3].isDigit();
}

}  // namespace

// Every hot key is held with Ctrl+Alt, so only the key itself depends on vk. The accepted ranges
// do not overlap, and any other number gives nothing.
std::optional<KeyChord> HotKeyChord(int vk) {
    KeyChord chord;
    chord.modifiers = KeyChord::kControl | KeyChord::kAlt;
    if (vk >= 'A' && vk <= 'Z') {
        // Letters become lower case: 'K' is 75, and 75 - 65 + 97 = 107 is 'k'.
        chord.key = QChar(vk - 'A' + 'a');
    } else if (vk >= '0' && vk <= '9') {
        chord.key = QChar(vk);
    } else if (vk >= 96 && vk <= 105) {
        // 103 becomes "KP_7", kept apart from the "7" of the main row.
        chord.key = QStringLiteral("KP_") + QString::number(vk - 96);
    } else if (vk == 37) {
        chord.key = QStringLiteral("Left");
    } else if (vk == 38) {
        chord.key = QStringLiteral("Up");
    } else if (vk == 39) {
        chord.key = QStringLiteral("Right");
    } else if (vk == 40) {
        chord.key = QStringLiteral("Down");
    } else {
        return std::nullopt;
    }
    return chord;
}

// Reads the leading <...> groups one by one and takes the rest as the key. In "<Super>space" the
// first group closes at 6, mid(1, 5) is "Super", and the key starts at 7.
std::optional<KeyChord> ParseAccelerator(const QString& text) {
    KeyChord chord;
    qsizetype at = 0;
    while (at < text.size() && text[at] == u'<') {
        const qsizetype close = text.indexOf(u'>', at);
        if (close < 0) {
            return std::nullopt;
        }
        const std::optional<unsigned> modifier =
            modifierNamed(kAcceleratorModifiers, text.mid(at + 1, close - at - 1));
        if (!modifier) {
            return std::nullopt;
        }
        // The bits are or-ed in, so a modifier written twice does no harm.
        chord.modifiers |= *modifier;
        at = close + 1;
    }
    chord.key = text.mid(at);
    // Refuses an empty text as well as modifiers without a key, such as "<Control>".
    if (!plausibleKeyName(chord.key)) {
        return std::nullopt;
    }
    return chord;
}

std::optional<KeyChord> ParsePlusChord(const QString& text) {
    // The key itself may be a "+" only as the keysym name "plus".
    const QStringList parts = text.split(u'+');
    KeyChord chord;
    // All parts but the last are modifiers. split() returns at least one part even for an empty
    // text, so parts.back() below is valid; a text ending in "+" leaves an empty last part, which
    // is refused as a key.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const std::optional<unsigned> modifier = modifierNamed(kPlusModifiers, parts[i].trimmed());
        if (!modifier) {
            return std::nullopt;
        }
        chord.modifiers |= *modifier;
    }
    chord.key = parts.back().trimmed();
    if (!plausibleKeyName(chord.key)) {
        return std::nullopt;
    }
    return chord;
}

// The modifiers have to be equal, not merely included: Ctrl+Alt+a is a different press from
// Ctrl+a.
bool SameKeyPress(const KeyChord& a, const KeyChord& b) {
    return a.modifiers == b.modifiers && comparedKey(a.key) == comparedKey(b.key);
}

QString AcceleratorText(const KeyChord& chord) {
    QString text;
    const auto add = [&](unsigned bit, const char* name) {
        if ((chord.modifiers & bit) != 0) {
            text += u'<' + QLatin1String(name) + u'>';
        }
    };
    // ParseAccelerator reads "Primary" back as Control, so the text survives a round trip. Control
    // and Alt with "a" give "<Primary><Alt>a".
    add(KeyChord::kControl, "Primary");
    add(KeyChord::kAlt, "Alt");
    add(KeyChord::kShift, "Shift");
    add(KeyChord::kSuper, "Super");
    add(KeyChord::kMeta, "Meta");
    add(KeyChord::kHyper, "Hyper");
    return text + chord.key;
}

// This and the next two differ only in modifier names and separator. Ctrl+Alt+a becomes
// "CTRL+ALT+a" here, "Ctrl+Mod1+a" for Sway and "C-A-a" for Openbox.
QString PortalTriggerText(const KeyChord& chord) {
    return joinedModifiers(chord.modifiers, "CTRL", "ALT", "SHIFT", "LOGO", "+") + chord.key;
}

QString SwayChordText(const KeyChord& chord) {
    return joinedModifiers(chord.modifiers, "Ctrl", "Mod1", "Shift", "Mod4", "+") + chord.key;
}

QString OpenboxChordText(const KeyChord& chord) {
    return joinedModifiers(chord.modifiers, "C", "A", "S", "W", "-") + chord.key;
}

// For display only, as the parsers cannot read all of it back: "KP_7" with Ctrl and Alt is shown
// as "CTRL+ALT+7 (num)".
QString ChordUserText(const KeyChord& chord) {
    QString key = chord.key;
    if (key.size() == 1 && key[0].isLetter()) {
        key = key.toUpper();
    } else if (isKeypadDigit(key)) {
        key = key.mid(3) + QStringLiteral(" (num)");
    } else if (key == QLatin1String("Left")) {
        key = QStringLiteral("←");
    } else if (key == QLatin1String("Up")) {
        key = QStringLiteral("↑");
    } else if (key == QLatin1String("Right")) {
        key = QStringLiteral("→");
    } else if (key == QLatin1String("Down")) {
        key = QStringLiteral("↓");
    }
    return joinedModifiers(chord.modifiers, "CTRL", "ALT", "SHIFT", "SUPER", "+") + key;
}

// Packs key and modifiers into the single integer Qt uses for a key combination. 0 means that the
// chord cannot be expressed, and callers have to test for it before using the code.
int QtKeyCode(const KeyChord& chord) {
    constexpr unsigned kKnown =
        KeyChord::kShift | KeyChord::kControl | KeyChord::kAlt | KeyChord::kSuper;
    // Refused rather than dropped, since the code without the modifier would stand for a different
    // shortcut.
    if ((chord.modifiers & ~kKnown) != 0) {
        return 0;
    }
    int code = 0;
    const QString& key = chord.key;
    // Limited to ASCII because the code is worked out by distance from 'A', and only there do the
    // letters run in step with Qt's key values: 'c' is 2 past Key_A, which is Key_C.
    if (key.size() == 1 && key[0].isLetter() && key[0].unicode() < 0x80) {
        code = Qt::Key_A + (key[0].toUpper().unicode() - u'A');
    } else if (key.size() == 1 && key[0].isDigit() && key[0].unicode() < 0x80) {
        code = Qt::Key_0 + (key[0].unicode() - u'0');
    } else if (isKeypadDigit(key)) {
        // Qt has no separate keypad digits; the keypad flag tells this 7 from the one in the main
        // row.
        code = int(Qt::KeypadModifier) | (Qt::Key_0 + (key[3].unicode() - u'0'));
    } else if (key == QLatin1String("Left")) {
        code = Qt::Key_Left;
    } else if (key == QLatin1String("Up")) {
        code = Qt::Key_Up;
    } else if (key == QLatin1String("Right")) {
        code = Qt::Key_Right;
    } else if (key == QLatin1String("Down")) {
        code = Qt::Key_Down;
    } else {
        return 0;
    }
    // Qt's modifier flags lie in bits above the key values, so or-ing keeps both: Ctrl+Alt+a is
    // 0x41 | 0x04000000 | 0x08000000 = 0x0C000041.
    if ((chord.modifiers & KeyChord::kShift) != 0) {
        code |= int(Qt::ShiftModifier);
    }
    if ((chord.modifiers & KeyChord::kControl) != 0) {
        code |= int(Qt::ControlModifier);
    }
    if ((chord.modifiers & KeyChord::kAlt) != 0) {
        code |= int(Qt::AltModifier);
    }
    // Qt's name for the Super key on Linux is Meta. The chord's own kMeta is a different bit and
    // was refused above.
    if ((chord.modifiers & KeyChord::kSuper) != 0) {
        code |= int(Qt::MetaModifier);
    }
    return code;
}

}  // namespace tovix
