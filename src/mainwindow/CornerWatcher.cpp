#include "mainwindow/CornerWatcher.h"

#include <span>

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

constexpr std::int16_t kShown = 4;

bool IsRight(ScreenCorner corner) {
    return corner == ScreenCorner::TopRight || corner == ScreenCorner::BottomRight;
}

bool IsBottom(ScreenCorner corner) {
    return corner == ScreenCorner::BottomLeft || corner == ScreenCorner::BottomRight;
}

bool Holds(ScreenCorner corner, PixelPoint p, PixelSize screen) {
    const bool horizontal = IsRight(corner) ? p.x >= screen.width - 1 : p.x <= 1;
    const bool vertical = IsBottom(corner) ? p.y >= screen.height - 1 : p.y <= 1;
    return horizontal && vertical;
}

const CornerRow* FirstHolding(std::span<const CornerRow> table, PixelPoint p, PixelSize screen) {
    for (const CornerRow& row : table) {
        if (Holds(row.corner, p, screen)) {
            return &row;
        }
    }
    return nullptr;
}

CornerStep Step(std::span<const CornerRow> table, std::int16_t state,
                const CornerSettings& settings, PixelPoint pointer, PixelSize screen,
                TwipsSize screenTwips) {
    const CornerRow* row = FirstHolding(table, pointer, screen);
    if (!row) {
        return {0, std::nullopt, false};
    }
    const bool enabled =
        settings.watch == 1 && settings.corners[static_cast<std::size_t>(row->corner)] == 1;
    if (!enabled) {
        return {state, std::nullopt, false};
    }
    const std::int16_t armed = row->armed;
    if (state == armed) {
        const TwipsPoint target{IsRight(row->corner) ? screenTwips.width : 0,
                                IsBottom(row->corner) ? screenTwips.height : 0};
        return {static_cast<std::int16_t>(armed + kShown), target, true};
    }
    if (state == 0) {
        return {armed, std::nullopt, true};
    }
    if (state == armed + kShown) {
        return {state, std::nullopt, true};
    }
    return {0, std::nullopt, true};
}

}  // namespace

std::vector<PointerZone> CornerZones(PixelSize screen) {
    std::vector<PointerZone> zones;
    for (const ScreenCorner corner : {ScreenCorner::TopLeft, ScreenCorner::TopRight,
                                      ScreenCorner::BottomLeft, ScreenCorner::BottomRight}) {
        PointerZone zone;
        if (IsRight(corner)) {
            zone.left = screen.width - 1;
        } else {
            zone.right = 1;
        }
        if (IsBottom(corner)) {
            zone.top = screen.height - 1;
        } else {
            zone.bottom = 1;
        }
        zones.push_back(zone);
    }
    return zones;
}

bool CornerTickNeeded(const CornerMachines& machines, PixelPoint pointer, PixelSize screen,
                      TwipsSize screenTwips) {
    if (machines.main.watch == 0 && machines.command.watch == 0) {
        return false;
    }
    const CornerStep main =
        MainCornerStep(machines.mainState, machines.main, pointer, screen, screenTwips);
    if (main.state != machines.mainState || main.showAt) {
        return true;
    }
    const CornerStep command =
        CommandCornerStep(machines.commandState, machines.command, pointer, screen, screenTwips);
    return command.state != machines.commandState || command.showAt || command.enabledCorner;
}

CornerStep MainCornerStep(std::int16_t state, const CornerSettings& settings, PixelPoint pointer,
                          PixelSize screen, TwipsSize screenTwips) {
    return Step(kMainCorners, state, settings, pointer, screen, screenTwips);
}

CornerStep CommandCornerStep(std::int16_t state, const CornerSettings& settings, PixelPoint pointer,
                             PixelSize screen, TwipsSize screenTwips) {
    return Step(kCommandCorners, state, settings, pointer, screen, screenTwips);
}

}  // namespace tovix
