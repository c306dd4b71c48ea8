#pragma once

#include <xcb/xcb.h>

#include <memory>

#include "platform/PointerZones.h"

class QSocketNotifier;

namespace tovix {

class X11Connection;

// The pointer followed through the X server's RECORD extension: the server
// copies every pointer motion it processes (a device's, XTest's and a
// warp's alike, each with the pointer's place on the root window) to a
// connection of our own, and nothing else. While the pointer rests the
// server sends nothing and the launcher sleeps; nothing is ever asked for
// per motion.
//
// Why RECORD: XInput 2's raw motion, the other source that reaches every
// client whatever window the pointer is over, carries device deltas without
// the pointer's place (so each event would need a query of the pointer) and
// is not sent for warps at all; motion and crossing events go to the
// windows under the pointer, not to us; pointer barriers and input-only
// windows at the edges hold the pointer back or take clicks meant for the
// windows there.
//
// Recording blocks the connection it runs on, so it runs on a second
// connection to the same display, opened when watching starts and closed
// when it stops (the server ends the recording with it). The pointer's
// place when recording starts is asked once, on the launcher's connection.
//
// Failure: no display, a server without RECORD (watch() says false), or a
// recording connection that breaks (the zone changes to nothing and
// lastSeen() is empty from then on, until the next watch()).
class X11PointerZones final : public PointerZones {
  public:
    explicit X11PointerZones(X11Connection& x11);
    ~X11PointerZones() override;
    X11PointerZones(const X11PointerZones&) = delete;
    X11PointerZones& operator=(const X11PointerZones&) = delete;

    bool watch(std::vector<PointerZone> zones, ZoneChanged changed) override;
    std::optional<PixelPoint> lastSeen() const override;

  private:
    bool startRecording();
    void stopRecording();
    // Reads what the server has recorded, then tells a changed zone.
    void readRecorded();
    // The pointer's place asked from the server.
    std::optional<PixelPoint> askPointer() const;
    void lost();

    X11Connection& x11_;
    xcb_connection_t* recording_ = nullptr;  // owned: closed by stopRecording()
    unsigned int enableSequence_ = 0;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::vector<PointerZone> zones_;
    ZoneChanged changed_;
    std::optional<PixelPoint> last_;
    std::optional<std::size_t> zone_;
    // The watcher has been told of a place since recording started.
    bool told_ = false;
    // The server has no RECORD extension: not asked again.
    bool unsupported_ = false;
};

}  // namespace tovix
