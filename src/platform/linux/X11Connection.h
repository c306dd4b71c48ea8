#pragma once

#include <xcb/xcb.h>

#include <QByteArray>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QSocketNotifier;

namespace tovix {

// The launcher's own connection to the X server, independent of the one
// Qt's platform plugin may hold: it works in a program with no
// QGuiApplication at all. Events are read inside the Qt event loop (a
// socket notifier on the connection, plus a drain before the loop blocks
// for events that arrived while a reply was awaited) and handed to the
// listeners.
class X11Connection {
  public:
    enum class Atom : std::size_t {
        NetClientListStacking,
        NetWorkArea,
        NetCurrentDesktop,
        NetWmWindowType,
        NetWmWindowTypeDock,
        NetWmStrutPartial,
        NetWmStrut,
        NetFrameExtents,
        Count
    };

    using EventListener = std::function<void(const xcb_generic_event_t& event)>;

    // Connects to $DISPLAY.
    X11Connection();
    // Connects to the named display (":1"); an empty name means $DISPLAY.
    explicit X11Connection(const QByteArray& displayName);
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    // False without a display, when the connection failed, or once the
    // server has gone away.
    bool connected() const;
    xcb_connection_t* connection() const { return connection_; }
    // The display connected to (":1"); empty without a connection.
    const QByteArray& displayName() const { return displayName_; }
    xcb_window_t root() const { return root_; }
    xcb_atom_t atom(Atom which) const { return atoms_[static_cast<std::size_t>(which)]; }

    // Listeners are called for every event, in the order they were added.
    int addEventListener(EventListener listener);
    void removeEventListener(int token);
    // Reads what the server has sent and dispatches it. The event loop does
    // this by itself; tests call it to dispatch without spinning a loop.
    void dispatchPendingEvents();

    // Returns once the server has handled every request sent so far (one
    // round trip), so other clients see their effect.
    void sync() const;

    // The 32-bit items of a property (CARDINAL, WINDOW, ATOM ...); nothing
    // when the property is missing, has another format, or the window is
    // gone. XCB_ATOM_ANY accepts any type.
    std::optional<std::vector<std::uint32_t>> property32(xcb_window_t window, xcb_atom_t property,
                                                         xcb_atom_t type) const;
    // The bytes of an 8-bit property (STRING, UTF8_STRING ...).
    std::optional<QByteArray> property8(xcb_window_t window, xcb_atom_t property) const;

  private:
    void open(const QByteArray& displayName);
    void startNotifier();
    void dispatch(xcb_generic_event_t* event);
    void drain(bool readSocket);

    xcb_connection_t* connection_ = nullptr;
    QByteArray displayName_;
    xcb_window_t root_ = XCB_NONE;
    std::array<xcb_atom_t, static_cast<std::size_t>(Atom::Count)> atoms_{};
    std::map<int, EventListener> listeners_;
    int nextToken_ = 1;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace tovix
