#include "platform/linux/InputMethodFocusRenewal.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QTimer>
#include <QWindow>

#include "platform/linux/InputMethodRules.h"

namespace tovix {

namespace {

// How long fcitx5 has to answer, the first pause between two looks at its
// list (doubled after each), the last pause, and how often the focus is
// told again.
constexpr int kCallTimeoutMs = 300;
constexpr int kFirstPauseMs = 20;
constexpr int kLastPauseMs = 2560;
constexpr int kMostRenewals = 5;

}  // namespace

InputMethodFocusRenewal::InputMethodFocusRenewal(const QString& qtImModule) {
    // A program with no windows (a Core application) has nothing to renew.
    auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (gui == nullptr || !RenewsInputMethodFocus(qtImModule)) {
        return;
    }
    active_ = true;
    // The name the module gives fcitx5 for this program.
    program_ = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    gui->installEventFilter(this);
    connect(gui, &QGuiApplication::focusWindowChanged, this,
            &InputMethodFocusRenewal::focusWindowChanged);
}

InputMethodFocusRenewal::~InputMethodFocusRenewal() {
    if (active_ && qGuiApp) {
        qGuiApp->removeEventFilter(this);
    }
}

void InputMethodFocusRenewal::focusWindowChanged(QWindow* window) {
    composing_ = false;
    if (!window || seen_.contains(window)) {
        return;
    }
    seen_.insert(window);
    awaiting_.insert(window);
    connect(window, &QObject::destroyed, this, [this](QObject* gone) {
        seen_.remove(gone);
        awaiting_.remove(gone);
    });
}

bool InputMethodFocusRenewal::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::InputMethod) {
        composing_ = !static_cast<QInputMethodEvent*>(event)->preeditString().isEmpty();
    } else if (event->type() == QEvent::InputMethodQuery &&
               (static_cast<QInputMethodQueryEvent*>(event)->queries() & Qt::ImCursorRectangle) &&
               watched == QGuiApplication::focusObject()) {
        // Asked from within the module's handling of the new context, before
        // it sends its own focus: the watch starts once that has gone out.
        QWindow* window = QGuiApplication::focusWindow();
        if (window && awaiting_.remove(window)) {
            watched_ = window;
            renewals_ = 0;
            pauseMs_ = kFirstPauseMs;
            QTimer::singleShot(0, this, &InputMethodFocusRenewal::askFcitx);
        }
    }
    return QObject::eventFilter(watched, event);
}

bool InputMethodFocusRenewal::stillWatched() const {
    return watched_ && watched_ == QGuiApplication::focusWindow();
}

void InputMethodFocusRenewal::askFcitx() {
    if (asking_ || !stillWatched()) {
        return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kFcitxService, kFcitxPath, kFcitxController,
                                                       QStringLiteral("DebugInfo"));
    call.setAutoStartService(false);
    asking_ = true;
    auto* answer = new QDBusPendingCallWatcher(bus.asyncCall(call, kCallTimeoutMs), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        asking_ = false;
        const QDBusPendingReply<QString> reply = *w;
        if (reply.isValid()) {
            answered(reply.value());
        } else {
            // Slow under load, or not there: looked at again while the
            // watch lasts.
            askAgainLater();
        }
    });
}

void InputMethodFocusRenewal::answered(const QString& debugInfo) {
    if (!stillWatched()) {
        return;
    }
    switch (FcitxFocusOf(debugInfo, program_)) {
        case FcitxContextFocus::Unknown:
            watched_ = nullptr;
            return;
        case FcitxContextFocus::Focused:
            break;
        case FcitxContextFocus::Unfocused:
            if (!composing_ && renewals_ < kMostRenewals) {
                ++renewals_;
                // The module hears of the focus object as the toolkit tells
                // it of a new one; nothing else in the window changes.
                Q_EMIT watched_->focusObjectChanged(watched_->focusObject());
            }
            break;
    }
    askAgainLater();
}

void InputMethodFocusRenewal::askAgainLater() {
    if (pauseMs_ > kLastPauseMs) {
        watched_ = nullptr;
        return;
    }
    QTimer::singleShot(pauseMs_, this, &InputMethodFocusRenewal::askFcitx);
    pauseMs_ *= 2;
}

}  // namespace tovix
