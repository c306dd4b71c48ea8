#pragma once

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "platform/Monitors.h"
#include "platform/linux/MonitorLayout.h"
#include "platform/linux/X11Connection.h"

class QTimer;

namespace tovix {

// The monitors from RandR 1.5 (GetMonitors) on the launcher's own
// connection, their work areas from the struts of the desktop's windows
// (_NET_WORKAREA where none has one), each monitor's identity from its
// output's name and EDID.
//
// Change is told from RandR's notifications (screen, CRTC and output
// changes) and from the root window's _NET_WORKAREA and client list. The
// server sends nothing when a client sets or deletes a monitor
// (xrandr --setmonitor, --delmonitor), so while the list holds a monitor a
// client declared (not one the server made from a CRTC) it is also read
// again every kPollMilliseconds (one round trip) and compared; with the
// server's own monitors alone nothing polls, and the program sleeps. The listener
// hears of a change once the burst of events it came with has been read.
// What monitors() reads is kept until the next change is heard of, so a
// caller may ask as often as it likes.
// Without RandR 1.5 the screen is one monitor; without a server there are
// none.
class X11Monitors final : public Monitors {
  public:
    static constexpr int kPollMilliseconds = 250;

    explicit X11Monitors(X11Connection& x11);
    ~X11Monitors() override;
    X11Monitors(const X11Monitors&) = delete;
    X11Monitors& operator=(const X11Monitors&) = delete;

    std::vector<Monitor> monitors() const override;
    void setChangeListener(std::function<void()> listener) override;
    // One round trip: the list compared with the one last seen.
    bool recheck() override;

    // One event from the connection.
    void handleEvent(const xcb_generic_event_t& event);

  private:
    // A monitor as RandR reports it, before its work area.
    struct Outline {
        MonitorIdentity identity;
        WinRect rect;
        bool primary = false;
        friend bool operator==(const Outline&, const Outline&) = default;
    };
    enum class Atom : std::size_t { ClientList, Edid, Count };

    PixelSize screenSize() const;
    std::vector<Outline> readOutlines() const;
    // RandR's list as it comes, one round trip: what the poll compares, and
    // whether a client declared any of its monitors.
    struct Signature {
        std::vector<std::uint32_t> values;
        bool declared = false;
    };
    Signature readSignature() const;
    // Keeps the list last seen; polls while it holds a declared monitor.
    void seen(Signature signature);
    std::vector<Monitor> readMonitors() const;
    MonitorIdentity identityOf(const xcb_randr_output_t* outputs, int count, xcb_atom_t name) const;
    QString atomName(xcb_atom_t atom) const;
    std::vector<PanelStrut> readStruts(PixelSize screen) const;
    // Tells the listener from the event loop, once per burst.
    void changed();

    X11Connection& x11_;
    int listenerToken_ = 0;
    bool randr15_ = false;
    std::uint8_t randrFirstEvent_ = 0;
    std::array<xcb_atom_t, static_cast<std::size_t>(Atom::Count)> atoms_{};
    std::function<void()> listener_;
    std::vector<std::uint32_t> lastSeen_;
    // What monitors() answers until the next change is heard of.
    mutable std::optional<std::vector<Monitor>> known_;
    std::unique_ptr<QTimer> poll_;
    std::unique_ptr<QTimer> tell_;
};

}  // namespace tovix
