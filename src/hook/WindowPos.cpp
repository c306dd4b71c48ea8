/*
 * Applies size, position, stacking, visibility and activation to a window in that order, and then
 * reports a changed position with WM_MOVE. The topmost state is set and read on the native
 * QWindow, not on the widget. The position is noted with WindowMessageSource before the move, so
 * the window gets its message from here and not a second time from the event filter.
 */
#include "hook/WindowPos.h"

#include <QWidget>
#include <QWindow>

#include "hook/WindowMessage.h"
#include "hook/WindowMessageSource.h"
#include "hook/WindowProcedure.h"

namespace tovix::WindowPos {

void SetTopMost(QWidget* window, bool topMost) {
    if (!window) {
        return;
    }
    window->winId();  // makes sure the native window exists
    if (QWindow* handle = window->windowHandle()) {
        // On the mapped window this only changes its stacking state; the
        // widget's own flags are left alone, since setting those would
        // destroy and recreate the window.
        handle->setFlag(Qt::WindowStaysOnTopHint, topMost);
    }
}

void KeepFramePositionForShow(QWidget* window) {
    if (!window || window->isVisible() || !window->isWindow()) {
        return;
    }
    // Without a native window there is no handle yet, and nothing is done.
    if (QWindow* handle = window->windowHandle()) {
        handle->setFramePosition(window->pos());
    }
}

bool IsTopMost(QWidget* window) {
    if (!window || !window->windowHandle()) {
        return false;
    }
    // Read from the QWindow because SetTopMost leaves the widget's own flags unchanged, so those
    // would not show the state.
    return window->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
}

void SetWindowPos(QWidget* window, qint32 insertAfter, int x, int y, int cx, int cy,
                  unsigned flags) {
    if (!window) {
        return;
    }
    const QPoint before = window->pos();
    if (!(flags & SWP_NOSIZE)) {
        window->resize(qMax(cx, 0), qMax(cy, 0));
    }
    if (!(flags & SWP_NOMOVE)) {
        // Must come before move(), which may deliver the Move event before it returns.
        WindowMessageSource::noteProgramPosition(window, QPoint(x, y));
        window->move(x, y);
    }
    if (!(flags & SWP_NOZORDER)) {
        switch (insertAfter) {
            case HWND_TOPMOST:
                SetTopMost(window, true);
                window->raise();
                break;
            case HWND_NOTOPMOST:
                // Out of the topmost band, above the ordinary windows.
                SetTopMost(window, false);
                window->raise();
                break;
            case HWND_BOTTOM:
                window->lower();
                break;
            case HWND_TOP:
            default:
                window->raise();
                break;
        }
    }
    // Showing wins if both flags are given.
    if (flags & SWP_SHOWWINDOW) {
        window->show();
    } else if (flags & SWP_HIDEWINDOW) {
        window->hide();
    }
    // Tested after showing or hiding, so a window just shown can be activated and one just hidden
    // is not.
    if (!(flags & SWP_NOACTIVATE) && window->isVisible()) {
        window->activateWindow();
    }
    const QPoint after = window->pos();
    // Compares real positions, not flags: moving a window to where it already stands sends
    // nothing. A window at (-8, 40) is reported as 0x0028FFF8.
    if (after != before) {
        WindowProcedures::SendMessage(window, WindowMessage::WM_MOVE, 0,
                                      MakeLParam(after.x(), after.y()));
    }
}

}  // namespace tovix::WindowPos
