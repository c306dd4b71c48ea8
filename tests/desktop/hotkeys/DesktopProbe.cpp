/*
 * Asks the X server about windows, focus and properties over an xcb connection of its own. Each
 * query sends a request, blocks for the reply, copies out what it needs and frees the reply; a
 * failed request ends in zero or empty margins. The queries use the connection unchecked, so
 * connected() must be true before they are called. RunTool() stands apart and needs no connection.
 */
#include "DesktopProbe.h"

#include <QProcess>
#include <cstdlib>
#include <cstring>

namespace tovix {

DesktopProbe::DesktopProbe() {
    // xcb_connect() returns an object even on failure, which has to be tested for errors and still
    // be disconnected. c_ then stays null, which is what connected() reports.
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c) != 0) {
        xcb_disconnect(c);
        return;
    }
    c_ = c;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
}

DesktopProbe::~DesktopProbe() {
    if (c_) {
        xcb_disconnect(c_);
    }
}

xcb_atom_t DesktopProbe::atom(const char* name) const {
    // The 0 lets the server create a name it does not know yet, so XCB_ATOM_NONE comes back only
    // when the request fails.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c_, xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return result;
}

xcb_window_t DesktopProbe::activeWindow() const {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, root_, atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1),
        nullptr);
    xcb_window_t window = 0;
    // An unset property has format 0, and one of another type comes back without a value; both
    // leave window at 0.
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4) {
        window = *static_cast<xcb_window_t*>(xcb_get_property_value(reply));
    }
    std::free(reply);
    return window;
}

QMargins DesktopProbe::frameExtents(xcb_window_t window) const {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, window, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    QMargins margins;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        // left, right, top, bottom
        const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        // The property's order is left, right, top, bottom, but QMargins takes left, top, right,
        // bottom. Values 1, 2, 20, 5 become left 1, top 20, right 2, bottom 5.
        margins = QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                           static_cast<int>(v[3]));
    }
    std::free(reply);
    return margins;
}

xcb_window_t DesktopProbe::inputFocus() const {
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr);
    const xcb_window_t focus = reply ? reply->focus : xcb_window_t{XCB_WINDOW_NONE};
    std::free(reply);
    return focus;
}

xcb_window_t DesktopProbe::clientNamed(const QString& title) const {
    xcb_get_property_reply_t* list = xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, root_, atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 0, 1024),
        nullptr);
    xcb_window_t found = 0;
    const xcb_atom_t netWmName = atom("_NET_WM_NAME");
    if (list && list->format == 32) {
        const auto* windows = static_cast<xcb_window_t*>(xcb_get_property_value(list));
        const int count = xcb_get_property_value_length(list) / 4;
        for (int i = 0; i < count && found == 0; ++i) {
            // _NET_WM_NAME holds the title in UTF-8 whatever its script.
            xcb_get_property_reply_t* name = xcb_get_property_reply(
                c_, xcb_get_property(c_, 0, windows[i], netWmName, XCB_ATOM_ANY, 0, 256), nullptr);
            // A window without _NET_WM_NAME gives an empty reply, so the older WM_NAME is tried.
            // The first reply is freed before its pointer is reused. A null reply, as for a window
            // closed since the list was read, is skipped.
            if (name && xcb_get_property_value_length(name) == 0) {
                std::free(name);
                name = xcb_get_property_reply(
                    c_, xcb_get_property(c_, 0, windows[i], XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 0, 256),
                    nullptr);
            }
            if (name) {
                const QString text =
                    QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(name)),
                                      xcb_get_property_value_length(name));
                if (text == title) {
                    found = windows[i];
                }
            }
            std::free(name);
        }
    }
    std::free(list);
    return found;
}

bool RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A program that cannot be started, runs past ten seconds, crashes or exits with a code other
    // than 0 gives false. The wait blocks the calling thread without running its event loop, so
    // the caller's own windows handle no events meanwhile.
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

}  // namespace tovix
