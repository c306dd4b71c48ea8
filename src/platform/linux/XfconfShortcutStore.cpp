#include "platform/linux/XfconfShortcutStore.h"

#include <QStringList>
#include <map>

#include "platform/linux/SessionBusCalls.h"
#include "platform/linux/ShellCommandLine.h"

namespace tovix {
namespace {

constexpr char kService[] = "org.xfce.Xfconf";
constexpr char kPath[] = "/org/xfce/Xfconf";
constexpr char kInterface[] = "org.xfce.Xfconf";

constexpr char kCommandsCustom[] = "/commands/custom";
constexpr char kCommandsDefault[] = "/commands/default";
constexpr char kWindowManagerCustom[] = "/xfwm4/custom";
constexpr char kWindowManagerDefault[] = "/xfwm4/default";

const QStringList kRequestOptions{QStringLiteral("--show-hide"), QStringLiteral("--switch-type"),
                                  QStringLiteral("--command-input")};

// Every property of the channel with its value.
using Properties = std::map<QString, GVariantPtr>;

class XfconfShortcutStore final : public DesktopShortcutStore {
  public:
    QString desktopName() const override { return QStringLiteral("Xfce"); }

    QString commandText(const QString& program, const QString& option) const override {
        return ShellCommandLine({program, option});
    }

    std::optional<std::vector<DesktopShortcut>> list(const std::vector<KeyChord>&) override {
        const std::optional<Properties> properties = readAll();
        if (!properties) {
            return std::nullopt;
        }
        std::vector<DesktopShortcut> shortcuts;
        collect(*properties,
                overridden(*properties, kCommandsCustom) ? kCommandsCustom : kCommandsDefault,
                QStringLiteral("Xfce's command"), shortcuts);
        collect(*properties,
                overridden(*properties, kWindowManagerCustom) ? kWindowManagerCustom
                                                              : kWindowManagerDefault,
                QStringLiteral("Xfce's window-manager action"), shortcuts);
        return shortcuts;
    }

    bool add(const OwnShortcut& shortcut) override {
        std::optional<Properties> properties = readAll();
        if (!properties) {
            return false;
        }
        if (!overridden(*properties, kCommandsCustom) && !copyDefaults(*properties)) {
            return false;
        }
        if (!removeOwn(*properties, shortcut.option)) {
            return false;
        }
        const QString property =
            QLatin1String(kCommandsCustom) + u'/' + AcceleratorText(shortcut.chord);
        return set(property,
                   g_variant_new_string(
                       commandText(shortcut.program, shortcut.option).toUtf8().constData()));
    }

    bool remove(const QString& id) override {
        const std::optional<Properties> properties = readAll();
        return properties && removeOwn(*properties, QStringLiteral("--") + id);
    }

    bool finish() override { return true; }

    QString problem() const override { return calls_.problem(); }

    SessionBusCalls& calls() { return calls_; }

  private:
    std::optional<Properties> readAll() {
        const GVariantPtr reply = calls_.call(kService, kPath, kInterface, "GetAllProperties",
                                              g_variant_new("(ss)", kXfconfShortcutsChannel, "/"),
                                              G_VARIANT_TYPE("(a{sv})"));
        if (!reply) {
            // A channel that holds nothing yet is no failure.
            if (calls_.problem().contains(QStringLiteral("does not exist"))) {
                return Properties();
            }
            return std::nullopt;
        }
        Properties properties;
        GVariantIter* iter = nullptr;
        g_variant_get(reply.get(), "(a{sv})", &iter);
        const gchar* name = nullptr;
        GVariant* value = nullptr;
        while (g_variant_iter_next(iter, "{&sv}", &name, &value)) {
            properties[QString::fromUtf8(name)] = GVariantPtr(value);
        }
        g_variant_iter_free(iter);
        return properties;
    }

    static bool overridden(const Properties& properties, const char* base) {
        const auto found = properties.find(QLatin1String(base) + QStringLiteral("/override"));
        return found != properties.end() &&
               g_variant_is_of_type(found->second.get(), G_VARIANT_TYPE_BOOLEAN) &&
               g_variant_get_boolean(found->second.get());
    }

    // The shortcuts directly under base: "<base>/<accelerator>" = a text.
    void collect(const Properties& properties, const char* base, const QString& kind,
                 std::vector<DesktopShortcut>& shortcuts) {
        const QString prefix = QLatin1String(base) + u'/';
        for (const auto& [property, value] : properties) {
            if (!property.startsWith(prefix) ||
                !g_variant_is_of_type(value.get(), G_VARIANT_TYPE_STRING)) {
                continue;
            }
            const QString accelerator = property.mid(prefix.size());
            const std::optional<KeyChord> chord = ParseAccelerator(accelerator);
            if (accelerator.contains(u'/') || !chord) {
                continue;
            }
            DesktopShortcut shortcut;
            shortcut.chord = *chord;
            shortcut.keyText = accelerator;
            shortcut.command = QString::fromUtf8(g_variant_get_string(value.get(), nullptr));
            shortcut.owner = kind + QStringLiteral(" '") + shortcut.command + u'\'';
            if (qstrcmp(base, kCommandsCustom) == 0) {
                if (const std::optional<QString> option =
                        OwnCommandOption(shortcut.command, kRequestOptions)) {
                    shortcut.ownId = option->mid(2);
                }
            }
            shortcuts.push_back(shortcut);
        }
    }

    bool copyDefaults(const Properties& properties) {
        const QString prefix = QLatin1String(kCommandsDefault) + u'/';
        for (const auto& [property, value] : properties) {
            if (property.startsWith(prefix) &&
                !set(QLatin1String(kCommandsCustom) + u'/' + property.mid(prefix.size()),
                     value.get())) {
                return false;
            }
        }
        return set(QLatin1String(kCommandsCustom) + QStringLiteral("/override"),
                   g_variant_new_boolean(TRUE));
    }

    bool removeOwn(const Properties& properties, const QString& option) {
        const QString prefix = QLatin1String(kCommandsCustom) + u'/';
        for (const auto& [property, value] : properties) {
            if (!property.startsWith(prefix) || property.mid(prefix.size()).contains(u'/') ||
                !g_variant_is_of_type(value.get(), G_VARIANT_TYPE_STRING)) {
                continue;
            }
            const std::optional<QString> own = OwnCommandOption(
                QString::fromUtf8(g_variant_get_string(value.get(), nullptr)), kRequestOptions);
            if (own == option && !calls_.call(kService, kPath, kInterface, "ResetProperty",
                                              g_variant_new("(ssb)", kXfconfShortcutsChannel,
                                                            property.toUtf8().constData(), TRUE),
                                              nullptr)) {
                return false;
            }
        }
        return true;
    }

    // value: a floating one is taken over; of another a reference is taken.
    bool set(const QString& property, GVariant* value) {
        return calls_
                   .call(kService, kPath, kInterface, "SetProperty",
                         g_variant_new("(ssv)", kXfconfShortcutsChannel,
                                       property.toUtf8().constData(), value),
                         nullptr)
                   .get() != nullptr;
    }

    SessionBusCalls calls_;
};

}  // namespace

std::unique_ptr<DesktopShortcutStore> OpenXfconfShortcutStore() {
    auto store = std::make_unique<XfconfShortcutStore>();
    if (!store->calls().connected() || !store->calls().serviceAvailable(kService)) {
        return nullptr;
    }
    return store;
}

}  // namespace tovix
