#include "app/RemoteService.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QTimer>

namespace tovix {

RemoteService::RemoteService(QDBusConnection bus, unsigned ownUid, Launcher launcher)
    : bus_(std::move(bus)), ownUid_(ownUid), launcher_(std::move(launcher)) {}

RemoteService::~RemoteService() {
    stop();
}

bool RemoteService::start() {
    stopped_ = false;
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
    stopped_ = true;
    refuseWaiting();
    if (nameOwned_) {
        bus_.interface()->unregisterService(QString::fromLatin1(RemoteBus::kService));
        nameOwned_ = false;
        // The bus answered after sending every call it had passed on to the
        // name before: those have been posted to this object by now, and
        // are refused here rather than met by an object gone from the bus.
        if (QCoreApplication::instance() != nullptr) {
            QCoreApplication::sendPostedEvents(this);
        }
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

void RemoteService::take(RemoteRequest request, const QString& text) {
    RemoteCall call;
    call.request = request;
    call.text = text;
    const QDBusReply<uint> caller = connection().interface()->serviceUid(message().service());
    if (caller.isValid()) {
        call.callerUid = caller.value();
    }
    call.ownUid = ownUid_;
    call.launcherTakesRequests = !stopped_ && launcher_.takesRequests();
    call.modalWindowUp = launcher_.modalWindowUp();
    if (const std::optional<RemoteRefusal> refusal = RefuseRemoteCall(call)) {
        sendErrorReply(refusal->errorName, refusal->message);
        return;
    }
    // Answered when it is carried out: a closing that begins before then (a
    // SIGTERM handled in the same turn of the event loop) refuses it.
    setDelayedReply(true);
    Pending pending{std::move(call), message(), QElapsedTimer()};
    pending.waiting.start();
    if (request == RemoteRequest::Run) {
        texts_.push_back(std::move(pending));
        QTimer::singleShot(0, this, &RemoteService::runPendingTexts);
    } else {
        keys_.push_back(std::move(pending));
        QTimer::singleShot(0, this, &RemoteService::runPendingKey);
    }
}

void RemoteService::runPendingKey() {
    // Nothing when stop() has refused it meanwhile.
    if (keys_.empty()) {
        return;
    }
    const Pending next = keys_.front();
    keys_.pop_front();
    answerAndCarryOut(next);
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
        answerAndCarryOut(next);
    }
    runningTexts_ = false;
}

void RemoteService::answerAndCarryOut(const Pending& pending) {
    // The launcher as it stands now: its closing may have begun, a modal
    // window (which takes no typing) may have come up in the same turn of
    // the event loop, or while an earlier text ran, which may have run long.
    RemoteCall now = pending.call;
    now.launcherTakesRequests = !stopped_ && launcher_.takesRequests();
    now.modalWindowUp = launcher_.modalWindowUp();
    now.waitedMilliseconds = static_cast<int>(pending.waiting.elapsed());
    if (const std::optional<RemoteRefusal> refusal = RefuseRemoteCall(now)) {
        bus_.send(pending.message.createErrorReply(refusal->errorName, refusal->message));
        return;
    }
    bus_.send(pending.message.createReply());
    launcher_.carryOut(pending.call.request, pending.call.text);
}

void RemoteService::refuseWaiting() {
    for (std::deque<Pending>* waiting : {&keys_, &texts_}) {
        while (!waiting->empty()) {
            RemoteCall closing = waiting->front().call;
            closing.launcherTakesRequests = false;
            if (const std::optional<RemoteRefusal> refusal = RefuseRemoteCall(closing)) {
                bus_.send(waiting->front().message.createErrorReply(refusal->errorName,
                                                                    refusal->message));
            }
            waiting->pop_front();
        }
    }
}

}  // namespace tovix
