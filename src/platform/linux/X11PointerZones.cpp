#include "platform/linux/X11PointerZones.h"

#include <xcb/record.h>
#include <xcb/xcbext.h>

#include <QSocketNotifier>
#include <cstdlib>

#include "platform/linux/X11Connection.h"
#include "platform/linux/XcbReply.h"

namespace tovix {

namespace {

// The categories of what a recording sends (the RECORD protocol's own
// numbers; xcb names none of them).
constexpr std::uint8_t kFromServer = 0;
constexpr std::uint8_t kStartOfData = 4;
constexpr std::uint8_t kEndOfData = 5;

// A core event as recorded: 32 bytes.
constexpr std::size_t kEventBytes = 32;

}  // namespace

X11PointerZones::X11PointerZones(X11Connection& x11) : x11_(x11) {}

X11PointerZones::~X11PointerZones() {
    stopRecording();
}

bool X11PointerZones::watch(std::vector<PointerZone> zones, ZoneChanged changed) {
    if (zones.empty()) {
        stopRecording();
        zones_.clear();
        changed_ = nullptr;
        return true;
    }
    zones_ = std::move(zones);
    changed_ = std::move(changed);
    if (recording_ == nullptr && !startRecording()) {
        zones_.clear();
        changed_ = nullptr;
        return false;
    }
    zone_ = last_ ? ZoneOf(zones_, *last_) : std::nullopt;
    return true;
}

std::optional<PixelPoint> X11PointerZones::lastSeen() const {
    return recording_ != nullptr ? last_ : std::nullopt;
}

bool X11PointerZones::startRecording() {
    if (unsupported_ || !x11_.connected()) {
        return false;
    }
    xcb_connection_t* connection = xcb_connect(x11_.displayName().constData(), nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return false;
    }
    const xcb_query_extension_reply_t* extension =
        xcb_get_extension_data(connection, &xcb_record_id);
    if (extension == nullptr || extension->present == 0) {
        unsupported_ = true;
        xcb_disconnect(connection);
        return false;
    }
    // The pointer's motion, nothing else: no requests, replies or other
    // events of any client.
    xcb_record_range_t range{};
    range.device_events.first = XCB_MOTION_NOTIFY;
    range.device_events.last = XCB_MOTION_NOTIFY;
    const xcb_record_client_spec_t clients = XCB_RECORD_CS_ALL_CLIENTS;
    const xcb_record_context_t context = xcb_generate_id(connection);
    xcb_generic_error_t* error = xcb_request_check(
        connection,
        xcb_record_create_context_checked(connection, context, 0, 1, 1, &clients, &range));
    if (error != nullptr) {
        std::free(error);
        unsupported_ = true;
        xcb_disconnect(connection);
        return false;
    }
    enableSequence_ = xcb_record_enable_context(connection, context).sequence;
    xcb_flush(connection);
    recording_ = connection;
    last_.reset();
    told_ = false;
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(recording_),
                                                  QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { readRecorded(); });
    return true;
}

void X11PointerZones::stopRecording() {
    notifier_.reset();
    if (recording_ != nullptr) {
        xcb_disconnect(recording_);
        recording_ = nullptr;
    }
    last_.reset();
    zone_.reset();
}

std::optional<PixelPoint> X11PointerZones::askPointer() const {
    if (!x11_.connected()) {
        return std::nullopt;
    }
    xcb_connection_t* connection = x11_.connection();
    const auto reply =
        xcbReply(xcb_query_pointer_reply, connection, xcb_query_pointer(connection, x11_.root()));
    if (!reply || reply->same_screen == 0) {
        return std::nullopt;
    }
    return PixelPoint{reply->root_x, reply->root_y};
}

void X11PointerZones::readRecorded() {
    // The whole batch first, then one word to the watcher, which may
    // watch anew or stop from inside its call.
    bool ended = false;
    while (!ended) {
        void* answer = nullptr;
        xcb_generic_error_t* error = nullptr;
        if (xcb_poll_for_reply(recording_, enableSequence_, &answer, &error) == 0) {
            break;  // nothing more yet
        }
        XcbReply<xcb_record_enable_context_reply_t> reply(
            static_cast<xcb_record_enable_context_reply_t*>(answer));
        if (error != nullptr || !reply) {
            std::free(error);
            ended = true;
        } else if (reply->category == kStartOfData) {
            // Every motion from here on is recorded; the pointer's place
            // now, and then those motions in their order, give where it is
            // (a motion older than the answer leaves it where the answer
            // says).
            if (const std::optional<PixelPoint> p = askPointer()) {
                last_ = p;
            }
        } else if (reply->category == kFromServer) {
            const auto* bytes = xcb_record_enable_context_data(reply.get());
            const auto length =
                static_cast<std::size_t>(xcb_record_enable_context_data_length(reply.get()));
            for (std::size_t at = 0; at + kEventBytes <= length; at += kEventBytes) {
                const auto* event = reinterpret_cast<const xcb_motion_notify_event_t*>(bytes + at);
                if ((event->response_type & 0x7f) == XCB_MOTION_NOTIFY) {
                    last_ = PixelPoint{event->root_x, event->root_y};
                }
            }
        } else if (reply->category == kEndOfData) {
            ended = true;
        }
    }
    if (ended || xcb_connection_has_error(recording_) != 0) {
        lost();
        return;
    }
    if (!last_) {
        return;
    }
    // The first place seen is news too: until then the watcher asked for
    // the pointer itself.
    const std::optional<std::size_t> zone = ZoneOf(zones_, *last_);
    if (zone != zone_ || !told_) {
        zone_ = zone;
        told_ = true;
        if (changed_) {
            const ZoneChanged changed = changed_;
            changed(zone);
        }
    }
}

void X11PointerZones::lost() {
    stopRecording();
    if (changed_) {
        const ZoneChanged changed = changed_;
        changed(std::nullopt);
    }
}

}  // namespace tovix
