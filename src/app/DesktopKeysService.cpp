/*
 * Serves the launcher's hot keys over D-Bus and binds them through the desktop portal. Each
 * exported slot first passes callerAllowed(), while start() goes straight to bindThroughPortal(),
 * which turns the held keys into plans, sends the bindable ones to the portal and reports the rest
 * as refused. The portal answers through a callback, which either completes a delayed D-Bus reply
 * or prints problems at startup. Later key presses come back as ids and leave through carryOut_.
 * The session lives in portal_, so resetting that pointer drops it for every path.
 */
#include "app/DesktopKeysService.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QFileInfo>
#include <cstdio>

#include "app/DesktopKeys.h"
#include "app/DesktopKeysProtocol.h"
#include "platform/linux/InputMethodSwitchKeyReader.h"
#include "platform/linux/PortalGlobalShortcuts.h"
#include "settings/SettingsRecords.h"

namespace tovix {
namespace {

// The positions are the order in which HotKeys() sends the keys, so they must stay show/hide, type
// switch, command input. Only the value 1 counts as on.
StoredHotKeys heldHotKeys(const HotKeySettings& hotKey) {
    StoredHotKeys held;
    held[0] = {hotKey.HOTKEY_VIEWMODE, hotKey.USE_HOTKEY_VIEWMODE == 1};
    held[1] = {hotKey.HOTKEY_VIEWSTYLE, hotKey.USE_HOTKEY_VIEWSTYLE == 1};
    held[2] = {hotKey.HOTKEY_COMMANDVIEW, hotKey.USE_HOTKEY_COMMANDVIEW == 1};
    return held;
}

QString requestText(const DesktopKeyRequest& request) {
    return QLatin1String(request.option) + QStringLiteral(" (") + QLatin1String(request.words) +
           u')';
}

}  // namespace

DesktopKeysService::DesktopKeysService(QDBusConnection bus, unsigned ownUid,
                                       const HotKeySettings& hotKeys,
                                       std::function<void(RemoteRequest)> carryOut)
    : bus_(std::move(bus)), ownUid_(ownUid), hotKeys_(hotKeys), carryOut_(std::move(carryOut)) {}

DesktopKeysService::~DesktopKeysService() {
    stop();
}

bool DesktopKeysService::start() {
    registered_ = bus_.registerObject(QString::fromLatin1(DesktopKeysBus::kPath), this,
                                      QDBusConnection::ExportScriptableSlots);
    if (!registered_) {
        return false;
    }
    // The result of start() tells only of the registration; how the portal bind went comes through
    // the callback and does not change it.
    if (QFileInfo::exists(PortalShortcutsMarkerPath())) {
        bindThroughPortal([](bool, const QString& report) {
            // Only what went wrong is told; a bind that worked is quiet.
            for (const QString& line : report.split(u'\n', Qt::SkipEmptyParts)) {
                // These prefixes match the texts built in bindThroughPortal(), so a change of
                // wording there must be made here too. A success line starts with "GlobalShortcuts
                // portal" and is passed over.
                if (line.startsWith(QLatin1String("not bound")) ||
                    line.startsWith(QLatin1String("the portal"))) {
                    const QString text = QStringLiteral("tovixlanch: ") + line + u'\n';
                    std::fputs(text.toUtf8().constData(), stderr);
                }
            }
        });
    }
    return true;
}

void DesktopKeysService::stop() {
    // The destructor calls stop() again after an explicit stop; the flag keeps the second call
    // from unregistering the path twice.
    if (registered_) {
        bus_.unregisterObject(QString::fromLatin1(DesktopKeysBus::kPath));
        registered_ = false;
    }
    portal_.reset();
}

bool DesktopKeysService::callerAllowed() {
    // Asks the bus itself which user owns the sender's connection, so the caller cannot state its
    // own uid. This needs the message being handled, so it works only inside a slot called over
    // D-Bus.
    const QDBusReply<uint> caller = connection().interface()->serviceUid(message().service());
    if (!caller.isValid() || caller.value() != ownUid_) {
        sendErrorReply(QDBusError::AccessDenied,
                       QStringLiteral("only the launcher's own user may bind its keys"));
        return false;
    }
    return true;
}

QList<int> DesktopKeysService::HotKeys(QList<int>& on) {
    QList<int> codes;
    on.clear();
    // The error reply has already gone out by now, and Qt sends no second reply for the value
    // returned here.
    if (!callerAllowed()) {
        return codes;
    }
    for (const StoredHotKey& key : heldHotKeys(hotKeys_)) {
        // A key without a code is sent as 0 rather than left out, so both lists keep the same
        // length and order.
        codes.push_back(key.code.value_or(0));
        on.push_back(key.on ? 1 : 0);
    }
    return codes;
}

bool DesktopKeysService::BindPortalShortcuts(QString& report) {
    if (!callerAllowed()) {
        return false;
    }
    // The answer goes out once the portal has answered.
    setDelayedReply(true);
    // Copied now, because message() is valid only while the slot runs and the callback may need it
    // later.
    const QDBusMessage call = message();
    bindThroughPortal([this, call](bool bound, const QString& text) {
        bus_.send(call.createReply(QList<QVariant>{bound, text}));
    });
    // With the reply delayed, neither this text nor the returned false reaches the caller.
    report.clear();
    return false;
}

void DesktopKeysService::UnbindPortalShortcuts() {
    if (!callerAllowed()) {
        return;
    }
    portal_.reset();
}

void DesktopKeysService::bindThroughPortal(std::function<void(bool, const QString&)> done) {
    const std::vector<WantedKey> wanted = WantedDesktopKeys(heldHotKeys(hotKeys_));
    const std::vector<KeyPlan> plans = PlanDesktopKeys(wanted, ReadInputMethodSwitchKeys(), {}, {});
    QString refused;
    std::vector<PortalGlobalShortcuts::Shortcut> shortcuts;
    for (const KeyPlan& plan : plans) {
        // A refused key does not stop the others: its line is kept for the report and the loop
        // goes on.
        if (plan.step != KeyStep::Bind) {
            refused += QStringLiteral("not bound: ") + requestText(*plan.request) +
                       QStringLiteral(": ") + plan.reason +
                       QStringLiteral(
                           "; choose another key on the ホットキー page of 環境設定 "
                           "and bind again\n");
            continue;
        }
        shortcuts.push_back({QLatin1String(plan.request->id), DesktopKeyName(*plan.request),
                             PortalTriggerText(*plan.chord)});
    }
    // An existing session object is used again, so activated is connected once and a press is not
    // carried out twice after a second bind.
    if (!portal_) {
        portal_ = std::make_unique<PortalGlobalShortcuts>(bus_);
        connect(portal_.get(), &PortalGlobalShortcuts::activated, this,
                &DesktopKeysService::onActivated);
    }
    // The callback holds its own copies of the plans and refusals, since it can run after this
    // method has returned.
    portal_->bind(shortcuts, [refused, plans, done = std::move(done)](
                                 bool ok, const std::vector<PortalGlobalShortcuts::Bound>& bound,
                                 const QString& problem) {
        if (!ok) {
            done(false, refused + QStringLiteral("the portal did not bind the keys: ") + problem);
            return;
        }
        QString text;
        for (const KeyPlan& plan : plans) {
            for (const PortalGlobalShortcuts::Bound& each : bound) {
                // The portal's answer is matched to the plans by id, not by position.
                if (each.id != QLatin1String(plan.request->id)) {
                    continue;
                }
                text += QStringLiteral("GlobalShortcuts portal: ") + requestText(*plan.request) +
                        QStringLiteral(" bound, asking for ") + ChordUserText(*plan.chord) +
                        (each.trigger.isEmpty()
                             ? QStringLiteral("; the portal gave it no key yet: give it one in "
                                              "the desktop's shortcut settings")
                             : QStringLiteral("; the portal's key: ") + each.trigger) +
                        u'\n';
            }
        }
        // For example, with one key refused in planning and two bound, this passes false, the two
        // bound lines and then the refusal.
        done(refused.isEmpty(), text + refused);
    });
}

void DesktopKeysService::onActivated(const QString& id) {
    for (const DesktopKeyRequest& request : kDesktopKeyRequests) {
        if (id == QLatin1String(request.id)) {
            carryOut_(request.request);
        }
    }
}

}  // namespace tovix
