#include "app/RemoteService.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QTimer>
#include <cstdio>

#include "app/RemoteCallRule.h"

namespace tovix {

RemoteService::RemoteService(QDBusConnection bus, unsigned ownUid, Launcher launcher)
    : bus_(std::move(bus)), ownUid_(ownUid), launcher_(std::move(launcher)) {}

RemoteService::~RemoteService() {
    stop();
}

bool RemoteService::start() {
    const QString name = QString::fromLatin1(RemoteBus::kService);
    if (!bus_.isConnected()) {
        const QString reason = bus_.lastError().message();
        problem_ = QStringLiteral("no session bus") +
                   (reason.isEmpty() ? QString() : QStringLiteral(" (") + reason + u')');
        return false;
    }
    objectRegistered_ = bus_.registerObject(QString::fromLatin1(RemoteBus::kPath), this,
                                            QDBusConnection::ExportScriptableSlots);
    if (!objectRegistered_) {
        problem_ = QStringLiteral("the object path is taken on the session bus");
        return false;
    }
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        bus_.interface()->registerService(name, QDBusConnectionInterface::DontQueueService,
                                          QDBusConnectionInterface::DontAllowReplacement);
    nameOwned_ = reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
    if (!nameOwned_) {
        problem_ = reply.isValid() ? QStringLiteral("another process owns ") + name
                                   : reply.error().message();
        stop();
        return false;
    }
    return true;
}

void RemoteService::stop() {
    if (nameOwned_) {
        bus_.interface()->unregisterService(QString::fromLatin1(RemoteBus::kService));
        nameOwned_ = false;
    }
    if (objectRegistered_) {
        bus_.unregisterObject(QString::fromLatin1(RemoteBus::kPath));
        objectRegistered_ = false;
    }
}

void RemoteService::ShowHide() {
    take(RemoteRequest::ShowHide);
}

void RemoteService::SwitchType() {
    take(RemoteRequest::SwitchType);
}

void RemoteService::ToggleCommandInput() {
    take(RemoteRequest::CommandInput);
}

void RemoteService::RunCommand(const QString& text) {
    take(RemoteRequest::Run, text);
}

void RemoteService::Show() {
    take(RemoteRequest::Show);
}

void RemoteService::take(RemoteRequest request, const QString& text) {
    RemoteCall call;
    call.request = request;
    call.text = text;
    const QDBusReply<uint> caller = connection().interface()->serviceUid(message().service());
    if (caller.isValid()) {
        call.callerUid = caller.value();
    }
    call.ownUid = ownUid_;
    call.launcherTakesRequests = launcher_.takesRequests();
    call.modalWindowUp = launcher_.modalWindowUp();
    if (const std::optional<RemoteRefusal> refusal = RefuseRemoteCall(call)) {
        sendErrorReply(refusal->errorName, refusal->message);
        return;
    }
    // The answer goes out when this slot returns; the request is carried
    // out after it.
    if (request == RemoteRequest::Run) {
        texts_.push_back({request, text});
        QTimer::singleShot(0, this, &RemoteService::runPendingTexts);
    } else {
        QTimer::singleShot(0, this, [this, request] { launcher_.carryOut(request, QString()); });
    }
}

void RemoteService::runPendingTexts() {
    // A text that came while an earlier one runs (its message box lets
    // events run) waits until that one is over.
    if (runningTexts_) {
        return;
    }
    runningTexts_ = true;
    while (!texts_.empty()) {
        const Pending next = texts_.front();
        texts_.pop_front();
        // A modal window that came up after the text was taken (in the same
        // turn of the event loop) takes no typing either.
        if (launcher_.modalWindowUp()) {
            std::fputs(
                "tovixlanch: a command text from another invocation was not run: a "
                "dialog opened before it could run\n",
                stderr);
            continue;
        }
        launcher_.carryOut(next.request, next.text);
    }
    runningTexts_ = false;
}

}  // namespace tovix
