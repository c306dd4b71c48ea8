/*
 * Answers questions about the screen, its windows and the panel from live X properties and
 * geometry. dockReservedEdge() is the common test: a dock window that reserves a screen edge is
 * reported with the task bar's class name and a task bar shape, while other windows keep their own
 * class and frame. If no such dock is found, topLevelWindows() adds kPseudoTaskBar, a handle that
 * isWindow(), windowClassName() and windowRect() recognise before they ask the server about a
 * window. Nothing is cached, so a window can vanish between two calls, and the later one then
 * reports it as gone or empty.
 */
#include "platform/linux/X11Desktop.h"

#include <algorithm>

#include "platform/linux/X11WorkArea.h"
#include "platform/linux/XcbReply.h"

namespace tovix {

using A = X11Connection::Atom;

X11Desktop::X11Desktop(const X11Connection& x11) : x11_(x11) {}

bool X11Desktop::connected() const {
    return x11_.connected();
}

PixelSize X11Desktop::screenSize() const {
    if (!x11_.connected()) {
        return {};
    }
    // The root's own geometry follows screen-size changes; the connection
    // setup data does not.
    xcb_connection_t* c = x11_.connection();
    auto geometry = xcbReply(xcb_get_geometry_reply, c, xcb_get_geometry(c, x11_.root()));
    if (!geometry) {
        return {};
    }
    return {geometry->width, geometry->height};
}

WinRect X11Desktop::workArea() const {
    const PixelSize screen = screenSize();
    // Without a published work area the whole screen counts as usable.
    return ReadDesktopWorkArea(x11_).value_or(WinRect{0, 0, screen.width, screen.height});
}

bool X11Desktop::isDock(xcb_window_t window) const {
    const auto types = x11_.property32(window, x11_.atom(A::NetWmWindowType), XCB_ATOM_ATOM);
    // A window may list several types in order of preference; being a dock counts at any position.
    return types && std::find(types->begin(), types->end(), x11_.atom(A::NetWmWindowTypeDock)) !=
                        types->end();
}

std::optional<ReservedEdge> X11Desktop::dockReservedEdge(xcb_window_t window) const {
    if (!isDock(window)) {
        return std::nullopt;
    }
    auto strut = x11_.property32(window, x11_.atom(A::NetWmStrutPartial), XCB_ATOM_CARDINAL);
    // The partial strut starts with the same four widths as the older _NET_WM_STRUT, so either can
    // be read below. The older one is asked for only when the newer is missing or too short.
    if (!strut || strut->size() < 4) {
        strut = x11_.property32(window, x11_.atom(A::NetWmStrut), XCB_ATOM_CARDINAL);
    }
    if (!strut || strut->size() < 4) {
        return std::nullopt;
    }
    StrutWidths widths;
    // The order is left, right, top, bottom: a panel 40 pixels high at the bottom publishes 0, 0,
    // 0, 40.
    widths.left = static_cast<int>((*strut)[0]);
    widths.right = static_cast<int>((*strut)[1]);
    widths.top = static_cast<int>((*strut)[2]);
    widths.bottom = static_cast<int>((*strut)[3]);
    return widestStrutEdge(widths);
}

std::vector<xcb_window_t> X11Desktop::mappedRootChildrenTopFirst() const {
    std::vector<xcb_window_t> mapped;
    xcb_connection_t* c = x11_.connection();
    // The connection is used unchecked here, so callers must have tested connected() first.
    auto tree = xcbReply(xcb_query_tree_reply, c, xcb_query_tree(c, x11_.root()));
    if (!tree) {
        return mapped;
    }
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    std::vector<xcb_get_window_attributes_cookie_t> cookies;
    cookies.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // All requests go out before the first reply is awaited, so 200 children cost about one
        // round trip instead of 200.
        cookies.push_back(xcb_get_window_attributes(c, children[i]));
    }
    // The tree lists the children bottom first.
    for (int i = count - 1; i >= 0; --i) {
        auto attributes =
            xcbReply(xcb_get_window_attributes_reply, c, cookies[static_cast<std::size_t>(i)]);
        // A child destroyed since the tree was read has no attributes and is left out, as are
        // unmapped ones.
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE) {
            mapped.push_back(children[i]);
        }
    }
    // Replies of the children skipped above were collected too; nothing is
    // left pending.
    return mapped;
}

std::vector<WindowHandle> X11Desktop::topLevelWindows() const {
    std::vector<WindowHandle> windows;
    if (!x11_.connected()) {
        // Even without a server the list is not empty: callers still find a task bar in it.
        windows.push_back(kPseudoTaskBar);
        return windows;
    }
    const auto stacking =
        x11_.property32(x11_.root(), x11_.atom(A::NetClientListStacking), XCB_ATOM_WINDOW);
    if (stacking) {
        // The property lists windows from bottom to top, so it is copied in reverse to put the
        // topmost first.
        windows.assign(stacking->rbegin(), stacking->rend());
    } else {
        // No EWMH window manager: the mapped children of the root are the
        // top-level windows.
        const auto children = mappedRootChildrenTopFirst();
        windows.assign(children.begin(), children.end());
    }

    auto hasPanel = [this](const std::vector<WindowHandle>& list) {
        // A dock without a usable strut does not count as a panel, so the pseudo task bar can
        // appear beside it.
        return std::any_of(list.begin(), list.end(),
                           [this](WindowHandle w) { return dockReservedEdge(w).has_value(); });
    };
    bool panelFound = hasPanel(windows);
    // Without a client list the root's children are already in windows, so a second walk would add
    // nothing.
    if (!panelFound && stacking) {
        // Some window managers leave dock windows out of their client list.
        for (xcb_window_t child : mappedRootChildrenTopFirst()) {
            if (std::find(windows.begin(), windows.end(), child) == windows.end() &&
                dockReservedEdge(child)) {
                // Docks found this way go to the end, so their place in the list says nothing
                // about their stacking.
                windows.push_back(child);
                panelFound = true;
            }
        }
    }
    if (!panelFound) {
        windows.push_back(kPseudoTaskBar);
    }
    return windows;
}

bool X11Desktop::isWindow(WindowHandle window) const {
    // The pseudo handle is answered for here and not sent to the server; it exists even without a
    // connection.
    if (window == kPseudoTaskBar) {
        return true;
    }
    if (window == XCB_NONE || !x11_.connected()) {
        return false;
    }
    xcb_connection_t* c = x11_.connection();
    auto attributes =
        xcbReply(xcb_get_window_attributes_reply, c, xcb_get_window_attributes(c, window));
    // The server answers with an error for an id that names no window, which leaves the reply
    // null.
    return attributes != nullptr;
}

QString X11Desktop::windowClassName(WindowHandle window) const {
    if (window == kPseudoTaskBar) {
        return QString::fromLatin1(kTaskBarClass);
    }
    if (window == XCB_NONE || !x11_.connected()) {
        return {};
    }
    // A panel goes by the task bar's class name, whatever its own WM_CLASS says.
    if (dockReservedEdge(window)) {
        return QString::fromLatin1(kTaskBarClass);
    }
    // WM_CLASS holds the instance name and the class name, each ended by
    // a zero byte.
    const auto wmClass = x11_.property8(window, XCB_ATOM_WM_CLASS);
    if (!wmClass) {
        return {};
    }
    const int split = wmClass->indexOf('\0');
    if (split < 0) {
        return {};
    }
    // For "xterm", zero, "XTerm", zero, the split is at 5, the rest starts at 6 and is cut at its
    // own zero, leaving "XTerm". If the final zero is missing, the rest is taken whole.
    QByteArray className = wmClass->mid(split + 1);
    const int end = className.indexOf('\0');
    if (end >= 0) {
        className.truncate(end);
    }
    return QString::fromLocal8Bit(className);
}

std::optional<WinRect> X11Desktop::frameRect(xcb_window_t window) const {
    xcb_connection_t* c = x11_.connection();
    auto geometryCookie = xcb_get_geometry(c, window);
    // Sent before the geometry reply is awaited, so both answers share one round trip.
    auto translateCookie = xcb_translate_coordinates(c, window, x11_.root(), 0, 0);
    auto geometry = xcbReply(xcb_get_geometry_reply, c, geometryCookie);
    auto origin = xcbReply(xcb_translate_coordinates_reply, c, translateCookie);
    if (!geometry || !origin) {
        return std::nullopt;
    }
    // The translated origin is inside the window's X border; the frame the
    // window manager drew around it is in _NET_FRAME_EXTENTS.
    const int border = geometry->border_width;
    int extentLeft = 0, extentRight = 0, extentTop = 0, extentBottom = 0;
    const auto extents = x11_.property32(window, x11_.atom(A::NetFrameExtents), XCB_ATOM_CARDINAL);
    if (extents && extents->size() >= 4) {
        extentLeft = static_cast<int>((*extents)[0]);
        extentRight = static_cast<int>((*extents)[1]);
        extentTop = static_cast<int>((*extents)[2]);
        extentBottom = static_cast<int>((*extents)[3]);
    }
    // A client area of 400 by 300 at (105, 130), with no border and extents 5, 5, 30, 5, gives
    // left 100, top 100, right 510 and bottom 435. Right and bottom lie just past the last pixel.
    // Without extents only the X border is added.
    return WinRect{origin->dst_x - border - extentLeft, origin->dst_y - border - extentTop,
                   origin->dst_x + geometry->width + border + extentRight,
                   origin->dst_y + geometry->height + border + extentBottom};
}

std::optional<WinRect> X11Desktop::windowRect(WindowHandle window) const {
    if (window == kPseudoTaskBar) {
        const PixelSize screen = screenSize();
        const auto reserved = widestReservedEdge(workArea(), screen);
        // The pseudo task bar takes its shape from the widest edge the work area leaves free. With
        // no such edge the result is an empty rectangle, not nullopt, because the handle itself is
        // valid.
        return reserved ? taskBarShape(*reserved, screen) : WinRect{};
    }
    if (window == XCB_NONE || !x11_.connected()) {
        return std::nullopt;
    }
    if (const auto reserved = dockReservedEdge(window)) {
        // The shape comes from the reserved edge and the screen size; the dock's own geometry is
        // not consulted.
        return taskBarShape(*reserved, screenSize());
    }
    return frameRect(window);
}

}  // namespace tovix
