#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace tovix {

// The visible window of type T (a dialog, say); nullptr when none shows.
template <class T>
T* ShownWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<T*>(window); found && found->isVisible()) {
            return found;
        }
    }
    return nullptr;
}

// Runs the action from the event loop once a window of type T shows, as a
// modal dialog's caller must (its exec() only returns once the dialog has
// closed). Checks every 10 ms; after timeoutMs it gives up without running
// the action, and the test's own checks then fail instead of hanging.
template <class T>
void WhenShown(std::function<void(T&)> action, int timeoutMs = 15000) {
    auto* timer = new QTimer;
    auto waited = std::make_shared<int>(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, action, timeoutMs] {
        if (T* window = ShownWindow<T>()) {
            timer->stop();
            timer->deleteLater();
            action(*window);
            return;
        }
        *waited += 10;
        if (*waited > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

}  // namespace tovix
