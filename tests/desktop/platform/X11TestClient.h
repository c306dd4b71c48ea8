#pragma once

#include <xcb/xcb.h>

#include <QString>
#include <cstdint>
#include <optional>

namespace tovix {

// A second X client for the tests: a program other than the launcher that
// owns windows and key grabs of its own.
class X11TestClient {
  public:
    X11TestClient();
    ~X11TestClient();
    X11TestClient(const X11TestClient&) = delete;
    X11TestClient& operator=(const X11TestClient&) = delete;

    bool connected() const;
    xcb_connection_t* connection() const { return connection_; }
    xcb_window_t root() const { return root_; }

    // Waits until the server has handled everything sent so far.
    void sync();

    std::optional<xcb_keycode_t> keycode(std::uint32_t keysym) const;
    // A passive grab on the root; false when the server refuses it.
    bool grabKey(std::uint32_t keysym, std::uint16_t modifiers);
    void ungrabKey(std::uint32_t keysym, std::uint16_t modifiers);

    // A mapped top-level window with the given WM_CLASS class.
    xcb_window_t createWindow(int x, int y, int width, int height, const QByteArray& className);
    void destroyWindow(xcb_window_t window);
    // The parent the window manager put around the window (its frame).
    xcb_window_t parentOf(xcb_window_t window) const;
    // x, y, width, height and border of a window relative to its parent.
    std::optional<xcb_get_geometry_reply_t> geometry(xcb_window_t window) const;

    // Pointer/keyboard modifier state of the server (locks included).
    std::uint16_t modifierState() const;

  private:
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
};

// Runs a program to its end; true when it exited with 0.
bool runTool(const QString& program, const QStringList& arguments);

}  // namespace tovix
