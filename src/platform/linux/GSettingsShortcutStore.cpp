/*
 * Keeps custom shortcuts in GSettings for desktops that differ only in their
 * GSettingsShortcutLayout. The data lies in two places: a list key that names the entries, and for
 * each entry a relocatable settings object with its name, command and binding. ownEntry, ownId and
 * entryPath hide whether the list holds paths or bare names. add fills the entry before listing
 * it, and remove unlists it before clearing it, so the list does not point to a half-written
 * entry. finish has to follow the changes, because GSettings may still be writing them.
 */
#include "platform/linux/GSettingsShortcutStore.h"

#include <QFileInfo>

#include "platform/linux/GSettingsAccess.h"
#include "platform/linux/ShellCommandLine.h"

namespace tovix {
namespace {

// The only mark by which own entries are known again. With another prefix, ownId would take
// entries written earlier for the user's, and remove would not find them.
constexpr char kOwnPrefix[] = "tovixlanch-";

class GSettingsShortcutStore final : public DesktopShortcutStore {
  public:
    GSettingsShortcutStore(const GSettingsShortcutLayout& layout, GObjectPtr<GSettings> list)
        : layout_(layout), list_(std::move(list)) {}

    QString desktopName() const override { return QLatin1String(layout_.desktop); }

    QString commandText(const QString& program, const QString& option) const override {
        return ShellCommandLine({program, option});
    }

    // Ignores the keys asked for and returns all shortcuts it can parse: first the custom entries,
    // then the desktop's own. Entries and schemas that cannot be opened are passed over, so the
    // result may be empty but is never nullopt.
    std::optional<std::vector<DesktopShortcut>> list(const std::vector<KeyChord>&) override {
        std::vector<DesktopShortcut> shortcuts;
        for (const QString& entry : ReadTexts(list_.get(), layout_.listKey)) {
            const QString path = entryPath(entry);
            const GObjectPtr<GSettings> settings = openEntry(path);
            if (!settings) {
                continue;
            }
            const QString name = ReadTexts(settings.get(), "name").value(0);
            const QString command = ReadTexts(settings.get(), "command").value(0);
            // ReadTexts covers both forms of "binding", a text or a list. An entry with two keys
            // gives two shortcuts with the same owner, ownId and command; a disabled or unparsable
            // binding gives none.
            for (const QString& binding : ReadTexts(settings.get(), "binding")) {
                if (const std::optional<KeyChord> chord = ParseAccelerator(binding)) {
                    DesktopShortcut shortcut;
                    shortcut.chord = *chord;
                    shortcut.keyText = binding;
                    shortcut.owner = QStringLiteral("the custom shortcut '") + name + u'\'';
                    shortcut.ownId = ownId(entry);
                    shortcut.command = command;
                    shortcuts.push_back(shortcut);
                }
            }
        }
        for (const char* schema : layout_.ownSchemas) {
            const GObjectPtr<GSettings> settings = OpenInstalledSettings(schema);
            if (!settings) {
                continue;
            }
            for (const QString& key : TextKeys(settings.get())) {
                // In both layouts the list schema is also among ownSchemas, and its list key has
                // type "as", so without this the entries' names would be tried as accelerators.
                if (key == QLatin1String(layout_.listKey)) {
                    continue;
                }
                for (const QString& binding : ReadTexts(settings.get(), key.toUtf8().constData())) {
                    if (const std::optional<KeyChord> chord = ParseAccelerator(binding)) {
                        // ownId and command stay empty, which sets the desktop's own bindings
                        // apart from those written by add.
                        DesktopShortcut shortcut;
                        shortcut.chord = *chord;
                        shortcut.keyText = binding;
                        shortcut.owner = desktopName() + QStringLiteral("'s '") + key +
                                         QStringLiteral("' (") + QLatin1String(schema) + u')';
                        shortcuts.push_back(shortcut);
                    }
                }
            }
        }
        return shortcuts;
    }

    bool add(const OwnShortcut& shortcut) override {
        const QString entry = ownEntry(shortcut.id);
        const GObjectPtr<GSettings> settings = openEntry(entryPath(entry));
        if (!settings) {
            problem_ = QStringLiteral("the schema ") + QLatin1String(layout_.entrySchema) +
                       QStringLiteral(" is not installed");
            return false;
        }
        const QByteArray name = shortcut.name.toUtf8();
        const QByteArray command = commandText(shortcut.program, shortcut.option).toUtf8();
        const QByteArray binding = AcceleratorText(shortcut.chord).toUtf8();
        // The chain stops at the first refused write, and what was written before it stays. The
        // list is then left as it is too.
        bool written = g_settings_set_string(settings.get(), "name", name.constData()) &&
                       g_settings_set_string(settings.get(), "command", command.constData());
        // GSettings takes a value only in the type the schema gives the key, so the layout has to
        // say which one "binding" has.
        if (layout_.bindingIsList) {
            const char* const bindings[] = {binding.constData(), nullptr};
            written = written && g_settings_set_strv(settings.get(), "binding", bindings);
        } else {
            written =
                written && g_settings_set_string(settings.get(), "binding", binding.constData());
        }
        QStringList entries = ReadTexts(list_.get(), layout_.listKey);
        // Adding an id again rewrites the entry's keys in place; the list gets no duplicate and
        // the entry keeps its position.
        if (!entries.contains(entry)) {
            entries.push_back(entry);
            written = written && setList(entries);
        }
        if (!written) {
            problem_ = QStringLiteral("GSettings refused the change (the keys are not writable)");
        }
        return written;
    }

    bool remove(const QString& id) override {
        const QString entry = ownEntry(id);
        QStringList entries = ReadTexts(list_.get(), layout_.listKey);
        bool done = true;
        // Takes out repeated mentions as well. When the list did not name the entry, it is not
        // written at all.
        if (entries.removeAll(entry) > 0) {
            // A reset drops the user's value, while writing an equal list would store one. With an
            // empty default and a single own entry, the removal leaves an empty list, so the key
            // is reset.
            if (entries == DefaultTexts(list_.get(), layout_.listKey)) {
                g_settings_reset(list_.get(), layout_.listKey);
            } else {
                done = setList(entries);
            }
        }
        // Done even when the list did not name the entry, which clears keys left by an add that
        // got no further than the entry. The outcome of these resets does not affect the result.
        if (const GObjectPtr<GSettings> settings = openEntry(entryPath(entry))) {
            for (const char* key : {"name", "command", "binding"}) {
                g_settings_reset(settings.get(), key);
            }
        }
        if (!done) {
            problem_ = QStringLiteral("GSettings refused the change (the keys are not writable)");
        }
        return done;
    }

    bool finish() override {
        // Blocks until pending writes are through; a process that exits earlier may lose them. The
        // call reports no status, hence the fixed answer.
        g_settings_sync();
        return true;
    }

    QString problem() const override { return problem_; }

  private:
    // For "show-hide" this gives "tovixlanch-show-hide" where the list holds names, and entryBase
    // + "tovixlanch-show-hide/" where it holds paths.
    QString ownEntry(const QString& id) const {
        const QString name = QLatin1String(kOwnPrefix) + id;
        return layout_.listHoldsPaths ? QLatin1String(layout_.entryBase) + name + u'/' : name;
    }
    // The reverse of ownEntry: strips the base and the closing slash, then the prefix. A user's
    // entry such as "custom0" lacks the prefix and gives an empty id.
    QString ownId(const QString& entry) const {
        QString name = entry;
        if (layout_.listHoldsPaths) {
            if (!name.startsWith(QLatin1String(layout_.entryBase)) || !name.endsWith(u'/')) {
                return QString();
            }
            name = name.mid(qsizetype(qstrlen(layout_.entryBase)));
            name.chop(1);
        }
        return name.startsWith(QLatin1String(kOwnPrefix)) ? name.mid(qstrlen(kOwnPrefix))
                                                          : QString();
    }
    QString entryPath(const QString& entry) const {
        return layout_.listHoldsPaths ? entry : QLatin1String(layout_.entryBase) + entry + u'/';
    }
    // The list can hold whatever a user or another program put there, so its paths are checked
    // before GLib sees them. A null result means either a malformed path or a schema that is not
    // installed.
    GObjectPtr<GSettings> openEntry(const QString& path) const {
        // GSettings takes only well-formed paths ("/a/b/", no "//").
        if (!path.startsWith(u'/') || !path.endsWith(u'/') || path.contains(QStringLiteral("//"))) {
            return nullptr;
        }
        return OpenInstalledSettings(layout_.entrySchema, path.toUtf8().constData());
    }
    bool setList(const QStringList& entries) {
        std::vector<QByteArray> bytes;
        for (const QString& entry : entries) {
            bytes.push_back(entry.toUtf8());
        }
        // These pointers lead into bytes, which must therefore outlive the call below. The closing
        // nullptr ends the array for GLib.
        std::vector<const char*> strings;
        for (const QByteArray& entry : bytes) {
            strings.push_back(entry.constData());
        }
        strings.push_back(nullptr);
        return g_settings_set_strv(list_.get(), layout_.listKey, strings.data());
    }

    // Held by reference, so the layout must outlive the store; the two layouts below are function
    // statics and do.
    const GSettingsShortcutLayout& layout_;
    // Not null, and its schema has listKey: OpenGSettingsShortcutStore checks both before it
    // builds the store.
    GObjectPtr<GSettings> list_;
    // The reason for the latest failure; a later success does not clear it.
    QString problem_;
};

}  // namespace

const GSettingsShortcutLayout& GnomeShortcutLayout() {
    static const GSettingsShortcutLayout layout{
        "GNOME",
        "org.gnome.settings-daemon.plugins.media-keys",
        "custom-keybindings",
        true,
        "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding",
        "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/",
        false,
        {"org.gnome.settings-daemon.plugins.media-keys", "org.gnome.desktop.wm.keybindings",
         "org.gnome.mutter.keybindings", "org.gnome.mutter.wayland.keybindings",
         "org.gnome.shell.keybindings"},
    };
    return layout;
}

// Differs from GNOME in form as well as in names: the list holds bare names, which entryPath turns
// into paths, and "binding" is a list.
const GSettingsShortcutLayout& CinnamonShortcutLayout() {
    static const GSettingsShortcutLayout layout{
        "Cinnamon",
        "org.cinnamon.desktop.keybindings",
        "custom-list",
        false,
        "org.cinnamon.desktop.keybindings.custom-keybinding",
        "/org/cinnamon/desktop/keybindings/custom-keybindings/",
        true,
        {"org.cinnamon.desktop.keybindings", "org.cinnamon.desktop.keybindings.wm",
         "org.cinnamon.desktop.keybindings.media-keys"},
    };
    return layout;
}

std::unique_ptr<DesktopShortcutStore> OpenGSettingsShortcutStore(
    const GSettingsShortcutLayout& layout) {
    GObjectPtr<GSettings> list = OpenInstalledSettings(layout.listSchema);
    // The key is checked once here because setList and the reset in remove use it without asking,
    // and GLib ends the process over an unknown key.
    if (!list || !SettingsHaveKey(list.get(), layout.listKey)) {
        return nullptr;
    }
    return std::make_unique<GSettingsShortcutStore>(layout, std::move(list));
}

}  // namespace tovix
