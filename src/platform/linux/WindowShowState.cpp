/*
 * Waits for a newly started process to show a window, then asks the window manager to minimize or
 * maximize it. The caller queries ServerSupport once and takes clientWindows() before the start;
 * the constructor gets both and polls with look(). Windows not seen before are matched by process
 * id, and the first match gets the request through applyTo(). A match, the time limit or a lost
 * connection leads to finish(), which reports the outcome and disposes of the object.
 */
#include "platform/linux/WindowShowState.h"

#include <xcb/res.h>

#include "platform/linux/XcbLookups.h"
#include "platform/linux/XcbReply.h"

namespace tovix {

namespace {

// What one X-Resource client-id query names (a client and the ids wanted),
// taken from the request's own list argument.
template <typename Cookie, typename Count, typename Element>
Element ListElementOf(Cookie (*)(xcb_connection_t*, Count, const Element*));
using ClientIdQuery = decltype(ListElementOf(&xcb_res_query_client_ids));

// The atoms are read back by ServerSupport's indexes, so the order here and those indexes must
// change together.
constexpr std::array<const char*, 6> kAtomNames = {
    "_NET_CLIENT_LIST",
    "_NET_WM_PID",
    "_NET_WM_STATE",
    "_NET_WM_STATE_MAXIMIZED_VERT",
    "_NET_WM_STATE_MAXIMIZED_HORZ",
    "WM_CHANGE_STATE",
};

constexpr std::uint32_t kIconicState = 3;    // ICCCM
constexpr std::uint32_t kNetWmStateAdd = 1;  // EWMH
constexpr std::uint32_t kSourcePager = 2;    // EWMH source indication

}  // namespace

WindowShowState::ServerSupport WindowShowState::ServerSupport::query(const X11Connection& x11) {
    ServerSupport support;
    if (!x11.connected()) {
        return support;
    }
    xcb_connection_t* c = x11.connection();
    // Sent before the atoms are interned and collected afterwards, so its answer can travel during
    // that wait.
    auto version = xcb_res_query_version(c, 1, 2);
    support.atoms = InternAtoms(c, kAtomNames);
    if (auto reply = xcbReply(xcb_res_query_version_reply, c, version)) {
        // Querying client ids needs X-Resource 1.2: 1.1 fails the test, 1.2 and 2.0 pass.
        support.resourcePids =
            reply->server_major > 1 || (reply->server_major == 1 && reply->server_minor >= 2);
    }
    return support;
}

std::set<xcb_window_t> WindowShowState::clientWindows(const X11Connection& x11,
                                                      const ServerSupport& support) {
    auto windows =
        x11.property32(x11.root(), support.atoms[ServerSupport::NetClientList], XCB_ATOM_WINDOW);
    return windows ? std::set<xcb_window_t>(windows->begin(), windows->end())
                   : std::set<xcb_window_t>();
}

// existing must be taken before the program starts; a window already in it is never examined, even
// if it belongs to pid.
WindowShowState::WindowShowState(const X11Connection& x11, const ServerSupport& support,
                                 std::set<xcb_window_t> existing, qint64 pid, ShowState state,
                                 QObject* parent)
    : QObject(parent),
      x11_(x11),
      pid_(pid),
      state_(state),
      support_(support),
      seen_(std::move(existing)) {
    // pid 0 is refused also because windowProcess() answers 0 for an unknown owner, which would
    // then match.
    if (state_ == ShowState::Normal || pid_ <= 0 || !x11_.connected()) {
        // Deferred to the event loop, so that on this path the signal comes after the caller has
        // had a chance to connect to it.
        QTimer::singleShot(0, this, [this] { finish(false); });
        return;
    }
    elapsed_.start();
    timer_.setInterval(kPollIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &WindowShowState::look);
    timer_.start();
    look();
}

void WindowShowState::look() {
    if (done_) {
        return;
    }
    if (!x11_.connected()) {
        finish(false);
        return;
    }
    for (xcb_window_t window : clientWindows(x11_, support_)) {
        // insert() both tests and records, so a window costs one owner lookup however many polls
        // see it. One that doesn't match is not looked at again.
        if (!seen_.insert(window).second) {
            continue;
        }
        if (windowProcess(window) == pid_) {
            applyTo(window);
            finish(true);
            return;
        }
    }
    // Tested after the scan, so a window that turns up right at the limit still gets its chance.
    if (elapsed_.elapsed() >= kTimeAllowedMs) {
        finish(false);
    }
}

void WindowShowState::finish(bool applied) {
    if (done_) {
        return;
    }
    // Set before the signal, so a slot that leads back here finds the work done and finished() is
    // emitted once.
    done_ = true;
    timer_.stop();
    Q_EMIT finished(applied);
    // The object deletes itself, so holders must not use it once the event loop has run again.
    // Deferring this lets look() return through a live object.
    deleteLater();
}

qint64 WindowShowState::windowProcess(xcb_window_t window) const {
    // The window's own claim comes first; the server is asked only when the property is absent or
    // empty.
    if (auto pid =
            x11_.property32(window, support_.atoms[ServerSupport::NetWmPid], XCB_ATOM_CARDINAL);
        pid && !pid->empty()) {
        return static_cast<qint64>(pid->front());
    }
    if (!support_.resourcePids) {
        return 0;
    }
    xcb_connection_t* c = x11_.connection();
    // Any resource id of a client identifies it to X-Resource, so the window itself can name its
    // owner.
    const ClientIdQuery wanted{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    auto reply =
        xcbReply(xcb_res_query_client_ids_reply, c, xcb_res_query_client_ids(c, 1, &wanted));
    if (!reply) {
        return 0;
    }
    // Only the process id was asked for, so every value that comes back is one.
    for (auto ids = xcb_res_query_client_ids_ids_iterator(reply.get()); ids.rem > 0;
         xcb_res_client_id_value_next(&ids)) {
        if (xcb_res_client_id_value_value_length(ids.data) >= 1) {
            return static_cast<qint64>(*xcb_res_client_id_value_value(ids.data));
        }
    }
    return 0;
}

void WindowShowState::applyTo(xcb_window_t window) const {
    if (state_ == ShowState::Minimized) {
        sendToRoot(window, support_.atoms[ServerSupport::ChangeState], {kIconicState, 0, 0, 0, 0});
    } else if (state_ == ShowState::Maximized) {
        // Both directions travel in one message, so the window manager can maximize in a single
        // step. The fields are the action, the two properties and the source of the request.
        sendToRoot(window, support_.atoms[ServerSupport::NetWmState],
                   {kNetWmStateAdd, support_.atoms[ServerSupport::MaximizedVert],
                    support_.atoms[ServerSupport::MaximizedHorz], kSourcePager, 0});
    }
    // Without the flush the request could sit in xcb's buffer, as nothing is read back after it.
    xcb_flush(x11_.connection());
}

void WindowShowState::sendToRoot(xcb_window_t window, xcb_atom_t type,
                                 std::array<std::uint32_t, 5> data) const {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::memcpy(message.data.data32, data.data(), sizeof(message.data.data32));
    // Window managers select these masks on the root window, which is how the request reaches
    // them; the message's window field says which window is meant.
    xcb_send_event(x11_.connection(), 0, x11_.root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
}

}  // namespace tovix
