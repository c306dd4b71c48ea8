#include "platform/linux/X11WindowState.h"

#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <vector>

#include "platform/linux/XcbLookups.h"

namespace tovix::X11WindowState {

namespace {

// _NET_WM_STATE client message actions.
constexpr std::uint32_t kRemove = 0;
constexpr std::uint32_t kAdd = 1;
// The source indication of a normal application.
constexpr std::uint32_t kSourceApplication = 1;

enum Atom : std::size_t {
    NetWmState,
    NetWmStateAbove,
    WmState,
    NetFrameExtents,
    NetSupportingWmCheck,
    AtomCount
};

// The atoms, interned once per connection (the program has one).
const std::array<xcb_atom_t, AtomCount>& Atoms(xcb_connection_t* c) {
    static xcb_connection_t* interned = nullptr;
    static std::array<xcb_atom_t, AtomCount> atoms{};
    if (interned != c) {
        atoms = InternAtoms<AtomCount>(c, {"_NET_WM_STATE", "_NET_WM_STATE_ABOVE", "WM_STATE",
                                           "_NET_FRAME_EXTENTS", "_NET_SUPPORTING_WM_CHECK"});
        interned = c;
    }
    return atoms;
}

std::vector<std::uint32_t> Property32(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                                      xcb_atom_t type) {
    const auto reply = xcbReply(xcb_get_property_reply, c,
                                xcb_get_property(c, 0, window, property, type, 0, 1024));
    if (!reply || reply->format != 32 || reply->type != type) {
        return {};
    }
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

}  // namespace

xcb_connection_t* Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

bool WindowManagerRuns(xcb_connection_t* c, xcb_window_t root) {
    const xcb_atom_t check = Atoms(c)[NetSupportingWmCheck];
    const std::vector<std::uint32_t> named = Property32(c, root, check, XCB_ATOM_WINDOW);
    if (named.empty()) {
        return false;
    }
    const std::vector<std::uint32_t> itself = Property32(c, named.front(), check, XCB_ATOM_WINDOW);
    return !itself.empty() && itself.front() == named.front();
}

bool Managed(xcb_connection_t* c, xcb_window_t window) {
    const xcb_atom_t state = Atoms(c)[WmState];
    const auto reply =
        xcbReply(xcb_get_property_reply, c, xcb_get_property(c, 0, window, state, state, 0, 2));
    return reply && reply->type == state && xcb_get_property_value_length(reply.get()) > 0;
}

void WriteAbove(xcb_connection_t* c, xcb_window_t window, bool above) {
    const auto& atoms = Atoms(c);
    std::vector<std::uint32_t> states = Property32(c, window, atoms[NetWmState], XCB_ATOM_ATOM);
    std::erase(states, atoms[NetWmStateAbove]);
    if (above) {
        states.push_back(atoms[NetWmStateAbove]);
    }
    if (states.empty()) {
        xcb_delete_property(c, window, atoms[NetWmState]);
    } else {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atoms[NetWmState], XCB_ATOM_ATOM, 32,
                            static_cast<std::uint32_t>(states.size()), states.data());
    }
    xcb_flush(c);
}

void RequestAbove(xcb_connection_t* c, xcb_window_t root, xcb_window_t window, bool above) {
    const auto& atoms = Atoms(c);
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atoms[NetWmState];
    event.data.data32[0] = above ? kAdd : kRemove;
    event.data.data32[1] = atoms[NetWmStateAbove];
    event.data.data32[2] = 0;
    event.data.data32[3] = kSourceApplication;
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}

std::optional<QMargins> FrameExtents(xcb_connection_t* c, xcb_window_t window) {
    const std::vector<std::uint32_t> v =
        Property32(c, window, Atoms(c)[NetFrameExtents], XCB_ATOM_CARDINAL);
    if (v.size() != 4) {
        return std::nullopt;
    }
    // left, right, top, bottom
    return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                    static_cast<int>(v[3]));
}

xcb_window_t Root(xcb_connection_t* c) {
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    return screens.rem > 0 ? screens.data->root : xcb_window_t{XCB_WINDOW_NONE};
}

}  // namespace tovix::X11WindowState
