#pragma once
// The tests' own X client: a connection of its own to the test desktop, to
// look at windows from the X side as the window manager describes them, and
// to act as another program that owns windows and key grabs.
//
// Every look-up answers "nothing" (0, an empty rectangle or list, no value)
// when the window has gone or the server gives no answer; none of them
// fails the test by itself.

#include <xcb/xcb.h>

#include <QByteArray>
#include <QMargins>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace tovix {

class X11TestClient {
  public:
    X11TestClient();
    ~X11TestClient();
    X11TestClient(const X11TestClient&) = delete;
    X11TestClient& operator=(const X11TestClient&) = delete;

    // The connection. Tests check connected() first; on a broken connection
    // every look-up answers nothing.
    bool connected() const;
    xcb_connection_t* connection() const { return connection_; }
    xcb_window_t root() const { return root_; }
    // Waits until the server has handled everything sent so far.
    void sync();

    // The desktop as a whole.
    QRect screen() const;
    // _NET_WORKAREA: what the window manager leaves free of panels; the
    // screen when it is not set.
    QRect workArea() const;
    // _NET_ACTIVE_WINDOW; 0 when unset.
    xcb_window_t activeWindow() const;
    // The window that has the keyboard focus.
    xcb_window_t inputFocus() const;

    // The managed client windows (_NET_CLIENT_LIST).
    // The first one titled title (_NET_WM_NAME, else WM_NAME); 0 if none.
    xcb_window_t clientNamed(const QString& title) const;
    // Those whose WM_CLASS class part is className.
    std::vector<xcb_window_t> windowsOfClass(const QByteArray& className) const;
    // The pop-up menus of a program on the screen now: its viewable
    // top-level windows that bypass the window manager (override-redirect),
    // tool tips (_NET_WM_WINDOW_TYPE_TOOLTIP) left out.
    std::vector<xcb_window_t> openMenus(const QByteArray& className) const;
    // Its tool tips and lists of the same kind (the completion list): the
    // viewable override-redirect windows of type _NET_WM_WINDOW_TYPE_TOOLTIP.
    std::vector<xcb_window_t> openToolTips(const QByteArray& className) const;

    // One window.
    // Its rectangle in root coordinates; nothing when the window is gone.
    std::optional<QRect> rootGeometry(xcb_window_t window) const;
    // x, y, width, height and border relative to its parent.
    std::optional<xcb_get_geometry_reply_t> geometry(xcb_window_t window) const;
    // The parent the window manager put around the window (its frame).
    xcb_window_t parentOf(xcb_window_t window) const;
    bool viewable(xcb_window_t window) const;
    // _NET_FRAME_EXTENTS: the frame around a client window.
    QMargins frameExtents(xcb_window_t window) const;
    // The atoms of _NET_WM_STATE, as names.
    std::vector<QByteArray> netWmState(xcb_window_t window) const;
    // Whether _NET_WM_ICON holds at least one whole picture (its width, its
    // height and that many pixels).
    bool hasIcon(xcb_window_t window) const;

    // Acting as another program.
    // A mapped top-level window with the given WM_CLASS class.
    xcb_window_t createWindow(int x, int y, int width, int height, const QByteArray& className);
    void destroyWindow(xcb_window_t window);
    std::optional<xcb_keycode_t> keycode(std::uint32_t keysym) const;
    // Gives each character of text that the keyboard map lacks a key of
    // its own (a spare key code, the same symbol on every level), so that
    // xdotool types it without changing the map while a program reads
    // keys. Called before the program under test starts. False when the
    // map has too few spare key codes or the server refuses the change.
    bool mapCharacters(const QString& text);
    // The same for keysyms (Zenkaku_Hankaku, say).
    bool mapKeysyms(const std::vector<std::uint32_t>& keysyms);
    // A passive grab on the root; false when the server refuses it.
    bool grabKey(std::uint32_t keysym, std::uint16_t modifiers);
    void ungrabKey(std::uint32_t keysym, std::uint16_t modifiers);
    // Pointer/keyboard modifier state of the server (locks included).
    std::uint16_t modifierState() const;

  private:
    std::vector<xcb_window_t> popUps(const QByteArray& className, bool toolTips) const;
    xcb_atom_t atom(const char* name) const;
    // A 32-bit property (CARDINAL, WINDOW, ATOM) as a list; empty when unset.
    std::vector<std::uint32_t> values32(xcb_window_t window, xcb_atom_t property,
                                        xcb_atom_t type) const;
    // A property's bytes; nothing when the window is gone.
    std::optional<QByteArray> bytes(xcb_window_t window, xcb_atom_t property,
                                    xcb_atom_t type) const;

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
};

}  // namespace tovix
