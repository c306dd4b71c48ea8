/*
 * Watches the application object for the first paint event, then hands the step to a zero timer.
 * With no visible top-level window at construction the timer starts straight away; both paths end
 * in RunOnce.
 */
#include "app/AfterFirstPaint.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace tovix {

AfterFirstPaint::AfterFirstPaint(std::function<void()> step) : step_(std::move(step)) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    const bool shown = std::any_of(windows.begin(), windows.end(),
                                   [](const QWidget* window) { return window->isVisible(); });
    if (!shown) {
        QTimer::singleShot(0, this, &AfterFirstPaint::RunOnce);
        return;
    }
    QCoreApplication::instance()->installEventFilter(this);
}

void AfterFirstPaint::RunOnce() {
    if (!waiting_) {
        return;
    }
    // Cleared before the step runs, so a timer that fires inside a nested event loop of the step
    // finds nothing to do.
    waiting_ = false;
    QCoreApplication::instance()->removeEventFilter(this);
    step_();
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event) {
    if (waiting_ && event->type() == QEvent::Paint) {
        // The picture is painted within this event; the step follows from
        // the event loop.
        QCoreApplication::instance()->removeEventFilter(this);
        QTimer::singleShot(0, this, &AfterFirstPaint::RunOnce);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tovix
