#include "mainwindow/CornerWatcher.h"

namespace tovix {

namespace {

// One row of a machine's corner table: the corner and its armed value.
struct CornerRow {
    ScreenCorner corner;
    std::int16_t armed;
};

constexpr CornerRow kMainCorners[] = {{ScreenCorner::TopLeft, 1},
                                      {ScreenCorner::BottomLeft, 2},
                                      {ScreenCorner::TopRight, 3},
                                      {ScreenCorner::BottomRight, 4}};
constexpr CornerRow kCommandCorners[] = {{ScreenCorner::TopLeft, 1},
                                         {ScreenCorner::TopRight, 2},
                                         {ScreenCorner::BottomLeft, 3},
                                         {ScreenCorner::BottomRight, 4}};

// Added to an armed value once the window was brought. It must not be less than the largest armed
// value, or brought and armed states would overlap.
constexpr std::int16_t kShown = 4;

bool IsRight(ScreenCorner corner) {
    return corner == ScreenCorner::TopRight || corner == ScreenCorner::BottomRight;
}

bool IsBottom(ScreenCorner corner) {
    return corner == ScreenCorner::BottomLeft || corner == ScreenCorner::BottomRight;
}

bool Contains(const WinRect& r, PixelPoint p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

struct Hit {
    const CornerRow* row = nullptr;
    std::size_t monitor = 0;
};

Hit FirstHolding(std::span<const CornerRow> table, PixelPoint p,
                 std::span<const CornerZone> zones) {
    for (const CornerRow& row : table) {
        for (const CornerZone& zone : zones) {
            if (zone.corner == row.corner && Contains(zone.pixels, p)) {
                return {&row, zone.monitor};
            }
        }
    }
    return {};
}

CornerStep Step(std::span<const CornerRow> table, std::int16_t state,
                const CornerSettings& settings, PixelPoint pointer,
                std::span<const CornerZone> zones, std::span<const TwipsRect> monitorsTwips) {
    const Hit hit = FirstHolding(table, pointer, zones);
    if (!hit.row || hit.monitor >= monitorsTwips.size()) {
        return {0, std::nullopt, false, std::nullopt};
    }
    const CornerRow* row = hit.row;
    const bool enabled =
        settings.watch == 1 && settings.corners[static_cast<std::size_t>(row->corner)] == 1;
    if (!enabled) {
        return {state, std::nullopt, false, std::nullopt};
    }
    const std::int16_t armed = row->armed;
    if (state == armed) {
        const TwipsRect& m = monitorsTwips[hit.monitor];
        const TwipsPoint target{IsRight(row->corner) ? m.right : m.left,
                                IsBottom(row->corner) ? m.bottom : m.top};
        return {static_cast<std::int16_t>(armed + kShown), target, true, hit.monitor};
    }
    if (state == 0) {
        return {armed, std::nullopt, true, std::nullopt};
    }
    if (state == armed + kShown) {
        return {state, std::nullopt, true, std::nullopt};
    }
    return {0, std::nullopt, true, std::nullopt};
}

CornerStep OneScreenStep(std::span<const CornerRow> table, std::int16_t state,
                         const CornerSettings& settings, PixelPoint pointer, PixelSize screen,
                         TwipsSize screenTwips) {
    const WinRect monitor{0, 0, screen.width, screen.height};
    const std::vector<CornerZone> zones = CornerZones({&monitor, 1}, 0);
    const TwipsRect twips{0, 0, screenTwips.width, screenTwips.height};
    return Step(table, state, settings, pointer, zones, {&twips, 1});
}

}  // namespace

std::vector<PointerZone> PointerZonesOf(std::span<const CornerZone> zones) {
    std::vector<PointerZone> watched;
    watched.reserve(zones.size());
    for (const CornerZone& zone : zones) {
        // The corner zones' right and bottom edges are outside them.
        watched.push_back(PointerZone{zone.pixels.left, zone.pixels.top, zone.pixels.right - 1,
                                      zone.pixels.bottom - 1});
    }
    return watched;
}

bool CornerTickNeeded(const CornerMachines& machines, PixelPoint pointer,
                      std::span<const CornerZone> zones, std::span<const TwipsRect> monitorsTwips) {
    if (machines.main.watch == 0 && machines.command.watch == 0) {
        return false;
    }
    const CornerStep main =
        MainCornerStep(machines.mainState, machines.main, pointer, zones, monitorsTwips);
    if (main.state != machines.mainState || main.showAt) {
        return true;
    }
    const CornerStep command =
        CommandCornerStep(machines.commandState, machines.command, pointer, zones, monitorsTwips);
    return command.state != machines.commandState || command.showAt || command.enabledCorner;
}

CornerStep MainCornerStep(std::int16_t state, const CornerSettings& settings, PixelPoint pointer,
                          PixelSize screen, TwipsSize screenTwips) {
    return OneScreenStep(kMainCorners, state, settings, pointer, screen, screenTwips);
}

CornerStep CommandCornerStep(std::int16_t state, const CornerSettings& settings, PixelPoint pointer,
                             PixelSize screen, TwipsSize screenTwips) {
    return OneScreenStep(kCommandCorners, state, settings, pointer, screen, screenTwips);
}

CornerStep MainCornerStep(std::int16_t state, const CornerSettings& settings, PixelPoint pointer,
                          std::span<const CornerZone> zones,
                          std::span<const TwipsRect> monitorsTwips) {
    return Step(kMainCorners, state, settings, pointer, zones, monitorsTwips);
}

CornerStep CommandCornerStep(std::int16_t state, const CornerSettings& settings, PixelPoint pointer,
                             std::span<const CornerZone> zones,
                             std::span<const TwipsRect> monitorsTwips) {
    return Step(kCommandCorners, state, settings, pointer, zones, monitorsTwips);
}

}  // namespace tovix
