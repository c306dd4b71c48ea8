#include "platform/linux/XcbLookups.h"

namespace tovix {

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
    const auto length = static_cast<std::uint16_t>(std::strlen(name));
    const auto reply =
        xcbReply(xcb_intern_atom_reply, connection, xcb_intern_atom(connection, 0, length, name));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window) {
    const auto tree =
        xcbReply(xcb_query_tree_reply, connection, xcb_query_tree(connection, window));
    return tree ? tree->root : xcb_window_t{XCB_WINDOW_NONE};
}

}  // namespace tovix
