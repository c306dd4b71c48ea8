#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

namespace tovix {

// Starts Qt's accessibility bridge the way the session asks and keeps it
// following the session.
//
// Qt 6.4's bridge reads org.a11y.Status once, when it is made (and again
// only when org.a11y.Bus registers anew): a session that turns
// accessibility on later (a screen reader started after the launcher)
// never hears from it. Worse, where the display already names an
// accessibility bus (its root window's AT_SPI_BUS, which at-spi2's bus
// launcher sets while the bus runs) and the status was off, the bridge
// takes itself for switched on without ever starting, and stays so.
//
// This follows the status on the session bus itself and, when it turns
// on while the bridge is off, has the bridge act on it through the
// bridge's own two handlers: the one for a new org.a11y.Bus, which reads
// the status again and, off before, asks for the accessibility bus's
// address (GetAddress) and registers the program there; then, should the
// bridge still be off once its answer has come, the one that takes that
// address, with the address this asked for itself. Nothing else of the
// bridge is touched, and no variable is set for it.
//
// Made once, after the application object and before any window: it
// makes the bridge at once (AvoidAccessibilityAutolaunch first, so a
// process without a session bus still starts no dbus-launch). Where the
// session bus is not reached, or the toolkit's bridge has no such
// handlers (a Qt that follows the status itself), it only makes the
// bridge; a status that cannot be read counts as off, as the bridge
// counts it, and an address that does not come leaves the bridge as it is.
class AccessibilityFollower final : public QObject {
    Q_OBJECT
  public:
    AccessibilityFollower();
    ~AccessibilityFollower() override;

    // Whether the session's status is followed (a session bus was reached
    // and the bridge's handler was found).
    bool following() const { return following_; }

  private Q_SLOTS:
    void statusChanged(const QString& interfaceName, const QVariantMap& changed,
                       const QStringList& invalidated);
    void addressKnown(const QString& address);
    void addressUnknown();

  private:
    QPointer<QObject> bridgeConnection_;
    bool following_ = false;
};

}  // namespace tovix
