/*
 * Keeps the pointer's position apart from the watch, so that moves made while nothing is watched
 * still decide the zone the next watch() starts in.
 */
#include "FakePointerZones.h"

namespace tovix {

bool FakePointerZones::watch(std::vector<PointerZone> zones, ZoneChanged changed) {
    // Copied before the move below, so refused lists are recorded too.
    watched.push_back(zones);
    if (!canWatch) {
        zones_.clear();
        return zones.empty();
    }
    zones_ = std::move(zones);
    changed_ = zones_.empty() ? ZoneChanged() : std::move(changed);
    lost_ = false;
    // The starting zone is taken silently; only a later crossing calls the watcher.
    zone_ = pointer_ ? ZoneOf(zones_, *pointer_) : std::nullopt;
    return true;
}

std::optional<PixelPoint> FakePointerZones::lastSeen() const {
    if (zones_.empty() || lost_) {
        return std::nullopt;
    }
    return pointer_;
}

void FakePointerZones::moveTo(PixelPoint p) {
    pointer_ = p;
    if (zones_.empty() || lost_) {
        return;
    }
    const std::optional<std::size_t> zone = ZoneOf(zones_, p);
    if (zone != zone_) {
        // Stored before the call, so a moveTo() from inside the watcher compares with the new
        // zone.
        zone_ = zone;
        if (changed_) {
            changed_(zone);
        }
    }
}

void FakePointerZones::lose() {
    lost_ = true;
    zone_.reset();
    if (changed_) {
        changed_(std::nullopt);
    }
}

}  // namespace tovix
