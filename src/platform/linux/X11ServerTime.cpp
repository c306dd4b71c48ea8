#include "platform/linux/X11ServerTime.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <QDeadlineTimer>
#include <cstdlib>
#include <memory>

namespace tovix {

namespace {

// How long the server may take to answer; it answers at once.
constexpr int kAnswerMilliseconds = 500;

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

// The next event, waiting no longer than the deadline; nullptr when the
// time is up or the connection broke.
xcb_generic_event_t* NextEvent(xcb_connection_t* c, const QDeadlineTimer& deadline) {
    for (;;) {
        if (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            return event;
        }
        if (xcb_connection_has_error(c) != 0) {
            return nullptr;
        }
        const qint64 left = deadline.remainingTime();
        if (left == 0) {
            return nullptr;
        }
        pollfd descriptor{xcb_get_file_descriptor(c), POLLIN, 0};
        if (::poll(&descriptor, 1, static_cast<int>(left)) < 0) {
            return nullptr;
        }
    }
}

}  // namespace

std::optional<std::uint32_t> CurrentServerTime(const QByteArray& displayName) {
    const QByteArray name = displayName.isEmpty() ? qgetenv("DISPLAY") : displayName;
    if (name.isEmpty()) {
        return std::nullopt;
    }
    int screenNumber = 0;
    const Connection connection(xcb_connect(name.constData(), &screenNumber));
    xcb_connection_t* c = connection.get();
    if (xcb_connection_has_error(c) != 0) {
        return std::nullopt;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        return std::nullopt;
    }
    // An unmapped input-only window that only this connection knows of,
    // and an empty append to one of its properties: nothing changes, and
    // the server still sends the notification with its time.
    const xcb_window_t window = xcb_generate_id(c);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screens.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    xcb_change_property(c, XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0,
                        nullptr);
    xcb_flush(c);

    const QDeadlineTimer deadline(kAnswerMilliseconds);
    std::optional<std::uint32_t> time;
    while (!time) {
        xcb_generic_event_t* event = NextEvent(c, deadline);
        if (event == nullptr) {
            break;
        }
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (notify->window == window) {
                time = notify->time;
            }
        }
        std::free(event);
    }
    return time;
}

}  // namespace tovix
