/*
 * Runs a window drag in a nested event loop. Run puts a Drag on the stack, and its run method
 * installs that object as an application-wide event filter, so input passes through eventFilter,
 * which turns it into moves (follow, moveTo) or an end (finish). finish records the end and quits
 * the loop, after which run takes down the filter and the grab before it sends the window its
 * messages. The window may be destroyed meanwhile, so it is held in a QPointer and tested again
 * after the loop and between the two messages.
 */
#include "hook/MoveLoop.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "hook/WindowMessage.h"
#include "hook/WindowMessageSource.h"
#include "hook/WindowProcedure.h"
#include "platform/FormWindows.h"

namespace tovix::MoveLoop {

namespace {

// One drag: watches the application's input events while it runs.
class Drag final : public QObject {
  public:
    Drag(QWidget* window, QPoint pressGlobal, const Constraint& constrain)
        : window_(window), press_(pressGlobal), constrain_(constrain) {}

    End run(FormWindows& formWindows);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Whether the event goes to the dragged window or one of its controls.
    bool ours(QObject* watched) const;
    void follow(QPoint global);
    void moveTo(QPoint position);
    void finish(End end);

    QPointer<QWidget> window_;
    const QPoint press_;
    // A reference to the caller's function; it stays valid because Run does not return before the
    // drag is over.
    const Constraint& constrain_;
    QPoint start_;
    QEventLoop loop_;
    std::optional<End> end_;
};

bool Drag::ours(QObject* watched) const {
    // The application-wide filter also sees events addressed to a QWindow. That is no QWidget, so
    // they pass on and are judged once they reach a widget.
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget && window_ && (widget == window_ || window_->isAncestorOf(widget));
}

void Drag::moveTo(QPoint position) {
    if (window_ && window_->pos() != position) {
        // Noted before the move, so that a late report of this position is still known as the
        // program's own after the loop has ended.
        WindowMessageSource::noteProgramPosition(window_, position);
        window_->move(position);
    }
}

void Drag::follow(QPoint global) {
    // Measured from the start and not from the last step, so a position the constraint held back
    // causes no drift. With start (100, 100), press (500, 300) and pointer (510, 290), the wanted
    // position is (110, 90).
    const QPoint wanted = start_ + (global - press_);
    moveTo(constrain_ ? constrain_(wanted) : wanted);
}

void Drag::finish(End end) {
    // The first end stands; a later one, such as the window's destruction after Escape, changes
    // nothing.
    if (!end_) {
        end_ = end;
        loop_.quit();
    }
}

bool Drag::eventFilter(QObject* watched, QEvent* event) {
    // Until the filter is removed, events go to their receivers as usual again.
    if (end_) {
        return false;
    }
    switch (event->type()) {
        case QEvent::MouseMove:
            if (ours(watched)) {
                auto* e = static_cast<QMouseEvent*>(event);
                if (e->buttons().testFlag(Qt::LeftButton)) {
                    follow(e->globalPosition().toPoint());
                } else {
                    finish(End::Released);  // the release went elsewhere
                }
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (ours(watched)) {
                auto* e = static_cast<QMouseEvent*>(event);
                if (e->button() == Qt::LeftButton) {
                    // The release has a position of its own, which the last move event need not
                    // have reported.
                    follow(e->globalPosition().toPoint());
                    finish(End::Released);
                }
                return true;
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return ours(watched);
        case QEvent::KeyPress:
            // The keyboard is the drag's while it runs, whichever window of
            // the program the toolkit hands the key to.
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                moveTo(start_);
                finish(End::Cancelled);
            }
            return true;
        case QEvent::KeyRelease:
            return true;
        case QEvent::Hide:
            if (watched == window_) {
                finish(End::WindowGone);
            }
            break;
        default:
            break;
    }
    return false;
}

End Drag::run(FormWindows& formWindows) {
    if (!window_ || !window_->isVisible()) {
        return End::NotStarted;
    }
    start_ = window_->pos();
    WindowMessageSource::setMoveLoopRunning(window_, true);
    const bool grabbed = formWindows.GrabPointer(window_);
    QCoreApplication::instance()->installEventFilter(this);
    // Destruction has to end the loop too: once window_ is null, ours matches nothing, so neither
    // a move nor a release could end it.
    const QMetaObject::Connection gone =
        connect(window_, &QObject::destroyed, this, [this] { finish(End::WindowGone); });
    loop_.exec();
    disconnect(gone);
    QCoreApplication::instance()->removeEventFilter(this);
    if (!window_) {
        return End::WindowGone;
    }
    if (grabbed) {
        formWindows.ReleasePointer(window_);
    }
    WindowMessageSource::setMoveLoopRunning(window_, false);
    if (*end_ == End::WindowGone || !window_->isVisible()) {
        return End::WindowGone;
    }
    // The end of the move, as the window's handlers expect it.
    const QPoint final = window_->pos();
    if (final != start_) {
        WindowProcedures::SendMessage(window_, WindowMessage::WM_MOVE, 0,
                                      MakeLParam(final.x(), final.y()));
    }
    // The WM_MOVE handler may have destroyed the window.
    if (window_) {
        WindowProcedures::SendMessage(window_, WindowMessage::WM_EXITSIZEMOVE, 0, 0);
    }
    return *end_;
}

}  // namespace

End Run(QWidget* window, FormWindows& formWindows, QPoint pressGlobal,
        const Constraint& constrain) {
    Drag drag(window, pressGlobal, constrain);
    return drag.run(formWindows);
}

}  // namespace tovix::MoveLoop
