#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "platform/linux/KeyChord.h"

namespace tovix {

// One shortcut a desktop holds: its key, whose it is in words, and, for
// one the launcher's bind wrote, which request it sends and its command.
struct DesktopShortcut {
    KeyChord chord;
    QString keyText;  // as the desktop writes it: "<Primary><Alt>t"
    QString owner;    // "custom shortcut 'Terminal'", "GNOME's 'terminal' (org.gnome…)"
    QString ownId;    // the request's id ("show-hide") when the launcher's bind wrote it
    QString command;  // the command it runs, as the desktop keeps it (own shortcuts)
};

// A shortcut the launcher's bind writes.
struct OwnShortcut {
    QString id;    // "show-hide": names the shortcut where the desktop needs a name
    QString name;  // what the desktop's settings show
    KeyChord chord;
    QString program;  // the absolute path of the program
    QString option;   // "--show-hide"
};

// The shortcut settings of one desktop, as the launcher's bind and unbind
// use them. Every call talks to the desktop at once; nothing is kept
// between calls but the connection. A failed call says why in problem().
class DesktopShortcutStore {
  public:
    virtual ~DesktopShortcutStore() = default;

    // "GNOME", "Xfce", "KDE Plasma".
    virtual QString desktopName() const = 0;
    // The command line the desktop runs for program with option, in the
    // desktop's own quoting; own shortcuts whose command differs are
    // written again.
    virtual QString commandText(const QString& program, const QString& option) const = 0;
    // The shortcuts the desktop holds, own ones among them; a store may
    // look at the keys in question only. Nothing when the desktop's
    // settings cannot be read.
    virtual std::optional<std::vector<DesktopShortcut>> list(const std::vector<KeyChord>& keys) = 0;
    // Writes one own shortcut, replacing an own one of the same id.
    virtual bool add(const OwnShortcut& shortcut) = 0;
    // Removes the own shortcuts of the id (none there: true).
    virtual bool remove(const QString& id) = 0;
    // Makes what was written take effect and last (flushes, tidies up).
    virtual bool finish() = 0;
    virtual QString problem() const = 0;
};

}  // namespace tovix
