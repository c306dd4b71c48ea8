/*
 * Watches one control through an event filter and repeats its presses, moves and releases as
 * signals, emitted before the control handles the event itself.
 */
#include "mainwindow/MouseRelay.h"

#include <QMouseEvent>
#include <QWidget>

namespace tovix {

// The control is also the parent, so the relay is deleted with it and needs no other owner.
MouseRelay::MouseRelay(QWidget* control) : QObject(control) {
    control->setMouseTracking(true);
    control->installEventFilter(this);
}

bool MouseRelay::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            Q_EMIT pressed(e->button(), e->position().toPoint());
            break;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            Q_EMIT moved(e->buttons(), e->position().toPoint());
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            Q_EMIT released(e->button(), e->position().toPoint());
            break;
        }
        default:
            break;
    }
    // The base filter returns false, which lets the event go on to the control; returning true
    // would swallow it.
    return QObject::eventFilter(watched, event);
}

}  // namespace tovix
