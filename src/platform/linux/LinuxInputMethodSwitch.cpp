/*
 * Turns the active input method off before text entry and puts it back later. SwitchToDirectInput
 * tries fcitx5 and IBus in the order InputMethodOrder gives and returns a Previous from the first
 * one that really was switched; Restore takes that Previous and undoes the change on the same
 * input method. fcitx5 is reached over the shared session bus, IBus over a private connection
 * opened for one operation and closed again by name. Failed calls lead to an empty result, not to
 * an error for the caller.
 */
#include "platform/linux/LinuxInputMethodSwitch.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QStandardPaths>
#include <QUuid>

#include "platform/linux/InputMethodRules.h"

namespace tovix {

namespace {

// Controller1.State: 0 no input context, 1 direct input, 2 the input method on.
constexpr int kFcitxOn = 2;

const QString kIBusService = QStringLiteral("org.freedesktop.IBus");
const QString kIBusPath = QStringLiteral("/org/freedesktop/IBus");
const QString kIBusInterface = QStringLiteral("org.freedesktop.IBus");

// A call that never starts the service it names, and its answer; an error
// message when there is none.
QDBusMessage Call(const QDBusConnection& bus, const QString& service, const QString& path,
                  const QString& interface, const QString& method,
                  const QList<QVariant>& arguments = {}) {
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setAutoStartService(false);
    message.setArguments(arguments);
    // Block waits without running the event loop, so this thread stands still until the reply or
    // the timeout. A timeout comes back as an error message too, which is why callers test type()
    // for ReplyMessage.
    return bus.call(message, QDBus::Block, LinuxInputMethodSwitch::kCallTimeoutMs);
}

// The name in an IBusEngineDesc as IBus sends it: a structure of its type
// name, its attachments and then the engine's name.
QString EngineName(const QDBusArgument& description) {
    QString type;
    QString name;
    description.beginStructure();
    description >> type;
    // The attachments are not needed, but D-Bus data can only be read in sequence: every entry has
    // to be taken out before the name behind the map is reached.
    description.beginMap();
    while (!description.atEnd()) {
        QString key;
        QDBusVariant value;
        description.beginMapEntry();
        description >> key >> value;
        description.endMapEntry();
    }
    description.endMap();
    description >> name;
    description.endStructure();
    // The type name is compared only after the whole structure has been read; a structure of
    // another type yields an empty name.
    return type == QLatin1String("IBusEngineDesc") ? name : QString();
}

// The engine's name in a value that holds its description, inside as many
// variants as it came in (a property of type "v" read with Get comes in two).
QString EngineNameOf(QVariant value) {
    // Each pass takes off one variant layer, so a description in two variants needs two passes and
    // a bare one none. Whatever remains must be a QDBusArgument, else the name is empty.
    while (value.metaType() == QMetaType::fromType<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    return value.metaType() == QMetaType::fromType<QDBusArgument>()
               ? EngineName(value.value<QDBusArgument>())
               : QString();
}
// The first of the two files that opens and holds more than blanks wins; trimming takes off the
// line end, which must not get into the address file's name.
QString MachineId() {
    for (const char* path : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly)) {
            const QString id = QString::fromLatin1(file.readAll()).trimmed();
            if (!id.isEmpty()) {
                return id;
            }
        }
    }
    return QString();
}

// A set IBUS_ADDRESS wins over the address file. The result is empty when no file name can be
// formed or the file does not open, and ibus() then makes no connection.
QString IBusAddress() {
    const QString fromEnvironment = qEnvironmentVariable("IBUS_ADDRESS");
    if (!fromEnvironment.isEmpty()) {
        return fromEnvironment;
    }
    const std::optional<QString> file =
        IBusAddressFile(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                        MachineId(), qEnvironmentVariable("DISPLAY"));
    QFile address(file.value_or(QString()));
    return file && address.open(QIODevice::ReadOnly) ? IBusAddressIn(address.read(4096))
                                                     : QString();
}

}  // namespace

std::optional<InputMethodSwitch::Previous> LinuxInputMethodSwitch::SwitchToDirectInput() {
    // An input method that is absent, already off or fails to answer gives nothing, and the loop
    // goes on to the next. One fcitx5 attempt makes at most two calls (2 x 300 ms), one IBus
    // attempt three (3 x 300 ms).
    for (const InputMethodKind kind : InputMethodOrder(qEnvironmentVariable("QT_IM_MODULE"))) {
        const std::optional<Previous> previous =
            kind == InputMethodKind::Fcitx5 ? fcitxToDirectInput() : ibusToDirectInput();
        if (previous) {
            return previous;
        }
    }
    return std::nullopt;
}

std::optional<InputMethodSwitch::Previous> LinuxInputMethodSwitch::fcitxToDirectInput() {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return std::nullopt;
    }
    const QDBusMessage state =
        Call(bus, kFcitxService, kFcitxPath, kFcitxController, QStringLiteral("State"));
    // A reply without arguments gives an invalid QVariant, which toInt() turns into 0, so it
    // counts as not on. States 0 and 1 also end here: reporting them as switched would make
    // Restore turn on an input method that was off.
    if (state.type() != QDBusMessage::ReplyMessage ||
        state.arguments().value(0).toInt() != kFcitxOn) {
        return std::nullopt;
    }
    const QDBusMessage off =
        Call(bus, kFcitxService, kFcitxPath, kFcitxController, QStringLiteral("Deactivate"));
    if (off.type() != QDBusMessage::ReplyMessage) {
        return std::nullopt;
    }
    return Previous{Previous::Kind::Fcitx5, QString()};
}

std::optional<QDBusConnection> LinuxInputMethodSwitch::ibus() {
    const QString address = IBusAddress();
    if (address.isEmpty()) {
        return std::nullopt;
    }
    // Qt keeps connections by name and hands back the existing one for a name in use, so a fresh
    // UUID is what makes each connection new.
    const QString name = QStringLiteral("tovix-ibus-") + QUuid::createUuid().toString();
    QDBusConnection bus = QDBusConnection::connectToBus(address, name);
    if (!bus.isConnected()) {
        // Even a failed connection stays registered under its name until it is removed. On success
        // that duty passes to the caller, who disconnects with bus->name().
        QDBusConnection::disconnectFromBus(name);
        return std::nullopt;
    }
    return bus;
}

std::optional<InputMethodSwitch::Previous> LinuxInputMethodSwitch::ibusToDirectInput() {
    std::optional<QDBusConnection> bus = ibus();
    if (!bus) {
        return std::nullopt;
    }
    std::optional<Previous> previous;
    const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
    const QDBusMessage global =
        Call(*bus, kIBusService, kIBusPath, properties, QStringLiteral("Get"),
             {kIBusInterface, QStringLiteral("GlobalEngine")});
    const QString engine = global.type() == QDBusMessage::ReplyMessage
                               ? EngineNameOf(global.arguments().value(0))
                               : QString();
    // A keyboard engine is direct input already, and an empty name means the engine could not be
    // read; in both cases nothing is changed and previous stays empty.
    if (!engine.isEmpty() && !IsKeyboardEngine(engine)) {
        QStringList active;
        const QDBusMessage engines =
            Call(*bus, kIBusService, kIBusPath, properties, QStringLiteral("Get"),
                 {kIBusInterface, QStringLiteral("ActiveEngines")});
        // Without a reply the list stays empty, and DirectInputEngine then has to choose without
        // knowing the active engines.
        if (engines.type() == QDBusMessage::ReplyMessage) {
            QVariant list = engines.arguments().value(0);
            while (list.metaType() == QMetaType::fromType<QDBusVariant>()) {
                list = list.value<QDBusVariant>().variant();
            }
            const QDBusArgument array = list.value<QDBusArgument>();
            array.beginArray();
            while (!array.atEnd()) {
                QDBusVariant item;
                array >> item;
                active.append(EngineNameOf(item.variant()));
            }
            array.endArray();
        }
        const QDBusMessage set =
            Call(*bus, kIBusService, kIBusPath, kIBusInterface, QStringLiteral("SetGlobalEngine"),
                 {DirectInputEngine(active)});
        // The old engine is handed out only once IBus has confirmed the change, so Restore never
        // sets an engine back after a refused switch.
        if (set.type() == QDBusMessage::ReplyMessage) {
            previous = Previous{Previous::Kind::IBus, engine};
        }
    }
    QDBusConnection::disconnectFromBus(bus->name());
    return previous;
}

// Needs a Previous from SwitchToDirectInput: its kind picks the bus, and for IBus its engine is
// the one set again. The answers are not looked at, so a failed restore goes unreported.
void LinuxInputMethodSwitch::Restore(const Previous& previous) {
    if (previous.kind == Previous::Kind::Fcitx5) {
        const QDBusConnection bus = QDBusConnection::sessionBus();
        if (bus.isConnected()) {
            Call(bus, kFcitxService, kFcitxPath, kFcitxController, QStringLiteral("Activate"));
        }
        return;
    }
    if (std::optional<QDBusConnection> bus = ibus()) {
        Call(*bus, kIBusService, kIBusPath, kIBusInterface, QStringLiteral("SetGlobalEngine"),
             {previous.engine});
        QDBusConnection::disconnectFromBus(bus->name());
    }
}

}  // namespace tovix
