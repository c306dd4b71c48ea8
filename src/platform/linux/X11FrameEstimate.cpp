/*
 * Finds out how thick a window's frame will be by creating a hidden widget, asking the window
 * manager about its id and polling the property that carries the answer. The property is read once
 * before asking, then again and again until the deadline.
 */
#include "platform/linux/X11FrameEstimate.h"

#include <xcb/xcb.h>

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <cstdlib>
#include <cstring>

#include "platform/linux/XcbLookups.h"

namespace tovix {

namespace {

// How long the window manager may take to answer.
constexpr int kAnswerMilliseconds = 200;

// _NET_FRAME_EXTENTS: left, right, top, bottom.
std::optional<QMargins> ReadExtents(xcb_connection_t* c, xcb_window_t window, xcb_atom_t extents) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    std::optional<QMargins> margins;
    // Four 32-bit values are 16 bytes; a property that is absent or of another shape counts as no
    // answer yet.
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        // The property runs left, right, top, bottom but QMargins takes left, top, right, bottom:
        // {4, 5, 24, 6} becomes left 4, top 24, right 5, bottom 6.
        margins = QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                           static_cast<int>(v[3]));
    }
    std::free(reply);
    return margins;
}

}  // namespace

std::optional<QMargins> EstimatedFrame(Qt::WindowFlags flags, QSize fixedSize) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) {
        return std::nullopt;
    }
    QWidget standIn(nullptr, flags);
    standIn.setFixedSize(fixedSize);
    // winId() creates the native window without showing it; the widget must outlive the polling
    // below, which reads from this id.
    const auto id = static_cast<xcb_window_t>(standIn.winId());
    const xcb_atom_t extents = InternAtom(c, "_NET_FRAME_EXTENTS");
    if (extents == XCB_ATOM_NONE) {
        return std::nullopt;
    }
    if (auto known = ReadExtents(c, id, extents)) {
        return known;
    }
    const xcb_atom_t request = InternAtom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_window_t root = RootOf(c, id);
    if (request == XCB_ATOM_NONE || root == XCB_WINDOW_NONE) {
        return std::nullopt;
    }
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = id;
    event.type = request;
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
    // The answer is a property on the window; it is read, not waited for
    // as an event, so no event of the toolkit is taken away from it.
    QDeadlineTimer deadline(kAnswerMilliseconds);
    while (!deadline.hasExpired()) {
        if (auto answered = ReadExtents(c, id, extents)) {
            return answered;
        }
        // The calling thread is blocked here, in short pauses, until an answer or the deadline.
        QThread::msleep(2);
    }
    return std::nullopt;
}

}  // namespace tovix
