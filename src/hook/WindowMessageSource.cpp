/*
 * Qt move events and screen size changes come in here and leave as messages sent through
 * WindowProcedures to the watched windows. The event filter only starts or stops a window's settle
 * timer; when that timer runs out, settled() compares the rest position with the last one the
 * program asked for and decides whether to send WM_MOVE. Screen changes, from Qt or from
 * TellScreenSize, meet in screenChanged(). Both paths run handlers synchronously, and these may
 * change the watch list, so shared state is handled with that in mind.
 */
#include "hook/WindowMessageSource.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "hook/WindowMessage.h"
#include "hook/WindowProcedure.h"

namespace tovix {

namespace {
// Colour depth reported in wParam of a display change.
constexpr qint32 kBitsPerPixel = 24;
// Clears itself when the application object deletes its child, so a late unwatch finds no source
// instead of a dangling pointer.
QPointer<WindowMessageSource> g_source;
}  // namespace

WindowMessageSource::WindowMessageSource(QObject* parent) : QObject(parent) {}

WindowMessageSource* WindowMessageSource::instance(bool create) {
    if (!g_source && create && QCoreApplication::instance()) {
        // Lives as long as the application object.
        g_source = new WindowMessageSource(QCoreApplication::instance());
        g_source->attachScreen();
    }
    return g_source.data();
}

void WindowMessageSource::attachScreen() {
    if (screenAttached_ || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        return;
    }
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        screenAttached_ = true;
        screenSize_ = screen->geometry().size();
        connect(screen, &QScreen::geometryChanged, this,
                [this](const QRect& geometry) { screenChanged(geometry.size()); });
    }
}

// Until a screen is attached there is no remembered size and the primary screen is read directly;
// without a GUI application the result is an invalid QSize.
QSize WindowMessageSource::FormsScreenSize() {
    WindowMessageSource* source = instance(true);
    if (source && source->screenAttached_) {
        return source->screenSize_;
    }
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            return screen->geometry().size();
        }
    }
    return QSize();
}

// The result points into watched_, so it must not be kept across anything that can add or remove
// entries.
WindowMessageSource::Watched* WindowMessageSource::find(QWidget* window) {
    for (Watched& w : watched_) {
        if (w.window == window) {
            return &w;
        }
    }
    return nullptr;
}

void WindowMessageSource::watch(QWidget* window) {
    WindowMessageSource* source = instance(true);
    // SetWindowProcedure calls this for every procedure it installs, so a window already watched
    // must not get a second entry and timer.
    if (!source || !window || source->find(window)) {
        return;
    }
    Watched w;
    w.window = window;
    w.settle = new QTimer(source);
    w.settle->setSingleShot(true);
    w.settle->setInterval(kMoveSettleMilliseconds);
    QPointer<QWidget> guarded(window);
    connect(w.settle, &QTimer::timeout, source, [source, guarded] {
        if (guarded) {
            source->settled(guarded.data());
        }
    });
    source->watched_.append(w);
    window->installEventFilter(source);
}

void WindowMessageSource::unwatch(QWidget* window) {
    WindowMessageSource* source = instance(false);
    if (!source) {
        return;
    }
    for (qsizetype i = 0; i < source->watched_.size(); ++i) {
        if (source->watched_[i].window == window) {
            // Deleting the timer also drops a rest still pending, so no WM_MOVE follows from it.
            delete source->watched_[i].settle;
            source->watched_.removeAt(i);
            break;
        }
    }
    if (window) {
        window->removeEventFilter(source);
    }
}

WindowMessageSource::Watched* WindowMessageSource::watchedOf(QWidget* window) {
    WindowMessageSource* source = instance(false);
    return source ? source->find(window) : nullptr;
}

// Has to run before the window is moved, as SetWindowPos does, because Qt may deliver the move
// event from within the move itself.
void WindowMessageSource::noteProgramPosition(QWidget* window, QPoint position) {
    if (Watched* w = watchedOf(window)) {
        w->programPosition = position;
        w->hasProgramPosition = true;
        w->settle->stop();
    }
}

void WindowMessageSource::setMoveLoopRunning(QWidget* window, bool running) {
    if (Watched* w = watchedOf(window)) {
        w->inMoveLoop = running;
        w->settle->stop();
    }
}

bool WindowMessageSource::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Move) {
        auto* window = qobject_cast<QWidget*>(watched);
        Watched* w = window ? find(window) : nullptr;
        if (w && window->isWindow() && !w->inMoveLoop) {
            if (w->hasProgramPosition && window->pos() == w->programPosition) {
                // The echo of our own move: the window manager took it.
                w->settle->stop();
                w->hasLastSettled = false;
            } else {
                // Starting a running timer restarts it: moves at 0, 50 and 100 ms lead to one
                // settling at about 220 ms.
                w->settle->start();
            }
        }
    }
    return false;  // observe only
}

void WindowMessageSource::settled(QWidget* window) {
    if (!find(window)) {
        return;
    }
    // Catch up with the window system first: a later move may already be
    // known to the server but not yet to Qt, and the message must not carry
    // a position the window has already left.
    const QPointer<QWidget> guarded(window);
    QGuiApplication::sync();
    // sync() processes events, which may destroy or unwatch the window or shift the list, so the
    // entry is looked up anew.
    Watched* w = guarded ? find(window) : nullptr;
    if (!w || w->settle->isActive() || w->inMoveLoop) {
        return;  // gone, moved again (that move settles by itself), or dragged
    }
    const QPoint position = window->pos();
    if (w->hasProgramPosition && position == w->programPosition) {
        return;
    }
    // Say the program asked for (0, 24) and the window came to rest at (0, 30): the first time is
    // reported. If a handler asks for (0, 24) again and the window rests at (0, 30) once more,
    // this record, while it stands, stops a second message.
    if (w->hasLastSettled && w->lastSettled == position &&
        w->lastSettledRequest == w->programPosition) {
        return;  // the window manager keeps its own answer to our request
    }
    w->lastSettled = position;
    w->lastSettledRequest = w->programPosition;
    w->hasLastSettled = true;
    // The reported position now counts as the known one. This is stored before sending, because
    // the handler may ask for another position, which must not be overwritten, or unwatch the
    // window, which leaves w invalid.
    w->programPosition = position;
    w->hasProgramPosition = true;
    WindowProcedures::SendMessage(window, WindowMessage::WM_MOVE, 0,
                                  MakeLParam(position.x(), position.y()));
}

void WindowMessageSource::TellScreenSize(QSize size) {
    WindowMessageSource* source = instance(true);
    if (source && source->screenAttached_ && size.isValid()) {
        source->screenChanged(size);
    }
}

void WindowMessageSource::screenChanged(QSize newSize) {
    if (newSize == screenSize_) {
        return;
    }
    // Handlers may close windows or change watched_ while the messages go out, so the loop walks a
    // copy whose pointers turn null with their windows.
    const QList<QPointer<QWidget>> windows = [this] {
        QList<QPointer<QWidget>> list;
        for (const Watched& w : watched_) {
            list.append(w.window);
        }
        return list;
    }();
    for (const QPointer<QWidget>& window : windows) {
        if (window) {
            WindowProcedures::SendMessage(window.data(), WindowMessage::WM_DISPLAYCHANGE,
                                          kBitsPerPixel,
                                          MakeLParam(newSize.width(), newSize.height()));
        }
    }
    screenSize_ = newSize;
}

}  // namespace tovix
