/*
 * Keeps the launcher's shortcuts in KDE by calling kglobalaccel over the session bus and by
 * writing the desktop entry whose actions the service runs. OpenKGlobalAccelShortcutStore hands
 * out a store only when the service can be reached. From there list() reports who holds which key,
 * add() writes the entry and then claims the key, and remove() gives up one action. finish()
 * belongs after the removals, because it deletes the entry once no own action holds a key. When
 * add(), remove() or finish() returns false, problem() has the reason.
 */
#include "platform/linux/KGlobalAccelShortcutStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <array>

#include "platform/linux/SessionBusCalls.h"

namespace tovix {
namespace {

constexpr char kService[] = "org.kde.kglobalaccel";
constexpr char kPath[] = "/kglobalaccel";
constexpr char kInterface[] = "org.kde.KGlobalAccel";
constexpr char kFriendlyName[] = "tovixLanch";
// The component's own action for the entry's main command, which the
// service makes for every entry.
constexpr char kLaunchAction[] = "_launch";

// setShortcut's flags: the action is there now, and the keys given are
// the keys (not the ones the service remembers).
constexpr guint32 kSetPresent = 2;
// Both flags are passed together, as 2 | 4 = 6.
constexpr guint32 kNoAutoloading = 4;

// id names the action both at the service and in the entry's group heading, option is what its
// Exec line passes to the program, and name is the UTF-8 label shown for it.
struct EntryAction {
    const char* id;
    const char* option;
    const char* name;
};
// writeEntry spells the same ids out again in its Actions= line, so a change here needs the same
// change there.
constexpr std::array kActions{
    EntryAction{"show-hide", "--show-hide", "メインWindowの表示・非表示"},
    EntryAction{"switch-type", "--switch-type", "Windowのモード切り替え"},
    EntryAction{"command-input", "--command-input", "コマンド入力Windowの表示・非表示"},
};

// ["tovixlanch-keys.desktop", action, "tovixLanch", friendly name]
GVariant* actionId(const QString& action, const QString& friendly) {
    const QByteArray a = action.toUtf8();
    const QByteArray f = friendly.toUtf8();
    const char* const parts[] = {kKGlobalAccelComponent, a.constData(), kFriendlyName,
                                 f.constData()};
    // GLib copies the strings, so the two byte arrays need to live only until here. The result is
    // a floating reference, which the "@as" in the callers' g_variant_new takes over.
    return g_variant_new_strv(parts, 4);
}

// The Exec of one action in the entry's text, as written there.
QString entryExec(const QString& entryText, const QString& action) {
    const QString header = QStringLiteral("[Desktop Action ") + action + u']';
    bool inGroup = false;
    for (const QString& line : entryText.split(u'\n')) {
        if (line.startsWith(u'[')) {
            // Each heading line sets this anew, so an Exec= of the main group or of another action
            // is not taken for this one's.
            inGroup = line == header;
        } else if (inGroup && line.startsWith(QLatin1String("Exec="))) {
            return line.mid(5);
        }
    }
    return QString();
}

class KGlobalAccelShortcutStore final : public DesktopShortcutStore {
  public:
    explicit KGlobalAccelShortcutStore(DesktopExecLine execLine) : execLine_(std::move(execLine)) {}

    QString desktopName() const override { return QStringLiteral("KDE Plasma"); }

    QString commandText(const QString& program, const QString& option) const override {
        return execLine_(program, option);
    }

    // Works in two passes: first the keys of the own actions, then the foreign holder of each key
    // asked about. A call without a reply gives nothing at all rather than a partial list, which
    // could make a taken key look free.
    std::optional<std::vector<DesktopShortcut>> list(const std::vector<KeyChord>& keys) override {
        std::vector<DesktopShortcut> shortcuts;
        QFile file(KGlobalAccelEntryPath());
        // Without a readable entry the text is empty, and the own shortcuts are still listed, with
        // an empty command.
        const QString entry = QFileInfo(file).isFile() && file.open(QIODevice::ReadOnly)
                                  ? QString::fromUtf8(file.readAll())
                                  : QString();
        // The keys the own actions hold.
        for (const EntryAction& action : kActions) {
            const std::optional<std::vector<int>> codes = heldCodes(action);
            if (!codes) {
                return std::nullopt;
            }
            // An action may hold several keys, and each becomes a shortcut of its own, even one
            // that is not among the keys asked about.
            for (int code : *codes) {
                DesktopShortcut shortcut;
                shortcut.chord = chordOf(code, keys);
                shortcut.keyText = QString::number(code);
                shortcut.owner =
                    QStringLiteral("tovixLanch's '") + QLatin1String(action.id) + u'\'';
                shortcut.ownId = QLatin1String(action.id);
                shortcut.command = entryExec(entry, QLatin1String(action.id));
                shortcuts.push_back(shortcut);
            }
        }
        // Who holds each key in question.
        for (const KeyChord& key : keys) {
            const int code = QtKeyCode(key);
            // A key that has no Qt code cannot be asked about, so it is passed over and does not
            // fail the list.
            if (code == 0) {
                continue;
            }
            const GVariantPtr reply =
                calls_.call(kService, kPath, kInterface, "action", g_variant_new("(i)", code),
                            G_VARIANT_TYPE("(as)"));
            if (!reply) {
                return std::nullopt;
            }
            gsize count = 0;
            GVariant* names = g_variant_get_child_value(reply.get(), 0);
            const gchar** parts = g_variant_get_strv(names, &count);
            // The names come in the order actionId builds them: component, action, then the
            // friendly name of each. Fewer than four adds nothing, and the own component is
            // skipped because the first pass has already listed it.
            if (count >= 4 && g_strcmp0(parts[0], kKGlobalAccelComponent) != 0) {
                DesktopShortcut shortcut;
                shortcut.chord = key;
                shortcut.keyText = QString::number(code);
                shortcut.owner = QString::fromUtf8(parts[2]) + QStringLiteral("'s '") +
                                 QString::fromUtf8(parts[3]) + QStringLiteral("' (") +
                                 QString::fromUtf8(parts[0]) + u'/' + QString::fromUtf8(parts[1]) +
                                 u')';
                shortcuts.push_back(shortcut);
            }
            // Only the array is freed: the strings in it belong to names, which therefore has to
            // outlive their last use above.
            g_free(parts);
            g_variant_unref(names);
        }
        return shortcuts;
    }

    // The steps run from local to remote: key code, entry file, registration, key. A key without a
    // code or a failed write thus ends the call before the service has been told anything.
    bool add(const OwnShortcut& shortcut) override {
        const int code = QtKeyCode(shortcut.chord);
        if (code == 0) {
            problem_ = QStringLiteral("KDE has no number for the key");
            return false;
        }
        if (!writeEntry(shortcut.program)) {
            return false;
        }
        if (!calls_.call(kService, kPath, kInterface, "doRegister",
                         g_variant_new("(@as)", actionId(shortcut.id, shortcut.name)), nullptr)) {
            return failed();
        }
        const gint32 keys[] = {code};
        const GVariantPtr reply = calls_.call(
            kService, kPath, kInterface, "setShortcut",
            g_variant_new("(@as@aiu)", actionId(shortcut.id, shortcut.name),
                          g_variant_new_fixed_array(G_VARIANT_TYPE_INT32, keys, 1, sizeof(gint32)),
                          kSetPresent | kNoAutoloading),
            G_VARIANT_TYPE("(ai)"));
        if (!reply) {
            return failed();
        }
        // The reply lists the keys the action has now. codesOf drops zeros, so a reply of [0]
        // becomes an empty list and counts as a refusal, as does any other key.
        if (codesOf(reply.get()) != std::vector<int>{code}) {
            problem_ = QStringLiteral("KDE did not give the action the key");
            return false;
        }
        return true;
    }

    bool remove(const QString& id) override {
        if (!calls_.call(kService, kPath, kInterface, "unregister",
                         g_variant_new("(ss)", kKGlobalAccelComponent, id.toUtf8().constData()),
                         G_VARIANT_TYPE("(b)"))) {
            return failed();
        }
        return true;
    }

    bool finish() override {
        // The entry stays while an own action holds a key.
        for (const EntryAction& action : kActions) {
            const std::optional<std::vector<int>> codes = heldCodes(action);
            if (!codes) {
                return failed();
            }
            // One key still held is enough to leave both the entry and the component's
            // registration alone; that is a success, not a failure.
            if (!codes->empty()) {
                return true;
            }
        }
        // The result is not looked at, so the entry is removed below even if the service does not
        // answer this call.
        calls_.call(kService, kPath, kInterface, "unregister",
                    g_variant_new("(ss)", kKGlobalAccelComponent, kLaunchAction),
                    G_VARIANT_TYPE("(b)"));
        const QString path = KGlobalAccelEntryPath();
        // exists() follows links and is false for a dangling one, hence the second test. remove()
        // takes away the link itself, not its target. An entry that is already gone counts as
        // success.
        if ((QFileInfo::exists(path) || QFileInfo(path).isSymLink()) && !QFile::remove(path)) {
            problem_ = QStringLiteral("cannot remove ") + path;
            return false;
        }
        return true;
    }

    QString problem() const override { return problem_; }

    SessionBusCalls& calls() { return calls_; }

  private:
    // The key codes kglobalaccel holds for an own action; nothing when it
    // does not answer.
    std::optional<std::vector<int>> heldCodes(const EntryAction& action) {
        const GVariantPtr reply = calls_.call(
            kService, kPath, kInterface, "shortcut",
            g_variant_new("(@as)", actionId(QLatin1String(action.id), {})), G_VARIANT_TYPE("(ai)"));
        if (!reply) {
            return std::nullopt;
        }
        return codesOf(reply.get());
    }

    // Reads the integer array that is the reply's first member. Zeros are left out, so an empty
    // result means that the action holds no key.
    static std::vector<int> codesOf(GVariant* reply) {
        std::vector<int> codes;
        GVariant* array = g_variant_get_child_value(reply, 0);
        gsize count = 0;
        const auto* values =
            static_cast<const gint32*>(g_variant_get_fixed_array(array, &count, sizeof(gint32)));
        for (gsize i = 0; i < count; ++i) {
            if (values[i] != 0) {
                codes.push_back(values[i]);
            }
        }
        // values points into the array's own memory, so the array is released only after the
        // numbers are copied.
        g_variant_unref(array);
        return codes;
    }

    // The chord a code stands for: one of the keys in question when it is
    // that key's code, else a chord no key equals.
    static KeyChord chordOf(int code, const std::vector<KeyChord>& keys) {
        // QtKeyCode gives 0 for a key it cannot express, but codesOf lets no 0 through, so such a
        // key is never matched by mistake.
        for (const KeyChord& key : keys) {
            if (QtKeyCode(key) == code) {
                return key;
            }
        }
        return KeyChord{0, QStringLiteral("KDE key ") + QString::number(code)};
    }

    // Writes the whole entry with all the actions each time, whichever one is being added, so the
    // shortcuts added earlier keep their commands.
    bool writeEntry(const QString& program) {
        QString text = QStringLiteral(
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=tovixLanch\n"
            "Comment=Keys bound by tovixlanch --bind-desktop-keys\n"
            "Icon=tovixlanch\n");
        text += QStringLiteral("Exec=") + execLine_(program, QString()) + u'\n';
        text += QStringLiteral("Actions=show-hide;switch-type;command-input;\n");
        for (const EntryAction& action : kActions) {
            text += QStringLiteral("\n[Desktop Action ") + QLatin1String(action.id) +
                    QStringLiteral("]\nName=") + QString::fromUtf8(action.name) +
                    QStringLiteral("\nExec=") + execLine_(program, QLatin1String(action.option)) +
                    u'\n';
        }
        // A new file beside the old name, then renamed over it: a link or
        // anything else planted at the name is replaced, never followed.
        const QString path = KGlobalAccelEntryPath();
        QSaveFile file(path);
        // The directory has to exist before the file can be opened beside its final name. Only
        // commit() replaces the old entry; when an earlier step fails, the QSaveFile is destroyed
        // uncommitted and the old entry stays as it was.
        if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly) ||
            file.write(text.toUtf8()) < 0 || !file.commit()) {
            problem_ =
                QStringLiteral("cannot write ") + path + QStringLiteral(": ") + file.errorString();
            return false;
        }
        return true;
    }

    // Takes over the bus's message for problem() and returns false, so that a caller can end with
    // "return failed();".
    bool failed() {
        problem_ = calls_.problem();
        return false;
    }

    DesktopExecLine execLine_;
    SessionBusCalls calls_;
    QString problem_;
};

}  // namespace

QString KGlobalAccelEntryPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("kglobalaccel/") + QLatin1String(kKGlobalAccelComponent));
}

std::unique_ptr<DesktopShortcutStore> OpenKGlobalAccelShortcutStore(DesktopExecLine execLine) {
    auto store = std::make_unique<KGlobalAccelShortcutStore>(std::move(execLine));
    // The connection is tested first; the service is asked for only when there is one.
    if (!store->calls().connected() || !store->calls().serviceAvailable(kService)) {
        return nullptr;
    }
    return store;
}

}  // namespace tovix
