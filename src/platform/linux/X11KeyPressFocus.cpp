#include "platform/linux/X11KeyPressFocus.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

#include "platform/linux/X11WindowState.h"
#include "platform/linux/XcbLookups.h"

namespace tovix {

namespace {

// _NET_ACTIVE_WINDOW source indication of a normal application.
constexpr std::uint32_t kSourceApplication = 1;

}  // namespace

void GiveFocusForKeyPress(QWidget* window, std::uint32_t timestamp) {
    if (!window) {
        return;
    }
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c || timestamp == 0 || !window->isVisible()) {
        window->activateWindow();
        return;
    }
    // The request goes over the toolkit's own connection, behind the map
    // request of a window that was just shown.
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t atom = InternAtom(c, "_NET_ACTIVE_WINDOW");
    const xcb_window_t root = RootOf(c, id);
    if (atom == XCB_ATOM_NONE || root == XCB_WINDOW_NONE) {
        window->activateWindow();
        return;
    }
    if (!X11WindowState::WindowManagerRuns(c, root)) {
        // No window manager hands out the focus: the window takes it. The
        // map of a window shown a moment ago reaches the server first (the
        // same connection), so the window is viewable by then.
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, id, timestamp);
        xcb_flush(c);
        if (QApplication::activeWindow() != window) {
            QApplication::setActiveWindow(window);
        }
        return;
    }
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = id;
    event.type = atom;
    event.data.data32[0] = kSourceApplication;
    event.data.data32[1] = timestamp;
    event.data.data32[2] = XCB_WINDOW_NONE;
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
    // A window that was hidden while it had the focus is still the
    // toolkit's focus window: the focus arriving again changes nothing there,
    // so the widgets would never learn that their window is active.
    if (QGuiApplication::focusWindow() == window->windowHandle() &&
        QApplication::activeWindow() != window) {
        QApplication::setActiveWindow(window);
    }
}

}  // namespace tovix
