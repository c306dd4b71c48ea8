/*
 * Reads window state from the X server over its own xcb connection, and creates windows, key
 * mappings and key grabs there. The constructor picks the root window of the default screen;
 * desktop-wide look-ups start from it, through properties the window manager sets on it or through
 * its child windows. Property lists are read by values32() and text by bytes(), and the server is
 * asked anew each time, so two calls may answer differently. Requests that change something are
 * checked for an error at once or followed by sync(), so the server has handled them when the
 * method returns.
 */
#include "X11TestClient.h"

#include <xcb/xcb_keysyms.h>

#include <QList>
#include <algorithm>

#include "platform/linux/XcbLookups.h"
#include "platform/linux/XcbReply.h"

namespace tovix {

namespace {

// Enough for every list a test desktop holds, and for any title.
constexpr std::uint32_t kListLength = 4096;
// Both limits count 32-bit units, as xcb_get_property does: 256 units are 1024 bytes of text, and
// 4096 units are 4096 list items. Longer values are cut off there.
constexpr std::uint32_t kTextLength = 256;

}  // namespace

X11TestClient::X11TestClient() {
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    // xcb_connect returns an object even when it fails, so the error state has to be asked for.
    // root_ then stays XCB_WINDOW_NONE.
    if (xcb_connection_has_error(connection_) != 0) {
        return;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    // The iterator starts at screen 0 and moves one screen per step, so screen 1 takes one step.
    for (int i = 0; i < screenNumber; ++i) {
        xcb_screen_next(&it);
    }
    root_ = it.data->root;
}

X11TestClient::~X11TestClient() {
    // xcb wants this call for a failed connection too. On a working one, the server also drops the
    // windows and grabs this client still has.
    xcb_disconnect(connection_);
}

bool X11TestClient::connected() const {
    return xcb_connection_has_error(connection_) == 0;
}

void X11TestClient::sync() {
    // The server handles one client's requests in order, so the reply to this small query proves
    // that the earlier ones are done. The focus it reports is ignored.
    xcbReply(xcb_get_input_focus_reply, connection_, xcb_get_input_focus(connection_));
}

xcb_atom_t X11TestClient::atom(const char* name) const {
    return InternAtom(connection_, name);
}

std::vector<std::uint32_t> X11TestClient::values32(xcb_window_t window, xcb_atom_t property,
                                                   xcb_atom_t type) const {
    std::vector<std::uint32_t> values;
    const auto reply =
        xcbReply(xcb_get_property_reply, connection_,
                 xcb_get_property(connection_, 0, window, property, type, 0, kListLength));
    // An unset property still gets a reply, with format 0, so a reply alone does not mean that
    // there are values.
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
        // The length is in bytes: 16 bytes make four values.
        values.assign(data, data + xcb_get_property_value_length(reply.get()) / 4);
    }
    return values;
}

std::optional<QByteArray> X11TestClient::bytes(xcb_window_t window, xcb_atom_t property,
                                               xcb_atom_t type) const {
    const auto reply =
        xcbReply(xcb_get_property_reply, connection_,
                 xcb_get_property(connection_, 0, window, property, type, 0, kTextLength));
    if (!reply) {
        return std::nullopt;
    }
    // An unset property gives an empty array, not nullopt, which lets clientNamed() tell a missing
    // title from a window that has gone. The length is passed because property text need not end
    // with a NUL.
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

// The desktop as a whole.

QRect X11TestClient::screen() const {
    const std::optional<QRect> g = rootGeometry(root_);
    return g ? *g : QRect();
}

QRect X11TestClient::workArea() const {
    const auto area = values32(root_, atom("_NET_WORKAREA"), XCB_ATOM_CARDINAL);
    // The property holds four numbers for each virtual desktop; the first four, those of the first
    // desktop, are used.
    if (area.size() < 4) {
        return screen();
    }
    return QRect(static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]),
                 static_cast<int>(area[3]));
}

xcb_window_t X11TestClient::activeWindow() const {
    const auto active = values32(root_, atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    return active.empty() ? xcb_window_t{0} : active.front();
}

xcb_window_t X11TestClient::inputFocus() const {
    const auto reply =
        xcbReply(xcb_get_input_focus_reply, connection_, xcb_get_input_focus(connection_));
    // The answer is not always a window: the server reports 1 (PointerRoot) when the focus follows
    // the pointer.
    return reply ? reply->focus : xcb_window_t{XCB_WINDOW_NONE};
}

// The managed client windows.

xcb_window_t X11TestClient::clientNamed(const QString& title) const {
    const xcb_atom_t netWmName = atom("_NET_WM_NAME");
    for (xcb_window_t window : values32(root_, atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW)) {
        // _NET_WM_NAME holds the title in UTF-8 whatever its script.
        std::optional<QByteArray> name = bytes(window, netWmName, XCB_ATOM_ANY);
        if (name && name->isEmpty()) {
            name = bytes(window, XCB_ATOM_WM_NAME, XCB_ATOM_ANY);
        }
        if (name && QString::fromUtf8(*name) == title) {
            return window;
        }
    }
    return 0;
}

std::vector<xcb_window_t> X11TestClient::windowsOfClass(const QByteArray& className) const {
    std::vector<xcb_window_t> found;
    for (xcb_window_t window : values32(root_, atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW)) {
        // The instance name, then the class name, each ended by a NUL.
        const std::optional<QByteArray> wmClass = bytes(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
        if (!wmClass) {
            continue;
        }
        // "app\0TovixLanch\0" splits into "app", "TovixLanch" and an empty part, so index 1 is the
        // class. A value without a NUL gives one part and is passed over.
        const QList<QByteArray> parts = wmClass->split('\0');
        if (parts.size() >= 2 && parts[1] == className) {
            found.push_back(window);
        }
    }
    return found;
}

// One window.

std::optional<QRect> X11TestClient::rootGeometry(xcb_window_t window) const {
    const auto geometry =
        xcbReply(xcb_get_geometry_reply, connection_, xcb_get_geometry(connection_, window));
    if (!geometry) {
        return std::nullopt;
    }
    // The x and y of the geometry are relative to the parent, which may be a window manager's
    // frame. Translating the window's own corner (0, 0) gives root coordinates instead. The window
    // can vanish between the two requests, so both replies are checked.
    const auto origin = xcbReply(xcb_translate_coordinates_reply, connection_,
                                 xcb_translate_coordinates(connection_, window, root_, 0, 0));
    if (!origin) {
        return std::nullopt;
    }
    return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
}

std::optional<xcb_get_geometry_reply_t> X11TestClient::geometry(xcb_window_t window) const {
    const auto reply =
        xcbReply(xcb_get_geometry_reply, connection_, xcb_get_geometry(connection_, window));
    if (!reply) {
        return std::nullopt;
    }
    return *reply;
}

// For a window that has no frame around it, this is the root itself.
xcb_window_t X11TestClient::parentOf(xcb_window_t window) const {
    const auto tree =
        xcbReply(xcb_query_tree_reply, connection_, xcb_query_tree(connection_, window));
    return tree ? tree->parent : xcb_window_t{XCB_WINDOW_NONE};
}

std::vector<xcb_window_t> X11TestClient::openMenus(const QByteArray& className) const {
    return popUps(className, false);
}

std::vector<xcb_window_t> X11TestClient::openToolTips(const QByteArray& className) const {
    return popUps(className, true);
}

// Override-redirect windows are not managed and so are not looked for in _NET_CLIENT_LIST; the
// direct children of the root are walked instead. A child that vanishes during the walk fails one
// of the checks and is left out.
std::vector<xcb_window_t> X11TestClient::popUps(const QByteArray& className, bool toolTips) const {
    std::vector<xcb_window_t> menus;
    const auto tree =
        xcbReply(xcb_query_tree_reply, connection_, xcb_query_tree(connection_, root_));
    if (!tree) {
        return menus;
    }
    const xcb_atom_t type = atom("_NET_WM_WINDOW_TYPE");
    const xcb_atom_t toolTip = atom("_NET_WM_WINDOW_TYPE_TOOLTIP");
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const xcb_window_t window = children[i];
        const auto attributes = xcbReply(xcb_get_window_attributes_reply, connection_,
                                         xcb_get_window_attributes(connection_, window));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE ||
            !attributes->override_redirect) {
            continue;
        }
        const std::optional<QByteArray> wmClass = bytes(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
        const QList<QByteArray> parts = wmClass ? wmClass->split('\0') : QList<QByteArray>();
        const std::vector<std::uint32_t> kinds = values32(window, type, XCB_ATOM_ATOM);
        // The type property is a list, so the tool tip atom counts at any position in it. A window
        // without the property counts as a menu.
        const bool isToolTip = std::find(kinds.begin(), kinds.end(), toolTip) != kinds.end();
        if (parts.size() >= 2 && parts[1] == className && isToolTip == toolTips) {
            menus.push_back(window);
        }
    }
    return menus;
}

bool X11TestClient::viewable(xcb_window_t window) const {
    const auto reply = xcbReply(xcb_get_window_attributes_reply, connection_,
                                xcb_get_window_attributes(connection_, window));
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

QMargins X11TestClient::frameExtents(xcb_window_t window) const {
    // left, right, top, bottom
    const auto v = values32(window, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    if (v.size() < 4) {
        return QMargins();
    }
    // QMargins takes left, top, right, bottom, so the middle two change places: 1, 2, 24, 3
    // becomes QMargins(1, 24, 2, 3).
    return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                    static_cast<int>(v[3]));
}

bool X11TestClient::hasIcon(xcb_window_t window) const {
    // Only the first two items, width and height, are fetched. The server gives the size of the
    // rest in bytes_after, so no pixels have to be transferred.
    const auto reply = xcbReply(
        xcb_get_property_reply, connection_,
        xcb_get_property(connection_, 0, window, atom("_NET_WM_ICON"), XCB_ATOM_CARDINAL, 0, 2));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 8) {
        return false;
    }
    const auto* size = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The words after the two read here.
    const std::uint64_t pixels = std::uint64_t(size[0]) * size[1];
    // A 16 by 16 icon needs 1024 bytes after its size: 1024 / 4 = 256 = 16 * 16. The product is
    // taken in 64 bits so that large sides cannot wrap to a small number, and a zero side is
    // refused.
    return pixels > 0 && reply->bytes_after / 4 >= pixels;
}

std::vector<QByteArray> X11TestClient::netWmState(xcb_window_t window) const {
    std::vector<QByteArray> names;
    for (xcb_atom_t state : values32(window, atom("_NET_WM_STATE"), XCB_ATOM_ATOM)) {
        const auto reply =
            xcbReply(xcb_get_atom_name_reply, connection_, xcb_get_atom_name(connection_, state));
        // Atom names arrive without a closing NUL, so the length is passed along; an atom that
        // gets no answer is left out.
        if (reply) {
            names.emplace_back(xcb_get_atom_name_name(reply.get()),
                               xcb_get_atom_name_name_length(reply.get()));
        }
    }
    return names;
}

// Acting as another program.

xcb_window_t X11TestClient::createWindow(int x, int y, int width, int height,
                                         const QByteArray& className) {
    const xcb_window_t window = xcb_generate_id(connection_);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root_,
                      static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                      static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    QByteArray wmClass("tovix-test");  // instance name, then the class name
    // Adding the NULs as single characters keeps them in the array. The value has the two-part
    // form that windowsOfClass() splits.
    wmClass += '\0' + className + '\0';
    // The class is set before the window is mapped, so that the window manager finds it when it
    // first handles the window.
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS,
                        XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(wmClass.size()),
                        wmClass.constData());
    xcb_map_window(connection_, window);
    sync();
    return window;
}

void X11TestClient::destroyWindow(xcb_window_t window) {
    xcb_destroy_window(connection_, window);
    sync();
}

// The key table is built anew at each call, so changes made by mapKeysyms() are seen. The list of
// codes is an allocation of its own and may be read after the table is freed; it ends with
// XCB_NO_SYMBOL, so that mark in first place means no key.
std::optional<xcb_keycode_t> X11TestClient::keycode(std::uint32_t keysym) const {
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection_);
    XcbReply<xcb_keycode_t> codes(xcb_key_symbols_get_keycode(symbols, keysym));
    xcb_key_symbols_free(symbols);
    if (!codes || codes.get()[0] == XCB_NO_SYMBOL) {
        return std::nullopt;
    }
    return codes.get()[0];
}

bool X11TestClient::mapCharacters(const QString& text) {
    // Unicode characters have keysyms of their own: 0x01000000 + code point.
    constexpr std::uint32_t kUnicodeKeysym = 0x01000000;
    std::vector<std::uint32_t> keysyms;
    // toUcs4 joins surrogate pairs, so a character above U+FFFF gets one keysym, not two. U+3042,
    // for example, becomes 0x01003042.
    for (const char32_t c : text.toUcs4()) {
        keysyms.push_back(kUnicodeKeysym + static_cast<std::uint32_t>(c));
    }
    return mapKeysyms(keysyms);
}

bool X11TestClient::mapKeysyms(const std::vector<std::uint32_t>& keysyms) {
    std::vector<std::uint32_t> wanted;
    for (const std::uint32_t keysym : keysyms) {
        // Keysyms that already have a key, and repeats in the list, must not use up spare key
        // codes.
        if (!keycode(keysym) && std::find(wanted.begin(), wanted.end(), keysym) == wanted.end()) {
            wanted.push_back(keysym);
        }
    }
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    const xcb_keycode_t first = setup->min_keycode;
    // X key codes run from 8 to 255 at most, so the count is at most 248 and fits in eight bits.
    const auto count = static_cast<std::uint8_t>(setup->max_keycode - first + 1);
    const auto map = xcbReply(xcb_get_keyboard_mapping_reply, connection_,
                              xcb_get_keyboard_mapping(connection_, first, count));
    if (!map) {
        return false;
    }
    const int perKey = map->keysyms_per_keycode;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(map.get());
    std::size_t next = 0;
    for (int i = 0; i < count && next < wanted.size(); ++i) {
        // The map is a flat table with perKey symbols for each key code: with 7 per key, i = 2
        // covers indexes 14 to 20. A code is spare only when all of them are empty. The fetched
        // table does not show the changes made below, which does no harm because each row is
        // visited once.
        const bool spare = std::all_of(symbols + i * perKey, symbols + (i + 1) * perKey,
                                       [](xcb_keysym_t k) { return k == XCB_NO_SYMBOL; });
        if (!spare) {
            continue;
        }
        const std::vector<xcb_keysym_t> levels(static_cast<std::size_t>(perKey), wanted[next++]);
        XcbReply<xcb_generic_error_t> error(xcb_request_check(
            connection_, xcb_change_keyboard_mapping_checked(
                             connection_, 1, static_cast<xcb_keycode_t>(first + i),
                             static_cast<std::uint8_t>(perKey), levels.data())));
        // Key codes changed before a refusal keep their new symbols.
        if (error) {
            return false;
        }
    }
    sync();
    // When no keysym was missing this is 0 == 0, so the answer is true with the map unchanged.
    return next == wanted.size();
}

// A grab matches its modifiers exactly, so with Num Lock or Caps Lock on it does not fire unless
// that bit is in modifiers. The checked request brings a refusal back at once, as when another
// client already holds the same combination.
bool X11TestClient::grabKey(std::uint32_t keysym, std::uint16_t modifiers) {
    const auto code = keycode(keysym);
    if (!code) {
        return false;
    }
    XcbReply<xcb_generic_error_t> error(xcb_request_check(
        connection_, xcb_grab_key_checked(connection_, 1, root_, modifiers, *code,
                                          XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)));
    return !error;
}

void X11TestClient::ungrabKey(std::uint32_t keysym, std::uint16_t modifiers) {
    // The key code is looked up again, so the keyboard map must still give the code that grabKey()
    // used, and the modifiers must be the same.
    if (const auto code = keycode(keysym)) {
        xcb_ungrab_key(connection_, *code, root_, modifiers);
        sync();
    }
}

std::uint16_t X11TestClient::modifierState() const {
    const auto pointer =
        xcbReply(xcb_query_pointer_reply, connection_, xcb_query_pointer(connection_, root_));
    // The mask also carries the pressed pointer buttons. A 0 can mean that nothing is held or that
    // no answer came.
    return pointer ? pointer->mask : 0;
}

}  // namespace tovix
