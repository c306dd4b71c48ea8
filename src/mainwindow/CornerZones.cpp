#include "mainwindow/CornerZones.h"

#include <algorithm>

namespace tovix {

namespace {

// How far an outline corner's zone reaches beyond its monitor.
constexpr int kBeyond = 1 << 20;

bool OnSomeMonitor(std::span<const WinRect> monitors, int x, int y) {
    return std::any_of(monitors.begin(), monitors.end(), [&](const WinRect& m) {
        return x >= m.left && x < m.right && y >= m.top && y < m.bottom;
    });
}

bool IsRight(ScreenCorner corner) {
    return corner == ScreenCorner::TopRight || corner == ScreenCorner::BottomRight;
}

bool IsBottom(ScreenCorner corner) {
    return corner == ScreenCorner::BottomLeft || corner == ScreenCorner::BottomRight;
}

}  // namespace

std::vector<CornerZone> CornerZones(std::span<const WinRect> monitors,
                                    std::optional<std::size_t> mainMonitor) {
    std::vector<CornerZone> zones;
    constexpr ScreenCorner kCorners[] = {ScreenCorner::TopLeft, ScreenCorner::TopRight,
                                         ScreenCorner::BottomLeft, ScreenCorner::BottomRight};
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const WinRect& m = monitors[i];
        if (m.width() <= 0 || m.height() <= 0) {
            continue;
        }
        for (ScreenCorner corner : kCorners) {
            const bool right = IsRight(corner);
            const bool bottom = IsBottom(corner);
            // The corner pixel and the step outwards from it.
            const int x = right ? m.right - 1 : m.left;
            const int y = bottom ? m.bottom - 1 : m.top;
            const int dx = right ? 1 : -1;
            const int dy = bottom ? 1 : -1;
            const bool ofOutline = !OnSomeMonitor(monitors, x + dx, y) &&
                                   !OnSomeMonitor(monitors, x, y + dy) &&
                                   !OnSomeMonitor(monitors, x + dx, y + dy);
            if (!ofOutline && mainMonitor != i) {
                continue;
            }
            WinRect pixels;
            pixels.left = right ? m.right - 1 : m.left;
            pixels.right = right ? m.right : m.left + 2;
            pixels.top = bottom ? m.bottom - 1 : m.top;
            pixels.bottom = bottom ? m.bottom : m.top + 2;
            if (ofOutline) {
                (right ? pixels.right : pixels.left) += dx * kBeyond;
                (bottom ? pixels.bottom : pixels.top) += dy * kBeyond;
            }
            zones.push_back({corner, pixels, i});
        }
    }
    return zones;
}

std::vector<CornerZone> EnabledCornerZones(std::span<const CornerZone> zones,
                                           const CornerSettings& settings) {
    std::vector<CornerZone> enabled;
    if (settings.watch != 1) {
        return enabled;
    }
    std::copy_if(zones.begin(), zones.end(), std::back_inserter(enabled),
                 [&](const CornerZone& zone) {
                     return settings.corners[static_cast<std::size_t>(zone.corner)] == 1;
                 });
    return enabled;
}

}  // namespace tovix
