/*
 * Plays the dragging side of an XDND drag on a private X connection, so a test can drop files or
 * text at a screen point and see how the window there answers. A drop looks up the target window,
 * claims the drag selection, then sends enter and position messages and waits for the target's
 * status. That status decides whether a drop or a leave follows. Data leaves only on request, and
 * requests are served solely inside the waiting loop, from the offers stored at the start of the
 * drop.
 */
#include "XdndSource.h"

#include <poll.h>

#include <QDeadlineTimer>
#include <QUrl>
#include <algorithm>

#include "platform/linux/XcbLookups.h"
#include "platform/linux/XcbReply.h"

namespace tovix {

namespace {

constexpr std::uint32_t kProtocolVersion = 5;
// Applies to each wait on its own: a drop waits once for the status and, if accepted, once more
// for the finish, so a silent target can cost up to about ten seconds.
constexpr int kAnswerTimeoutMs = 5000;

}  // namespace

std::vector<XdndSource::Offer> XdndSource::Files(const QStringList& paths) {
    QByteArray list;
    for (const QString& path : paths) {
        list += QUrl::fromLocalFile(path).toEncoded() + "\r\n";
    }
    return {{"text/uri-list", list}};
}

std::vector<XdndSource::Offer> XdndSource::Text(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return {{"text/plain;charset=utf-8", utf8}, {"UTF8_STRING", utf8}, {"text/plain", utf8}};
}

// x_ is declared before connection_ and root_, so it is already constructed when they are read
// from it here.
XdndSource::XdndSource() : connection_(x_.connection()), root_(x_.root()) {
    if (!x_.connected()) {
        return;
    }
    // The source window is never shown; it owns the data and hears the
    // target's answers.
    window_ = xcb_generate_id(connection_);
    // ServerTime() depends on this mask: without it no property event would arrive and its wait
    // would not end.
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, root_, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    xcb_flush(connection_);
}

XdndSource::~XdndSource() {
    // x_ is destroyed only after this body has run, so the borrowed connection is still usable
    // here.
    if (x_.connected()) {
        xcb_destroy_window(connection_, window_);
        xcb_flush(connection_);
    }
}

bool XdndSource::connected() const {
    return x_.connected();
}

xcb_atom_t XdndSource::atom(const char* name) const {
    return InternAtom(connection_, name);
}

std::uint32_t XdndSource::ServerTime() {
    // A property change on the own window comes back stamped with the
    // server's time.
    const xcb_atom_t stamp = atom("_TOVIX_XDND_TIME");
    // Appending zero bytes leaves the property's contents as they are, yet the server still
    // reports a change.
    xcb_change_property(connection_, XCB_PROP_MODE_APPEND, window_, stamp, XCB_ATOM_STRING, 8, 0,
                        nullptr);
    xcb_flush(connection_);
    // Blocks without a time limit until the stamp's event comes; a broken connection ends the loop
    // with null. Other events taken here are discarded, so this runs before the selection is
    // claimed, when no request for this drag's data can be pending.
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection_)) {
        const bool notify = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                            reinterpret_cast<xcb_property_notify_event_t*>(event)->atom == stamp;
        const std::uint32_t time =
            notify ? reinterpret_cast<xcb_property_notify_event_t*>(event)->time : 0;
        std::free(event);
        if (notify) {
            return time;
        }
    }
    return XCB_CURRENT_TIME;
}

xcb_window_t XdndSource::TargetAt(QPoint rootPosition, std::uint32_t& version) const {
    const xcb_atom_t aware = atom("XdndAware");
    // From the root down through the window manager's frame to the first
    // window that says it takes drops.
    xcb_window_t window = root_;
    // Each round asks which child of the current window contains the point and steps into it, so
    // the outermost aware window wins. The root itself is not tested, and the search gives up
    // after 16 levels.
    for (int depth = 0; depth < 16; ++depth) {
        const auto translated =
            xcbReply(xcb_translate_coordinates_reply, connection_,
                     xcb_translate_coordinates(connection_, root_, window,
                                               static_cast<std::int16_t>(rootPosition.x()),
                                               static_cast<std::int16_t>(rootPosition.y())));
        if (!translated || translated->child == XCB_WINDOW_NONE) {
            return XCB_WINDOW_NONE;
        }
        window = translated->child;
        const auto property =
            xcbReply(xcb_get_property_reply, connection_,
                     xcb_get_property(connection_, 0, window, aware, XCB_ATOM_ATOM, 0, 1));
        // version is written only when a full 32-bit value is there; an empty or differently
        // formatted property counts as not aware, and the descent goes on.
        if (property && property->format == 32 &&
            xcb_get_property_value_length(property.get()) >= 4) {
            version = *static_cast<const std::uint32_t*>(xcb_get_property_value(property.get()));
            return window;
        }
    }
    return XCB_WINDOW_NONE;
}

void XdndSource::Send(xcb_window_t target, const char* message, const std::uint32_t (&data)[5]) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = target;
    event.type = atom(message);
    std::copy(std::begin(data), std::end(data), event.data.data32);
    // With an empty event mask the server delivers the message to the client that created the
    // target window.
    xcb_send_event(connection_, 0, target, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection_);
}

void XdndSource::AnswerRequest(const xcb_selection_request_event_t& request) {
    // Old-style requestors may name no property; the convention is then to store the data under
    // the target's own name.
    xcb_atom_t property = request.property != XCB_ATOM_NONE ? request.property : request.target;
    if (request.target == atom("TARGETS")) {
        std::vector<xcb_atom_t> targets{atom("TARGETS")};
        for (const Offer& offer : offers_) {
            targets.push_back(atom(offer.type.constData()));
        }
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, property,
                            XCB_ATOM_ATOM, 32, static_cast<std::uint32_t>(targets.size()),
                            targets.data());
    } else {
        const auto offer = std::find_if(offers_.begin(), offers_.end(), [&](const Offer& o) {
            return atom(o.type.constData()) == request.target;
        });
        if (offer != offers_.end()) {
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, property,
                                request.target, 8, static_cast<std::uint32_t>(offer->data.size()),
                                offer->data.constData());
        } else {
            // A type that was not offered is refused by a notify without a property, so the
            // requestor is not left waiting.
            property = XCB_ATOM_NONE;
        }
    }
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = property;
    // Sent only after the property has been written, because the requestor reads it as soon as
    // this arrives.
    xcb_send_event(connection_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&notify));
    xcb_flush(connection_);
}

// A target may want the data before it sends its status or finish, so requests are answered inside
// the loop; otherwise both sides would wait for each other. Client messages of other types are
// dropped, such as a repeated status while waiting for the finish.
bool XdndSource::WaitForMessage(const char* message, xcb_client_message_event_t& answer) {
    const xcb_atom_t wanted = atom(message);
    QDeadlineTimer deadline(kAnswerTimeoutMs);
    while (!deadline.hasExpired()) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection_);
        if (!event) {
            if (xcb_connection_has_error(connection_) != 0) {
                return false;
            }
            pollfd descriptor{xcb_get_file_descriptor(connection_), POLLIN, 0};
            // Sleeps only once the queue is empty. The lower bound of 1 ms keeps the timeout
            // positive when the deadline passes just before the call.
            poll(&descriptor, 1, static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
            continue;
        }
        const std::uint8_t type = event->response_type & 0x7f;
        bool found = false;
        if (type == XCB_SELECTION_REQUEST) {
            AnswerRequest(*reinterpret_cast<xcb_selection_request_event_t*>(event));
        } else if (type == XCB_CLIENT_MESSAGE) {
            const auto* client = reinterpret_cast<xcb_client_message_event_t*>(event);
            if (client->type == wanted) {
                answer = *client;
                found = true;
            }
        }
        std::free(event);
        if (found) {
            return true;
        }
    }
    return false;
}

XdndSource::Outcome XdndSource::Drop(QPoint rootPosition, const std::vector<Offer>& offers) {
    Outcome outcome;
    if (!connected()) {
        return outcome;
    }
    offers_ = offers;
    std::uint32_t version = 0;
    const xcb_window_t target = TargetAt(rootPosition, version);
    if (target == XCB_WINDOW_NONE) {
        return outcome;
    }
    outcome.targetFound = true;
    // Both sides speak the lower version: a target announcing 4 gets 4, one announcing 6 gets 5.
    version = std::min(version, kProtocolVersion);

    // The data: owned under XdndSelection, its types listed on the window.
    const std::uint32_t time = ServerTime();
    const xcb_atom_t selection = atom("XdndSelection");
    xcb_set_selection_owner(connection_, window_, selection, time);
    std::vector<xcb_atom_t> types;
    for (const Offer& offer : offers_) {
        types.push_back(atom(offer.type.constData()));
    }
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, atom("XdndTypeList"),
                        XCB_ATOM_ATOM, 32, static_cast<std::uint32_t>(types.size()), types.data());
    const std::vector<xcb_atom_t> actions{atom("XdndActionCopy"), atom("XdndActionMove"),
                                          atom("XdndActionLink")};
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, atom("XdndActionList"),
                        XCB_ATOM_ATOM, 32, static_cast<std::uint32_t>(actions.size()),
                        actions.data());

    // Enter, then the position with the action asked for (a copy).
    std::uint32_t enter[5] = {window_, (version << 24) | (types.size() > 3 ? 1u : 0u), 0, 0, 0};
    for (std::size_t i = 0; i < types.size() && i < 3; ++i) {
        enter[2 + i] = types[i];
    }
    Send(target, "XdndEnter", enter);
    const auto x = static_cast<std::uint32_t>(rootPosition.x());
    const auto y = static_cast<std::uint32_t>(rootPosition.y());
    // The point is packed as two 16-bit halves: 300,200 becomes 0x012C00C8. The mask stops a
    // negative y from spilling its sign bits into x.
    Send(target, "XdndPosition",
         {window_, 0, (x << 16) | (y & 0xffff), time, atom("XdndActionCopy")});
    xcb_client_message_event_t status{};
    if (WaitForMessage("XdndStatus", status)) {
        outcome.accepted = (status.data.data32[1] & 1) != 0;
        if (outcome.accepted && status.data.data32[4] != XCB_ATOM_NONE) {
            const auto name = xcbReply(xcb_get_atom_name_reply, connection_,
                                       xcb_get_atom_name(connection_, status.data.data32[4]));
            if (name) {
                outcome.statusAction = QByteArray(xcb_get_atom_name_name(name.get()),
                                                  xcb_get_atom_name_name_length(name.get()));
            }
        }
    }

    // A missing status counts as a refusal too, so the target is told that the drag has left.
    if (!outcome.accepted) {
        Send(target, "XdndLeave", {window_, 0, 0, 0, 0});
    } else {
        Send(target, "XdndDrop", {window_, 0, time, 0, 0});
        xcb_client_message_event_t finished{};
        if (WaitForMessage("XdndFinished", finished)) {
            outcome.finished = true;
            // Before version 5 the finish message carries no success flag, so its arrival alone
            // counts as success.
            outcome.succeeded = version < 5 || (finished.data.data32[1] & 1) != 0;
        }
    }
    // Ownership is given up only now, since the target may fetch the data after the drop message.
    xcb_set_selection_owner(connection_, XCB_WINDOW_NONE, selection, time);
    xcb_flush(connection_);
    return outcome;
}

}  // namespace tovix
