#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "app/RemoteProtocol.h"

namespace tovix {

class PortalGlobalShortcuts;
struct HotKeySettings;

// The running launcher's part in binding the desktop's shortcuts
// (tovixlanch --bind-desktop-keys): on the launcher's bus name, the object
// DesktopKeysBus::kPath answers with the hot keys it holds, and binds or
// unbinds the three requests in its own session of the GlobalShortcuts
// portal, which lasts while the launcher runs. When the user bound the
// keys through the portal (PortalShortcutsMarkerPath() exists), start()
// binds them at once; a press the portal reports is carried out as the
// request. Calls of another user are refused, as the requests' are.
class DesktopKeysService final : public QObject, protected QDBusContext {
    Q_OBJECT
    // DesktopKeysBus::kInterface (moc takes a literal only).
    Q_CLASSINFO("D-Bus Interface", "io.github.tovixlanch.TovixLanch.DesktopKeys")

  public:
    // hotKeys: the launcher's records, read at each call.
    DesktopKeysService(QDBusConnection bus, unsigned ownUid, const HotKeySettings& hotKeys,
                       std::function<void(RemoteRequest)> carryOut);
    ~DesktopKeysService() override;
    DesktopKeysService(const DesktopKeysService&) = delete;
    DesktopKeysService& operator=(const DesktopKeysService&) = delete;

    // Puts the object on the bus (the launcher's name is owned already);
    // false when the path is taken. Binds through the portal when the
    // marker says so; a failure there is told on standard error.
    bool start();
    // Takes the object off the bus and closes the portal's session.
    void stop();

  public Q_SLOTS:
    Q_SCRIPTABLE QList<int> HotKeys(QList<int>& on);
    Q_SCRIPTABLE bool BindPortalShortcuts(QString& report);
    Q_SCRIPTABLE void UnbindPortalShortcuts();

  private:
    bool callerAllowed();
    // Binds in the portal; done gets whether every request was bound and
    // one line per request.
    void bindThroughPortal(std::function<void(bool, const QString&)> done);
    void onActivated(const QString& id);

    QDBusConnection bus_;
    unsigned ownUid_;
    const HotKeySettings& hotKeys_;
    std::function<void(RemoteRequest)> carryOut_;
    std::unique_ptr<PortalGlobalShortcuts> portal_;
    bool registered_ = false;
};

}  // namespace tovix
