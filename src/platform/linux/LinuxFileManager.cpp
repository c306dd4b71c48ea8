/*
 * Shows a folder by asking the file-manager service over D-Bus, or by starting a program when
 * there is no such service. The check for the service waits for the bus, but the request itself
 * does not, so its error arrives later in a watcher that falls back to openWithoutService. True
 * from showFolder thus means the request was sent or a program started, not that a window
 * appeared.
 */
#include "platform/linux/LinuxFileManager.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QFileInfo>
#include <QUrl>

#include "platform/linux/DesktopEntryLauncher.h"
#include "platform/linux/DetachedStart.h"
#include "platform/linux/GioAssociation.h"
#include "platform/linux/LinuxSystemFolders.h"
#include "platform/linux/SessionBusAddress.h"

namespace tovix {

bool busServiceAvailable(QDBusConnection& bus, const QString& name) {
    if (!bus.isConnected()) {
        return false;
    }
    QDBusConnectionInterface* daemon = bus.interface();
    if (daemon == nullptr) {
        return false;
    }
    // A running service settles it with one question; the longer list of startable names is
    // fetched only otherwise. A failed reply counts as no.
    const QDBusReply<bool> owned = daemon->isServiceRegistered(name);
    if (owned.isValid() && owned.value()) {
        return true;
    }
    const QDBusReply<QStringList> activatable = daemon->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(name);
}

LinuxFileManager::LinuxFileManager(const QDBusConnection& bus) : bus_(bus) {}

QDBusConnection LinuxFileManager::bus() {
    if (!bus_) {
        // Whatever connection comes back is kept for later calls; if it is not connected,
        // busServiceAvailable says no and the fallback is used.
        bus_ = SessionBusConnection();
    }
    return *bus_;
}

bool LinuxFileManager::showFolder(const QString& folder) {
    const QFileInfo info(folder);
    if (!info.isDir()) {
        return false;
    }
    // The receiver has its own working folder, so a relative path would mean another place there.
    const QString path = info.absoluteFilePath();
    QDBusConnection connection = bus();
    if (!busServiceAvailable(connection, QString::fromLatin1(kService))) {
        return openWithoutService(path);
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(kService), QString::fromLatin1(kPath), QString::fromLatin1(kService),
        QStringLiteral("ShowFolders"));
    const QString uri = QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded());
    call << QStringList{uri} << QString();
    // Not waited for: a file manager that is being activated may take a
    // while. An error answer still gets the folder opened another way.
    auto* watcher = new QDBusPendingCallWatcher(connection.asyncCall(call), &pendingCalls_);
    // The path is captured by value because this method has returned by the time the answer comes.
    // Destroying the manager deletes waiting watchers through their parent, and their fallback
    // then never runs.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [path](QDBusPendingCallWatcher* answered) {
                         if (answered->isError()) {
                             openWithoutService(path);
                         }
                         // Deleted later, since the watcher is still sending this very signal.
                         answered->deleteLater();
                     });
    return true;
}

bool LinuxFileManager::openWithoutService(const QString& folder) {
    GObjectPtr<GAppInfo> application =
        GioAssociation::defaultApplication(QStringLiteral("inode/directory"));
    // A failed launch falls through to xdg-open just as a missing default application does.
    if (application && DesktopEntryLauncher::launch(
                           application.get(), {DesktopEntryLauncher::uriForPath(folder)}, {})) {
        return true;
    }
    const QString xdgOpen = FindProgramOnPath(QStringLiteral("xdg-open"));
    return !xdgOpen.isEmpty() && StartDetached(xdgOpen, {folder});
}

}  // namespace tovix
