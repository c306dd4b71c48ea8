/*
 * Turns the ways input methods write their switch keys into InputMethodSwitchKey values, each with
 * the words a message needs about its owner. The fcitx5 parser walks the text line by line and
 * remembers which known list it is in; the IBus parser takes ready-made accelerator strings. Both
 * leave the reading of a single key to KeyChord's parsers. FindInputMethodConflict then compares a
 * wanted key with the collected ones, and InputMethodConflictText words the result.
 */
#include "platform/linux/InputMethodSwitchKeys.h"

#include <array>

namespace tovix {
namespace {

struct Fcitx5List {
    const char* section;
    const char* words;  // what the list's keys do, in the owner's words
};

// The trigger list must stay first: Fcitx5SwitchKeys compares with element 0 to learn whether the
// text has one.
constexpr std::array kFcitx5Lists{
    Fcitx5List{"Hotkey/TriggerKeys", "trigger key"},
    Fcitx5List{"Hotkey/ActivateKeys", "activate key"},
    Fcitx5List{"Hotkey/DeactivateKeys", "deactivate key"},
};

constexpr std::array kFcitx5DefaultTriggers{"Control+space", "Zenkaku_Hankaku", "Hangul"};

// Takes off one pair of enclosing quotes. The length check keeps a lone quote character from
// counting as both ends; escapes inside are left as they are.
QString unquoted(const QString& value) {
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"')) {
        return value.mid(1, value.size() - 2);
    }
    return value;
}

// Drops the part before the slash: "Hotkey/TriggerKeys" gives "TriggerKeys in <path>".
QString fcitx5Where(const Fcitx5List& list, const QString& path) {
    return QString::fromLatin1(list.section).section(u'/', 1) + QStringLiteral(" in ") + path;
}

}  // namespace

std::vector<InputMethodSwitchKey> CommonInputMethodSwitchKeys() {
    const QString usual = QStringLiteral("the usual input-method switch key");
    const QString japanese = QStringLiteral("a Japanese input method's key");
    std::vector<InputMethodSwitchKey> keys;
    keys.push_back({KeyChord{KeyChord::kControl, QStringLiteral("space")}, false, usual, QString(),
                    QStringLiteral("Ctrl+Space")});
    for (const char* key : {"Zenkaku_Hankaku", "Henkan", "Muhenkan"}) {
        keys.push_back(
            {KeyChord{0, QLatin1String(key)}, true, japanese, QString(), QLatin1String(key)});
    }
    return keys;
}

std::vector<InputMethodSwitchKey> Fcitx5SwitchKeys(const QString& configText, const QString& path) {
    std::vector<InputMethodSwitchKey> keys;
    bool triggersListed = false;
    const Fcitx5List* list = nullptr;
    for (QString line : configText.split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString section = line.mid(1, line.size() - 2).trimmed();
            // Any other heading ends the current list, so entries of unknown sections are passed
            // over below.
            list = nullptr;
            for (const Fcitx5List& known : kFcitx5Lists) {
                if (section == QLatin1String(known.section)) {
                    list = &known;
                }
            }
            // The heading alone counts: a trigger list with no entries also keeps the default
            // triggers out.
            if (list == &kFcitx5Lists[0]) {
                triggersListed = true;
            }
            continue;
        }
        // Splits at the first "=". For "0=Control+space" that is position 1, and the value starts
        // at 2; the entry's number is not used.
        const qsizetype equals = line.indexOf(u'=');
        if (list == nullptr || equals < 0) {
            continue;
        }
        const QString value = unquoted(line.mid(equals + 1).trimmed());
        if (const std::optional<KeyChord> chord = ParsePlusChord(value)) {
            keys.push_back({*chord, false, QStringLiteral("fcitx5's ") + QLatin1String(list->words),
                            fcitx5Where(*list, path), value});
        }
    }
    if (!triggersListed) {
        for (const char* value : kFcitx5DefaultTriggers) {
            const QString text = QLatin1String(value);
            // The result is dereferenced unchecked, so every entry of kFcitx5DefaultTriggers has
            // to be one that ParsePlusChord accepts.
            keys.push_back({*ParsePlusChord(text), false,
                            QStringLiteral("fcitx5's default trigger key"),
                            path + QStringLiteral(" lists no trigger keys"), text});
        }
    }
    return keys;
}

std::vector<InputMethodSwitchKey> IbusSwitchKeys(const QStringList& accelerators,
                                                 const QString& setting) {
    std::vector<InputMethodSwitchKey> keys;
    for (const QString& text : accelerators) {
        if (const std::optional<KeyChord> chord = ParseAccelerator(text)) {
            keys.push_back({*chord, false, QStringLiteral("IBus's switch key"),
                            setting + QStringLiteral(" of org.freedesktop.ibus.general.hotkey"),
                            text});
        }
    }
    return keys;
}

std::optional<InputMethodSwitchKey> FindInputMethodConflict(
    const KeyChord& key, const std::vector<InputMethodSwitchKey>& switchKeys) {
    for (const InputMethodSwitchKey& switchKey : switchKeys) {
        KeyChord compared = switchKey.chord;
        // Taking over the wanted key's modifiers leaves only the key name to decide:
        // Ctrl+Alt+Henkan conflicts with Henkan, while Ctrl+Alt+space does not conflict with
        // Ctrl+Space.
        if (switchKey.anyModifiers) {
            compared.modifiers = key.modifiers;
        }
        if (SameKeyPress(key, compared)) {
            return switchKey;
        }
    }
    return std::nullopt;
}

QString InputMethodConflictText(const KeyChord& key, const InputMethodSwitchKey& conflict) {
    QString text =
        ChordUserText(key) + QStringLiteral(" is ") + conflict.owner + u' ' + conflict.text;
    if (!conflict.where.isEmpty()) {
        text += QStringLiteral(" (") + conflict.where + u')';
    }
    return text;
}

}  // namespace tovix
