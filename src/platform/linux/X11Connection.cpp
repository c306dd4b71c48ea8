/*
 * Opens one xcb connection, finds the root window of the wanted screen and interns the EWMH atoms,
 * which the property reads and the listeners then rely on. Events flow through drain(), which a
 * socket notifier, the event loop about to block or dispatchPendingEvents() can run, and from
 * there through dispatch() to the listeners. When opening fails, connection_ stays null and the
 * atoms stay XCB_NONE, so connected() is false and the property reads return nothing.
 */
#include "platform/linux/X11Connection.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <cstdlib>

#include "platform/linux/XcbLookups.h"
#include "platform/linux/XcbReply.h"

namespace tovix {

namespace {

// The order must be that of X11Connection::Atom, because atom() uses the enum value as an index:
// NetFrameExtents is 7 and finds the eighth string. A name left out would shift the later ones and
// leave a null pointer in the last slot.
constexpr std::array<const char*, static_cast<std::size_t>(X11Connection::Atom::Count)> kAtomNames =
    {
        "_NET_CLIENT_LIST_STACKING",
        "_NET_WORKAREA",
        "_NET_CURRENT_DESKTOP",
        "_NET_WM_WINDOW_TYPE",
        "_NET_WM_WINDOW_TYPE_DOCK",
        "_NET_WM_STRUT_PARTIAL",
        "_NET_WM_STRUT",
        "_NET_FRAME_EXTENTS",
};

// Longest property read in 32-bit units; far above any client list or
// work-area array a desktop has.
constexpr std::uint32_t kMaxPropertyLength = 1u << 20;

}  // namespace

X11Connection::X11Connection() {
    open(QByteArray());
}

X11Connection::X11Connection(const QByteArray& displayName) {
    open(displayName);
}

X11Connection::~X11Connection() {
    // The notifier goes first: it watches the descriptor that xcb_disconnect() closes, and both
    // drain() connections end with it.
    notifier_.reset();
    if (connection_ != nullptr) {
        xcb_disconnect(connection_);
    }
}

void X11Connection::open(const QByteArray& displayName) {
    const QByteArray name = displayName.isEmpty() ? qgetenv("DISPLAY") : displayName;
    if (name.isEmpty()) {
        return;
    }
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(name.constData(), &screenNumber);
    // xcb_connect() returns a connection object even on failure, so the error has to be asked for
    // and the object still released.
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // The screen number comes from the display name: ":1.2" gives 2, so the iterator moves on two
    // screens. If the server has fewer, rem reaches 0 and the connection is given up.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        xcb_disconnect(connection);
        return;
    }
    // The members are set only once nothing can fail any more, so a non-null connection_ implies a
    // valid root_.
    connection_ = connection;
    displayName_ = name;
    root_ = screens.data->root;

    atoms_ = InternAtoms(connection_, kAtomNames);

    startNotifier();
}

void X11Connection::startNotifier() {
    if (QCoreApplication::instance() == nullptr) {
        return;  // no event loop to read in; dispatchPendingEvents() still works
    }
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_),
                                                  QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { drain(true); });
    // Replies are awaited outside the loop; events that arrived meanwhile
    // sit in xcb's queue and would not wake the notifier.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, notifier_.get(),
                         [this] { drain(false); });
    }
}

bool X11Connection::connected() const {
    return connection_ != nullptr && xcb_connection_has_error(connection_) == 0;
}

int X11Connection::addEventListener(EventListener listener) {
    // Tokens only grow and listeners_ is ordered by token, which is what makes the calling order
    // the order of adding.
    const int token = nextToken_++;
    listeners_.emplace(token, std::move(listener));
    return token;
}

void X11Connection::removeEventListener(int token) {
    listeners_.erase(token);
}

void X11Connection::dispatchPendingEvents() {
    drain(true);
}

void X11Connection::drain(bool readSocket) {
    if (!connected()) {
        if (notifier_) {
            notifier_->setEnabled(false);  // a dead socket stays readable forever
        }
        return;
    }
    for (;;) {
        // Without readSocket only events xcb has already queued are taken, so the pass before
        // blocking does no socket read. Errors of unchecked requests come out here too, with
        // response_type 0, and are passed to the listeners like events.
        xcb_generic_event_t* event =
            readSocket ? xcb_poll_for_event(connection_) : xcb_poll_for_queued_event(connection_);
        if (event == nullptr) {
            break;
        }
        dispatch(event);
        // xcb allocates events with malloc. A listener must copy what it wants to keep, as the
        // event ends here.
        std::free(event);
    }
}

void X11Connection::dispatch(xcb_generic_event_t* event) {
    // A listener may remove itself or another; walk a snapshot of tokens.
    std::vector<int> tokens;
    tokens.reserve(listeners_.size());
    for (const auto& entry : listeners_) {
        tokens.push_back(entry.first);
    }
    for (int token : tokens) {
        // Each token is looked up again, so a listener removed by an earlier one is skipped for
        // this same event, and one added meanwhile waits for the next event.
        auto found = listeners_.find(token);
        if (found != listeners_.end()) {
            found->second(*event);
        }
    }
}

void X11Connection::sync() const {
    if (connected()) {
        // The server handles a connection's requests in order, so the answer to this cheap one
        // shows that the earlier ones are done.
        xcbReply(xcb_get_input_focus_reply, connection_, xcb_get_input_focus(connection_));
    }
}

std::optional<std::vector<std::uint32_t>> X11Connection::property32(xcb_window_t window,
                                                                    xcb_atom_t property,
                                                                    xcb_atom_t type) const {
    if (!connected() || property == XCB_NONE) {
        return std::nullopt;
    }
    auto reply =
        xcbReply(xcb_get_property_reply, connection_,
                 xcb_get_property(connection_, 0, window, property, type, 0, kMaxPropertyLength));
    // If the property exists with a type other than the one asked for, the server reports its
    // format but sends no data. A 32-bit one then gives an empty list, not nullopt, so callers
    // must check the size.
    if (!reply || reply->type == XCB_NONE || reply->format != 32) {
        return std::nullopt;
    }
    const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 12 bytes are 3 items. The items are copied because the reply is
    // freed on return.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::vector<std::uint32_t>(items, items + count);
}

std::optional<QByteArray> X11Connection::property8(xcb_window_t window, xcb_atom_t property) const {
    if (!connected() || property == XCB_NONE) {
        return std::nullopt;
    }
    auto reply = xcbReply(
        xcb_get_property_reply, connection_,
        xcb_get_property(connection_, 0, window, property, XCB_ATOM_ANY, 0, kMaxPropertyLength));
    if (!reply || reply->type == XCB_NONE || reply->format != 8) {
        return std::nullopt;
    }
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

}  // namespace tovix
