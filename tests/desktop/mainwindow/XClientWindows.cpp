/*
 * Queries an X server through one private connection, so windows of other processes are seen as
 * the server reports them. The constructor fixes the connection and the root window of the default
 * screen, and the queries start from these two. Window lists and the work area come from
 * properties that a window manager publishes on the root, read through one shared helper for
 * 32-bit properties. Each query waits for its reply, frees it and returns copies; a missing reply
 * becomes an empty or false result.
 */
#include "XClientWindows.h"

#include <cstdlib>
#include <cstring>

namespace tovix {

XClientWindows::XClientWindows() {
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection_)) {
        xcb_disconnect(connection_);
        connection_ = nullptr;
        return;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    // xcb_connect stored the display's default screen number here; with 1, one step moves from the
    // first screen to the second.
    for (int i = 0; i < screenNumber; ++i) {
        xcb_screen_next(&it);
    }
    root_ = it.data->root;
}

XClientWindows::~XClientWindows() {
    // A failed constructor has already disconnected and left null here.
    if (connection_) {
        xcb_disconnect(connection_);
    }
}

xcb_atom_t XClientWindows::atom(const char* name) const {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection_,
        xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    // The 0 in the request lets the server create an unknown name, so XCB_ATOM_NONE results only
    // when no reply came.
    const xcb_atom_t value = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return value;
}

std::vector<std::uint32_t> XClientWindows::cardinals(xcb_window_t window, const char* property,
                                                     xcb_atom_t type) const {
    std::vector<std::uint32_t> values;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, atom(property), type, 0, 4096),
        nullptr);
    // An absent property has format 0 and one of another type comes back without data, so both
    // give an empty vector. The length is in bytes: four work area values are 16 bytes, and 16 / 4
    // = 4 items.
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

QRect XClientWindows::screen() const {
    const std::optional<QRect> g = rootGeometry(root_);
    return g ? *g : QRect();
}

QRect XClientWindows::workArea() const {
    const auto area = cardinals(root_, "_NET_WORKAREA", XCB_ATOM_CARDINAL);
    // Without a window manager that publishes the property, the whole screen counts as free.
    if (area.size() < 4) {
        return screen();
    }
    return QRect(static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]),
                 static_cast<int>(area[3]));
}

std::vector<xcb_window_t> XClientWindows::windowsOfClass(const QByteArray& className) const {
    std::vector<xcb_window_t> found;
    if (!connection_) {
        return found;
    }
    for (std::uint32_t window : cardinals(root_, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW)) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256),
            nullptr);
        if (reply) {
            const QByteArray value(static_cast<const char*>(xcb_get_property_value(reply)),
                                   xcb_get_property_value_length(reply));
            // WM_CLASS holds the instance name, then the class, each ended by a zero byte:
            // "a\0B\0" splits into "a", "B" and an empty part, so index 1 is the class.
            const QList<QByteArray> parts = value.split('\0');
            if (parts.size() >= 2 && parts[1] == className) {
                found.push_back(window);
            }
        }
        std::free(reply);
    }
    return found;
}

std::optional<QRect> XClientWindows::rootGeometry(xcb_window_t window) const {
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
    if (!geometry) {
        return std::nullopt;
    }
    QRect rect(0, 0, geometry->width, geometry->height);
    std::free(geometry);
    // Geometry positions are relative to the parent, which may be a window manager's frame, so the
    // window's own corner 0,0 is translated to the root instead.
    xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr);
    if (!origin) {
        return std::nullopt;
    }
    rect.moveTo(origin->dst_x, origin->dst_y);
    std::free(origin);
    return rect;
}

bool XClientWindows::viewable(xcb_window_t window) const {
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, window), nullptr);
    // Viewable also requires every ancestor to be mapped; a mapped window inside an unmapped frame
    // gives false.
    const bool result = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return result;
}

std::vector<QByteArray> XClientWindows::netWmState(xcb_window_t window) const {
    std::vector<QByteArray> names;
    for (std::uint32_t a : cardinals(window, "_NET_WM_STATE", XCB_ATOM_ATOM)) {
        xcb_get_atom_name_reply_t* reply =
            xcb_get_atom_name_reply(connection_, xcb_get_atom_name(connection_, a), nullptr);
        if (reply) {
            // The name in the reply has no terminating zero, so its length must be passed along.
            names.emplace_back(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
        }
        std::free(reply);
    }
    return names;
}

}  // namespace tovix
