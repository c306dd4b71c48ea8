#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <set>

#include "platform/Launcher.h"
#include "platform/linux/X11Connection.h"

namespace tovix {

// Gives the first new top-level window of a started process the show state
// it was started with: iconified (ICCCM WM_CHANGE_STATE) or maximised
// (EWMH _NET_WM_STATE_MAXIMIZED_VERT and _HORZ), both asked of the window
// manager with client messages to the root window. The window is found by
// its _NET_WM_PID, or, for clients that do not set it, by the process id
// the X-Resource extension reports for the window's owner.
//
// Best effort: the client list is looked at on a timer, without blocking,
// until the window turns up or the time allowed has passed. The watcher
// deletes itself when it is done.
class WindowShowState : public QObject {
    Q_OBJECT
  public:
    static constexpr int kPollIntervalMs = 40;
    static constexpr int kTimeAllowedMs = 8000;

    // What the watchers need to know of the server, asked once.
    struct ServerSupport {
        enum Atom {
            NetClientList,
            NetWmPid,
            NetWmState,
            MaximizedVert,
            MaximizedHorz,
            ChangeState
        };
        std::array<xcb_atom_t, 6> atoms{};
        bool resourcePids = false;  // X-Resource 1.2 or later
        static ServerSupport query(const X11Connection& x11);
    };

    // The managed client windows now. Taken before the process starts, so
    // that no window of its own can slip into the list of old ones.
    static std::set<xcb_window_t> clientWindows(const X11Connection& x11,
                                                const ServerSupport& support);

    // Starts watching at once. The windows in `existing` are never taken
    // for the new one. Nothing happens for ShowState::Normal.
    WindowShowState(const X11Connection& x11, const ServerSupport& support,
                    std::set<xcb_window_t> existing, qint64 pid, ShowState state, QObject* parent);

  Q_SIGNALS:
    // The state was asked for (true), or no window turned up in time (false).
    void finished(bool applied);

  private:
    void look();
    void finish(bool applied);
    qint64 windowProcess(xcb_window_t window) const;
    void applyTo(xcb_window_t window) const;
    void sendToRoot(xcb_window_t window, xcb_atom_t type, std::array<std::uint32_t, 5> data) const;

    const X11Connection& x11_;
    const qint64 pid_;
    const ShowState state_;
    const ServerSupport support_;
    std::set<xcb_window_t> seen_;
    QTimer timer_;
    QElapsedTimer elapsed_;
    bool done_ = false;
};

}  // namespace tovix
