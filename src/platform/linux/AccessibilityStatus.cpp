#include "platform/linux/AccessibilityStatus.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QEvent>

#include "platform/linux/AccessibilityBus.h"

namespace tovix {

namespace {

const char kBusService[] = "org.a11y.Bus";
const char kBusPath[] = "/org/a11y/bus";
const char kStatusInterface[] = "org.a11y.Status";
const char kPropertiesInterface[] = "org.freedesktop.DBus.Properties";
// Qt 6.4's bridge keeps its session-bus side in an object of this class,
// whose handler of a new org.a11y.Bus reads the status again.
const char kBridgeConnectionClass[] = "DBusConnection";
const char kReadStatusAgain[] = "serviceRegistered()";
const char kTakeAddress[] = "connectA11yBus(QString)";

// Notes the bridge's session-bus object while the bridge is being made:
// the object gets its first child (the watcher of org.a11y.Bus) in its
// constructor, and the application's event filters see that event.
class BridgeConnectionCatcher final : public QObject {
  public:
    QPointer<QObject> found;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (found.isNull() && event->type() == QEvent::ChildAdded) {
            const QMetaObject* meta = watched->metaObject();
            if (qstrcmp(meta->className(), kBridgeConnectionClass) == 0 &&
                meta->indexOfSlot(kReadStatusAgain) >= 0 && meta->indexOfSlot(kTakeAddress) >= 0) {
                found = watched;
            }
        }
        return false;
    }
};

}  // namespace

AccessibilityFollower::AccessibilityFollower() {
    // Without a session bus the bridge is made here, off or on the
    // display's accessibility bus, and there is no status to follow.
    AvoidAccessibilityAutolaunch();
    BridgeConnectionCatcher catcher;
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) {
        return;
    }
    application->installEventFilter(&catcher);
    // The first question about accessibility makes the bridge.
    QAccessible::isActive();
    application->removeEventFilter(&catcher);
    bridgeConnection_ = catcher.found;
    if (bridgeConnection_.isNull()) {
        return;
    }
    // The bridge has reached the session bus already; the same connection
    // hears the status.
    QDBusConnection bus = QDBusConnection::sessionBus();
    following_ =
        bus.isConnected() &&
        bus.connect(QString::fromLatin1(kBusService), QString::fromLatin1(kBusPath),
                    QString::fromLatin1(kPropertiesInterface), QStringLiteral("PropertiesChanged"),
                    this, SLOT(statusChanged(QString, QVariantMap, QStringList)));
}

AccessibilityFollower::~AccessibilityFollower() = default;

void AccessibilityFollower::statusChanged(const QString& interfaceName, const QVariantMap& changed,
                                          const QStringList& invalidated) {
    (void)changed;
    (void)invalidated;
    if (interfaceName != QLatin1String(kStatusInterface) || bridgeConnection_.isNull()) {
        return;
    }
    // The bridge reads both properties itself and acts only when its own
    // state differs: on, it asks for the accessibility bus and registers;
    // off, it stops sending.
    QMetaObject::invokeMethod(bridgeConnection_.data(), "serviceRegistered", Qt::DirectConnection);
    if (QAccessible::isActive()) {
        return;
    }
    // Asked after the bridge's own question on the same connection, the
    // answer comes after the bridge's.
    QDBusMessage ask = QDBusMessage::createMethodCall(
        QString::fromLatin1(kBusService), QString::fromLatin1(kBusPath),
        QString::fromLatin1(kBusService), QStringLiteral("GetAddress"));
    QDBusConnection::sessionBus().callWithCallback(ask, this, SLOT(addressKnown(QString)),
                                                   SLOT(addressUnknown()));
}

void AccessibilityFollower::addressKnown(const QString& address) {
    // Still off though the session is on: the bridge takes itself for on.
    if (bridgeConnection_.isNull() || QAccessible::isActive() || address.isEmpty()) {
        return;
    }
    QMetaObject::invokeMethod(bridgeConnection_.data(), "connectA11yBus", Qt::DirectConnection,
                              Q_ARG(QString, address));
}

void AccessibilityFollower::addressUnknown() {
    // No accessibility bus to be had: the bridge stays as it is.
}

}  // namespace tovix
