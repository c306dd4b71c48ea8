#include "hook/WindowPos.h"

#include <QWidget>
#include <QWindow>

#include "hook/WindowMessage.h"
#include "hook/WindowMessageSource.h"
#include "hook/WindowProcedure.h"
#include "platform/FormWindows.h"

namespace tovix::WindowPos {

namespace {
FormWindows* windowSystem = nullptr;
// Where the program last moved a window, kept on the window itself.
constexpr char kAskedPositionProperty[] = "tovixAskedPosition";
}  // namespace

void UseWindowSystem(FormWindows* windows) {
    windowSystem = windows;
}

namespace {
// The toolkit moves a shown window's client area to the frame position it
// is given plus the frame it knows, which can lag behind the frame the
// window manager has announced: the position handed to it is corrected so
// that the client area lands inside the announced frame at outer.
QPoint FramePositionForToolkit(QWidget* window, QPoint outer) {
    if (!windowSystem || !window->isWindow() || !window->isVisible()) {
        return outer;
    }
    const std::optional<QMargins> frame = windowSystem->AnnouncedFrame(window);
    if (!frame) {
        return outer;
    }
    const QPoint announced(frame->left(), frame->top());
    const QPoint known = window->geometry().topLeft() - window->pos();
    return outer + announced - known;
}
}  // namespace

void SetTopMost(QWidget* window, bool topMost) {
    if (!window) {
        return;
    }
    window->setProperty(kTopMostProperty, topMost);
    // Neither the widget's nor the native window's flags change: the
    // toolkit would make another native window for them.
    if (windowSystem) {
        windowSystem->SetTopMost(window, topMost);
    }
}

void KeepFramePositionForShow(QWidget* window) {
    if (!window || window->isVisible() || !window->isWindow()) {
        return;
    }
    window->winId();  // the native window, so that the position is its frame's
    if (QWindow* handle = window->windowHandle()) {
        handle->setFramePosition(window->pos());
    }
}

std::optional<QPoint> AskedPosition(const QWidget* window) {
    const QVariant asked = window ? window->property(kAskedPositionProperty) : QVariant();
    return asked.isValid() ? std::optional<QPoint>(asked.toPoint()) : std::nullopt;
}

bool IsTopMost(const QWidget* window) {
    return window && window->property(kTopMostProperty).toBool();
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
        WindowMessageSource::noteProgramPosition(window, QPoint(x, y));
        window->setProperty(kAskedPositionProperty, QPoint(x, y));
        window->move(FramePositionForToolkit(window, QPoint(x, y)));
        // The position is the frame's: a hidden window is mapped with its
        // frame's corner there, whatever frame the window manager gives it.
        KeepFramePositionForShow(window);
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
    if (flags & SWP_SHOWWINDOW) {
        window->show();
    } else if (flags & SWP_HIDEWINDOW) {
        window->hide();
    }
    if (!(flags & SWP_NOACTIVATE) && window->isVisible()) {
        window->activateWindow();
    }
    const QPoint after = window->pos();
    if (after != before) {
        WindowProcedures::SendMessage(window, WindowMessage::WM_MOVE, 0,
                                      MakeLParam(after.x(), after.y()));
    }
}

}  // namespace tovix::WindowPos
