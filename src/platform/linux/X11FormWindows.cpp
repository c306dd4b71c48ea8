#include "platform/linux/X11FormWindows.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/linux/X11FrameEstimate.h"
#include "platform/linux/X11HotKeys.h"
#include "platform/linux/X11KeyPressFocus.h"
#include "platform/linux/X11ServerTime.h"
#include "platform/linux/X11WindowState.h"
#include "platform/linux/XcbLookups.h"

namespace tovix {

namespace {

// The kind of a window as far as its frame goes.
unsigned KindOf(Qt::WindowFlags flags) {
    return flags.toInt();
}

xcb_window_t NativeId(const QWidget* window) {
    return static_cast<xcb_window_t>(window->internalWinId());
}

}  // namespace

X11FormWindows::X11FormWindows(X11HotKeys* hotKeys) : hotKeys_(hotKeys) {}

X11FormWindows::~X11FormWindows() {
    if (filtering_ && QCoreApplication::instance()) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

std::optional<QMargins> X11FormWindows::EstimatedFrame(Qt::WindowFlags flags, QSize fixedSize) {
    // A window without a frame gets none.
    if (flags.testFlag(Qt::FramelessWindowHint)) {
        return QMargins();
    }
    const FrameKey key{KindOf(flags), {fixedSize.width(), fixedSize.height()}};
    const auto known = frames_.find(key);
    if (known != frames_.end() && known->second) {
        return known->second;
    }
    std::optional<QMargins> frame;
    if (known == frames_.end()) {
        frame = tovix::EstimatedFrame(flags, fixedSize);
        frames_.emplace(key, frame);
    }
    if (!frame) {
        // No answer: the frame a shown window of this kind has been given.
        const auto seen = announced_.find(KindOf(flags));
        if (seen != announced_.end()) {
            return seen->second;
        }
    }
    return frame;
}

void X11FormWindows::GiveFocusForKeyPress(QWidget* window, std::uint32_t timestamp) {
    if (hotKeys_ && window && window->isVisible() && timestamp != 0) {
        hotKeys_->KeepKeysFor(static_cast<std::uint32_t>(window->winId()), timestamp);
    }
    tovix::GiveFocusForKeyPress(window, timestamp);
}

void X11FormWindows::ReturnFocus(QWidget* window) {
    tovix::GiveFocusForKeyPress(window, CurrentServerTime().value_or(0));
}

bool X11FormWindows::GrabPointer(QWidget* window) {
    QWindow* handle = window ? window->windowHandle() : nullptr;
    if (!handle || !window->isVisible()) {
        return false;
    }
    if (!handle->setMouseGrabEnabled(true)) {
        return false;
    }
    if (!handle->setKeyboardGrabEnabled(true)) {
        handle->setMouseGrabEnabled(false);
        return false;
    }
    return true;
}

void X11FormWindows::ReleasePointer(QWidget* window) {
    if (QWindow* handle = window ? window->windowHandle() : nullptr) {
        handle->setKeyboardGrabEnabled(false);
        handle->setMouseGrabEnabled(false);
    }
}

X11FormWindows::Window& X11FormWindows::entry(QWidget* window) {
    const auto found = windows_.find(window);
    if (found != windows_.end()) {
        return found->second;
    }
    Window& added = windows_[window];
    added.widget = window;
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, this, &X11FormWindows::forget);
    if (!filtering_ && QCoreApplication::instance()) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        filtering_ = true;
    }
    return added;
}

void X11FormWindows::forget(QObject* window) {
    windows_.erase(window);
}

void X11FormWindows::SetTopMost(QWidget* window, bool topMost) {
    if (!window || !window->isWindow()) {
        return;
    }
    entry(window).topMost = topMost;
    xcb_connection_t* c = X11WindowState::Connection();
    if (!c) {
        return;
    }
    // The native window, made once; its id stays for the window's life.
    const auto id = static_cast<xcb_window_t>(window->winId());
    if (!window->isVisible()) {
        // Read by the window manager when it takes the window on at its
        // next map; the toolkit adds its own states to it then.
        X11WindowState::WriteAbove(c, id, topMost);
        return;
    }
    // A window the window manager has not taken on yet (a show a moment
    // ago) is managed with its property; one it manages changes by the
    // request. Both go out while it is not yet known which holds, so
    // whichever the window manager reads last says the same.
    if (!X11WindowState::Managed(c, id)) {
        X11WindowState::WriteAbove(c, id, topMost);
    }
    X11WindowState::RequestAbove(c, X11WindowState::Root(c), id, topMost);
}

void X11FormWindows::requestAfterMap(QWidget* window) {
    const auto found = windows_.find(window);
    if (found == windows_.end() || !found->second.topMost || !window->isVisible()) {
        return;
    }
    if (xcb_connection_t* c = X11WindowState::Connection()) {
        X11WindowState::RequestAbove(c, X11WindowState::Root(c), NativeId(window),
                                     *found->second.topMost);
    }
}

bool X11FormWindows::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        const auto found = windows_.find(watched);
        auto* window = qobject_cast<QWidget*>(watched);
        if (window && found != windows_.end() && found->second.topMost) {
            // The show event comes before the map: the property is the state
            // asked for (a window manager removes it from a window it
            // withdraws), and the request follows the map.
            if (xcb_connection_t* c = X11WindowState::Connection()) {
                X11WindowState::WriteAbove(c, static_cast<xcb_window_t>(window->winId()),
                                           *found->second.topMost);
            }
            QTimer::singleShot(0, this, [this, alive = QPointer<QWidget>(window)] {
                if (alive) {
                    requestAfterMap(alive);
                }
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

std::optional<QMargins> X11FormWindows::AnnouncedFrame(const QWidget* window) {
    xcb_connection_t* c = X11WindowState::Connection();
    if (!c || !window || !window->isWindow() || !window->internalWinId() || !window->isVisible()) {
        return std::nullopt;
    }
    return X11WindowState::FrameExtents(c, NativeId(window));
}

void X11FormWindows::WatchFrame(QWidget* window, std::function<void()> changed) {
    if (!window || !window->isWindow()) {
        return;
    }
    if (!changed && windows_.find(window) == windows_.end()) {
        return;
    }
    // No native window is made here: a form asks for the watch as it is
    // built, before it has its size, and a native window made then keeps
    // the toolkit's default size until the window first shows. Its property
    // changes are told apart by its id once it has one.
    entry(window).frameChanged = std::move(changed);
}

bool X11FormWindows::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) {
        return false;
    }
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    xcb_connection_t* c = X11WindowState::Connection();
    static xcb_atom_t extents = XCB_ATOM_NONE;
    if (c && extents == XCB_ATOM_NONE) {
        extents = InternAtom(c, "_NET_FRAME_EXTENTS");
    }
    if (!c || notify->atom != extents || notify->state != XCB_PROPERTY_NEW_VALUE) {
        return false;
    }
    for (auto& [object, watched] : windows_) {
        QWidget* window = watched.widget;
        if (!window || !window->internalWinId() || NativeId(window) != notify->window) {
            continue;
        }
        // The frame a window of this kind gets, for the next estimate.
        if (const std::optional<QMargins> frame = X11WindowState::FrameExtents(c, notify->window)) {
            announced_[KindOf(window->windowFlags())] = *frame;
        }
        if (watched.frameChanged) {
            // Told from the event loop, once the toolkit has seen the change
            // too.
            QTimer::singleShot(0, this, [this, alive = QPointer<QWidget>(window)] {
                const auto found = alive ? windows_.find(alive.data()) : windows_.end();
                if (found != windows_.end() && found->second.frameChanged) {
                    const std::function<void()> changed = found->second.frameChanged;
                    changed();
                }
            });
        }
        break;
    }
    return false;
}

}  // namespace tovix
