#include "hook/WindowProcedure.h"

#include <QHash>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include "hook/WindowMessageSource.h"

namespace tovix::WindowProcedures {

namespace {
// The window's own procedure is kept on the window, as one more property
// under a name no handle can take.
const char* const kProcedureProperty = "_tovix_window_procedure";
const char* const kPropertyPrefix = "_tovix_prop_";

// The handle a window goes by: the id of its first native window. Qt makes
// a new native window now and then (on X11 at a show after the window
// changed monitors while hidden), and the hook, the window's properties and
// the messages sent to it must not lose it then.
const char* const kHandleProperty = "_tovix_window_handle";

QHash<qint32, QPointer<QWidget>>& KnownWindows() {
    static QHash<qint32, QPointer<QWidget>> windows;
    return windows;
}

// The prefix keeps callers' names apart from the procedure's property: "123" becomes
// "_tovix_prop_123".
QByteArray PropertyName(const QByteArray& name) {
    return kPropertyPrefix + name;
}
}  // namespace

qint32 WindowHandle(QWidget* window) {
    if (!window) {
        return 0;
    }
    const QVariant kept = window->property(kHandleProperty);
    if (kept.isValid()) {
        return kept.value<qint32>();
    }
    const auto handle = static_cast<qint32>(window->winId());
    window->setProperty(kHandleProperty, handle);
    KnownWindows().insert(handle, window);
    return handle;
}

QWidget* WindowFromHandle(qint32 hWnd) {
    if (hWnd == 0) {
        return nullptr;
    }
    if (QWidget* known = KnownWindows().value(hWnd)) {
        return known;
    }
    return QWidget::find(static_cast<WId>(static_cast<quint32>(hWnd)));
}

WindowProcedure* GetWindowProcedure(qint32 hWnd) {
    QWidget* window = WindowFromHandle(hWnd);
    if (!window) {
        return nullptr;
    }
    // A missing property converts to 0, so the default procedure reads as nullptr, just as an
    // unknown window does.
    return reinterpret_cast<WindowProcedure*>(
        window->property(kProcedureProperty).value<quintptr>());
}

WindowProcedure* SetWindowProcedure(qint32 hWnd, WindowProcedure* procedure) {
    QWidget* window = WindowFromHandle(hWnd);
    if (!window) {
        return nullptr;
    }
    WindowProcedure* previous = GetWindowProcedure(hWnd);
    if (procedure) {
        window->setProperty(kProcedureProperty,
                            QVariant::fromValue(reinterpret_cast<quintptr>(procedure)));
        WindowMessageSource::watch(window);
    } else {
        // An invalid QVariant removes a dynamic property altogether.
        window->setProperty(kProcedureProperty, QVariant());
        WindowMessageSource::unwatch(window);
    }
    return previous;
}

qint32 CallWindowProc(WindowProcedure* procedure, qint32 hWnd, qint32 uMsg, qint32 wParam,
                      qint32 lParam) {
    return procedure ? procedure->handle(hWnd, uMsg, wParam, lParam) : 0;
}

bool SetProp(qint32 hWnd, const QByteArray& name, void* value) {
    QWidget* window = WindowFromHandle(hWnd);
    if (!window) {
        return false;
    }
    // A null value is stored as a valid 0: GetProp then returns nullptr, as for a missing name,
    // while HasProp returns true.
    window->setProperty(PropertyName(name).constData(),
                        QVariant::fromValue(reinterpret_cast<quintptr>(value)));
    return true;
}

void* GetProp(qint32 hWnd, const QByteArray& name) {
    QWidget* window = WindowFromHandle(hWnd);
    if (!window) {
        return nullptr;
    }
    return reinterpret_cast<void*>(
        window->property(PropertyName(name).constData()).value<quintptr>());
}

bool RemoveProp(qint32 hWnd, const QByteArray& name) {
    QWidget* window = WindowFromHandle(hWnd);
    if (!window || !HasProp(hWnd, name)) {
        return false;
    }
    window->setProperty(PropertyName(name).constData(), QVariant());
    return true;
}

bool HasProp(qint32 hWnd, const QByteArray& name) {
    QWidget* window = WindowFromHandle(hWnd);
    return window && window->property(PropertyName(name).constData()).isValid();
}

qint32 SendMessage(QWidget* window, qint32 uMsg, qint32 wParam, qint32 lParam) {
    const qint32 hWnd = WindowHandle(window);
    if (hWnd == 0) {
        return 0;
    }
    // The handler runs to its end before this returns and may destroy the window, so callers must
    // check it before using it again.
    return CallWindowProc(GetWindowProcedure(hWnd), hWnd, uMsg, wParam, lParam);
}

}  // namespace tovix::WindowProcedures
