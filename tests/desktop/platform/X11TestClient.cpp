/*
 * Acts as an independent X program on its own connection, so its grabs and windows compete with
 * those of the code under test as a foreign client's would. Calls that change server state wait
 * for a round trip before returning, because requests on different connections have no order
 * between them otherwise. Queries turn a missing reply into an empty or zero value. A separate
 * helper runs command line tools and blocks until they end.
 */
#include "X11TestClient.h"

#include <xcb/xcb_keysyms.h>

#include <QProcess>
#include <cstdlib>
#include <vector>

#include "platform/linux/XcbReply.h"

namespace tovix {

X11TestClient::X11TestClient() {
    int screen = 0;
    connection_ = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(connection_) == 0) {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    }
}

X11TestClient::~X11TestClient() {
    xcb_disconnect(connection_);
}

bool X11TestClient::connected() const {
    return xcb_connection_has_error(connection_) == 0;
}

void X11TestClient::sync() {
    // The server handles one connection's requests in order, so this reply proves the earlier ones
    // are done; its content is not used.
    XcbReply<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

std::optional<xcb_keycode_t> X11TestClient::keycode(std::uint32_t keysym) const {
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection_);
    XcbReply<xcb_keycode_t> codes(xcb_key_symbols_get_keycode(symbols, keysym));
    xcb_key_symbols_free(symbols);
    // The list of keycodes ends with XCB_NO_SYMBOL, so that value in first place means no key
    // produces the keysym. Otherwise the first key is taken.
    if (!codes || codes.get()[0] == XCB_NO_SYMBOL) {
        return std::nullopt;
    }
    return codes.get()[0];
}

bool X11TestClient::grabKey(std::uint32_t keysym, std::uint16_t modifiers) {
    const auto code = keycode(keysym);
    if (!code) {
        return false;
    }
    // The checked request waits for the server's verdict; a combination another client has grabbed
    // comes back as an error. Modifiers match exactly, so a grab of Control+Alt leaves
    // Control+Alt+Caps Lock free.
    XcbReply<xcb_generic_error_t> error(xcb_request_check(
        connection_, xcb_grab_key_checked(connection_, 1, root_, modifiers, *code,
                                          XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)));
    return !error;
}

void X11TestClient::ungrabKey(std::uint32_t keysym, std::uint16_t modifiers) {
    if (const auto code = keycode(keysym)) {
        xcb_ungrab_key(connection_, *code, root_, modifiers);
        // Once this returns, another connection can grab the combination at once.
        sync();
    }
}

xcb_window_t X11TestClient::createWindow(int x, int y, int width, int height,
                                         const QByteArray& className) {
    const xcb_window_t window = xcb_generate_id(connection_);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root_,
                      static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                      static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    QByteArray wmClass("tovix-test");  // instance name, then the class name
    // The explicit zero bytes count in size(): "TovixProbe" gives 10 + 1 + 10 + 1 = 22 bytes.
    wmClass += '\0' + className + '\0';
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS,
                        XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(wmClass.size()),
                        wmClass.constData());
    // Mapped only after the class is set, so a window manager can read it when it takes over the
    // window. Framing happens later in that other process; callers have to wait for it.
    xcb_map_window(connection_, window);
    sync();
    return window;
}

void X11TestClient::destroyWindow(xcb_window_t window) {
    xcb_destroy_window(connection_, window);
    sync();
}

xcb_window_t X11TestClient::parentOf(xcb_window_t window) const {
    XcbReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
    // This is the root itself until a window manager reparents the window, and XCB_NONE once the
    // window is gone.
    return tree ? tree->parent : XCB_NONE;
}

std::optional<xcb_get_geometry_reply_t> X11TestClient::geometry(xcb_window_t window) const {
    XcbReply<xcb_get_geometry_reply_t> reply(
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
    if (!reply) {
        return std::nullopt;
    }
    return *reply;
}

std::uint16_t X11TestClient::modifierState() const {
    XcbReply<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr));
    // The mask also carries pressed mouse buttons, so callers test single bits.
    return pointer ? pointer->mask : 0;
}

bool runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // Failing to start, running over 10 seconds, crashing or a nonzero exit code all give false.
    // The exit code means something only after a normal exit, hence the order.
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

}  // namespace tovix
