/*
 * Turns stored hot-key codes into key chords, decides for each request what a bind has to do, and
 * writes configuration lines for desktops that are set up by hand. WantedDesktopKeys makes one
 * entry per row of kDesktopKeyRequests, and both PlanDesktopKeys and DesktopKeyLines work from
 * that list. Position links the lists: index i stands for the same request in the stored keys, the
 * wanted keys, the commands and the plans. A key that cannot be used stays in its place with an
 * empty chord, so the positions hold.
 */
#include "app/DesktopKeys.h"

#include "platform/linux/ShellCommandLine.h"

namespace tovix {
namespace {

QString refusedTakenText(const KeyChord& key, const DesktopShortcut& holder) {
    return ChordUserText(key) + QStringLiteral(" is taken by ") + holder.owner;
}

struct LineFlavour {
    const char* desktop;  // as XDG_CURRENT_DESKTOP names it, compared without case
    const char* flavour;
};
// DesktopKeyLines compares the flavour texts exactly, so a renamed flavour has to change there
// too. Rows may share a flavour: LXDE gets the openbox lines.
constexpr std::array kLineFlavours{
    LineFlavour{"sway", "sway"},    LineFlavour{"i3", "i3"},     LineFlavour{"openbox", "openbox"},
    LineFlavour{"LXDE", "openbox"}, LineFlavour{"MATE", "mate"},
};

// The outer loop follows the desktop's own order, not the table's, so "foo:LXDE:sway" gives
// openbox. An empty result means no known name, which DesktopKeyLines takes as a request for all
// the blocks.
QString flavourOf(const QString& currentDesktop) {
    for (const QString& name : currentDesktop.split(u':', Qt::SkipEmptyParts)) {
        for (const LineFlavour& known : kLineFlavours) {
            if (name.compare(QLatin1String(known.desktop), Qt::CaseInsensitive) == 0) {
                return QLatin1String(known.flavour);
            }
        }
    }
    return QString();
}

QString swayLines(const std::vector<WantedKey>& wanted, const QString& program, const QString& file,
                  const QString& reload) {
    QString text = QStringLiteral("# ") + file + QStringLiteral(", then ") + reload + u'\n';
    for (const WantedKey& key : wanted) {
        if (key.chord) {
            // sway and i3 pass the text after exec to a shell, so the program's path is quoted for
            // one; a path with a space would otherwise fall apart into two words.
            text += QStringLiteral("bindsym ") + SwayChordText(*key.chord) +
                    QStringLiteral(" exec ") +
                    ShellCommandLine({program, QLatin1String(key.request->option)}) + u'\n';
        }
    }
    return text;
}

QString openboxLines(const std::vector<WantedKey>& wanted, const QString& program) {
    QString text = QStringLiteral(
        "<!-- ~/.config/openbox/rc.xml (LXDE: lxde-rc.xml), inside <keyboard>, then openbox "
        "--reconfigure -->\n");
    for (const WantedKey& key : wanted) {
        if (key.chord) {
            // Two layers, in this order: the command is quoted for the command line first and then
            // escaped for XML, since reading the file undoes the XML layer first. A path with &
            // has to stand in rc.xml as &amp;.
            text +=
                QStringLiteral("<keybind key=\"") + OpenboxChordText(*key.chord) +
                QStringLiteral("\"><action name=\"Execute\"><command>") +
                ShellCommandLine({program, QLatin1String(key.request->option)}).toHtmlEscaped() +
                QStringLiteral("</command></action></keybind>\n");
        }
    }
    return text;
}

// A text as a GVariant text inside a shell's single quotes.
QString gsettingsValue(const QString& text) {
    QString variant = text;
    // Backslashes are doubled before quotes are escaped. The other way round, the backslash put
    // before a quote would be doubled too and the quote would end the text early. So it's becomes
    // 'it\'s'.
    variant.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    // A list of one element, so that gsettings receives the whole variant, its own quotes
    // included, as a single argument.
    return ShellCommandLine({u'\'' + variant + u'\''});
}

QString mateLines(const std::vector<WantedKey>& wanted, const QString& program) {
    QString text = QStringLiteral("# MATE: run these commands\n");
    for (const WantedKey& key : wanted) {
        if (!key.chord) {
            continue;
        }
        // The path after the colon picks one instance of the schema. The request's id keeps the
        // three shortcuts apart, and running the commands again overwrites the same entries
        // instead of adding more. GSettings wants such a path to end in a slash.
        const QString target =
            QStringLiteral(
                "org.mate.control-center.keybinding:/org/mate/desktop/keybindings/"
                "tovixlanch-") +
            QLatin1String(key.request->id) + u'/';
        // Adds one command per property, so three lines per key. The action is quoted twice: once
        // as the command line the key runs, and again in gsettingsValue for the shell the line is
        // pasted into.
        const auto set = [&](const char* name, const QString& value) {
            text += QStringLiteral("gsettings set ") + target + u' ' + QLatin1String(name) + u' ' +
                    gsettingsValue(value) + u'\n';
        };
        set("name", DesktopKeyName(*key.request));
        set("action", ShellCommandLine({program, QLatin1String(key.request->option)}));
        set("binding", AcceleratorText(*key.chord));
    }
    return text;
}

}  // namespace

// The captions are Japanese text in UTF-8; the Latin-1 conversion that does for the ASCII option
// texts would garble them.
QString DesktopKeyName(const DesktopKeyRequest& request) {
    return QStringLiteral("tovixLanch: ") + QString::fromUtf8(request.caption);
}

std::vector<WantedKey> WantedDesktopKeys(const StoredHotKeys& stored) {
    std::vector<WantedKey> wanted;
    for (std::size_t i = 0; i < kDesktopKeyRequests.size(); ++i) {
        const DesktopKeyRequest& request = kDesktopKeyRequests[i];
        WantedKey key;
        // Points into the constant table, which lives as long as the program, so the pointer may
        // be copied on into the plans.
        key.request = &request;
        key.launcherHotKeyOn = stored[i].on;
        // An absent code and 0 fall together here: show-hide with neither asks HotKeyChord for
        // 'A', which is 65.
        const int code = stored[i].code.value_or(0);
        key.chord = HotKeyChord(code == 0 ? request.defaultKey : code);
        if (!key.chord) {
            key.problem = QLatin1String(request.storeKey) + u'=' + QString::number(code) +
                          QStringLiteral(" in [HOTKEY] is no key of the hot-key list");
        }
        wanted.push_back(key);
    }
    return wanted;
}

DesktopFamily DesktopFamilyOf(const QString& currentDesktop) {
    struct Known {
        const char* name;
        DesktopFamily family;
    };
    static constexpr std::array kKnown{
        Known{"KDE", DesktopFamily::Kde},
        Known{"GNOME", DesktopFamily::Gnome},
        Known{"GNOME-Flashback", DesktopFamily::Gnome},
        Known{"Budgie", DesktopFamily::Gnome},
        Known{"Unity", DesktopFamily::Gnome},
        Known{"X-Cinnamon", DesktopFamily::Cinnamon},
        Known{"Cinnamon", DesktopFamily::Cinnamon},
        Known{"XFCE", DesktopFamily::Xfce},
    };
    for (const QString& name : currentDesktop.split(u':', Qt::SkipEmptyParts)) {
        for (const Known& known : kKnown) {
            // Whole names are compared, so GNOME-Flashback needs a row of its own. "ubuntu:GNOME"
            // passes over ubuntu, which no row names, and gives Gnome.
            if (name.trimmed().compare(QLatin1String(known.name), Qt::CaseInsensitive) == 0) {
                return known.family;
            }
        }
    }
    return DesktopFamily::Other;
}

std::vector<KeyPlan> PlanDesktopKeys(const std::vector<WantedKey>& wanted,
                                     const std::vector<InputMethodSwitchKey>& switchKeys,
                                     const std::vector<DesktopShortcut>& held,
                                     const std::array<QString, 3>& commandFor) {
    // Plans are added in table order and the loop below looks back at them. commandFor is read
    // just for own shortcuts found in held, so a caller with an empty held may pass empty
    // commands.
    std::vector<KeyPlan> plans;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const WantedKey& key = wanted[i];
        KeyPlan plan;
        plan.request = key.request;
        plan.chord = key.chord;
        const QLatin1String id(key.request->id);
        // The request's own shortcuts: kept only when there is exactly one,
        // with the key and the command.
        int own = 0;
        int ownSame = 0;
        for (const DesktopShortcut& shortcut : held) {
            if (shortcut.ownId == id) {
                ++own;
                if (key.chord && SameKeyPress(shortcut.chord, *key.chord) &&
                    shortcut.command == commandFor[i]) {
                    ++ownSame;
                }
            }
        }
        const bool ownThere = own > 0;
        // Duplicates count as no match: two own shortcuts that are both right give own 2, so the
        // step is Rebind and one is written afresh. One on another key gives own 1 and ownSame 0,
        // again Rebind.
        const bool ownMatches = own == 1 && ownSame == 1;
        plan.removeOwn = ownThere;
        if (!key.chord) {
            plan.step = KeyStep::RefuseKey;
            plan.reason = key.problem;
        } else if (const std::optional<InputMethodSwitchKey> conflict =
                       FindInputMethodConflict(*key.chord, switchKeys)) {
            plan.step = KeyStep::RefuseInputMethod;
            plan.reason = InputMethodConflictText(*key.chord, *conflict);
        } else {
            plan.step = ownThere ? (ownMatches ? KeyStep::Keep : KeyStep::Rebind) : KeyStep::Bind;
            for (const DesktopShortcut& shortcut : held) {
                // Shortcuts with an ownId are passed over, so two requests can swap keys:
                // show-hide going from A to B and switch-type from B to A are both Rebind, not
                // refused.
                if (shortcut.ownId.isEmpty() && SameKeyPress(shortcut.chord, *key.chord)) {
                    plan.step = KeyStep::RefuseTaken;
                    plan.reason = refusedTakenText(*key.chord, shortcut);
                    break;
                }
            }
            // The first request in the table wins a shared key. If show-hide and switch-type both
            // want A, the second is refused and its reason names --show-hide.
            for (const KeyPlan& earlier : plans) {
                if (plan.step != KeyStep::RefuseTaken && earlier.chord &&
                    SameKeyPress(*earlier.chord, *key.chord) &&
                    earlier.step != KeyStep::RefuseKey) {
                    plan.step = KeyStep::RefuseTaken;
                    plan.reason = ChordUserText(*key.chord) + QStringLiteral(" is the key of ") +
                                  QLatin1String(earlier.request->option) + QStringLiteral(" too");
                }
            }
        }
        // Settled last, because the loops above can turn a Keep into RefuseTaken, and then the own
        // shortcut does have to go.
        if (plan.step == KeyStep::Keep) {
            plan.removeOwn = false;
        }
        plans.push_back(plan);
    }
    return plans;
}

QString DesktopKeyLines(const QString& currentDesktop, const std::vector<WantedKey>& wanted,
                        const QString& program) {
    QString text = QStringLiteral("The keys and the commands they run:\n");
    // Keys without a chord are left out here and in the blocks below, so a caller can drop a key
    // from the text by resetting its chord.
    for (const WantedKey& key : wanted) {
        if (key.chord) {
            text += QStringLiteral("  ") + ChordUserText(*key.chord) + QStringLiteral("  ") +
                    ShellCommandLine({program, QLatin1String(key.request->option)}) +
                    QStringLiteral("  (") + QLatin1String(key.request->words) +
                    QStringLiteral(")\n");
        }
    }
    const QString flavour = flavourOf(currentDesktop);
    const bool all = flavour.isEmpty();
    if (all || flavour == QLatin1String("sway")) {
        text += u'\n' + swayLines(wanted, program, QStringLiteral("sway: ~/.config/sway/config"),
                                  QStringLiteral("swaymsg reload"));
    }
    if (all || flavour == QLatin1String("i3")) {
        text += u'\n' + swayLines(wanted, program, QStringLiteral("i3: ~/.config/i3/config"),
                                  QStringLiteral("i3-msg reload"));
    }
    if (all || flavour == QLatin1String("openbox")) {
        text += u'\n' + openboxLines(wanted, program);
    }
    if (all || flavour == QLatin1String("mate")) {
        text += u'\n' + mateLines(wanted, program);
    }
    return text;
}

}  // namespace tovix
