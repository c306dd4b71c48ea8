#pragma once

#include "platform/PointerZones.h"

namespace tovix {

// Pointer zones the test moves the pointer through by hand: moveTo() tells
// the watcher as the window system would, once the zone changes. With
// canWatch false, watch() refuses as on a server that reports no motion.
class FakePointerZones final : public PointerZones {
  public:
    bool canWatch = true;
    // Every list of zones watch() was given, in order.
    std::vector<std::vector<PointerZone>> watched;

    bool watch(std::vector<PointerZone> zones, ZoneChanged changed) override;
    std::optional<PixelPoint> lastSeen() const override;

    // The pointer moves to p (seen only while watching).
    void moveTo(PixelPoint p);
    // The window system stops reporting the pointer.
    void lose();
    bool watching() const { return !zones_.empty(); }
    const std::vector<PointerZone>& zones() const { return zones_; }

  private:
    std::vector<PointerZone> zones_;
    ZoneChanged changed_;
    std::optional<PixelPoint> pointer_;
    std::optional<std::size_t> zone_;
    bool lost_ = false;
};

}  // namespace tovix
