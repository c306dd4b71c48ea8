#include "mainwindow/LauncherKeys.h"

#include <algorithm>

#include "mainwindow/PageTurning.h"
#include "settings/UserCommandTable.h"

namespace tovix {

namespace {

using Kind = LauncherKeyAction::Kind;

constexpr int kLastPosition = kButtonsPerPage - 1;
constexpr int kCompactRow = 5;

LauncherKeyAction FocusTo(int position) {
    return {Kind::FocusPosition, position, 0};
}
LauncherKeyAction ToPageList() {
    return {Kind::FocusPageList, 0, 0};
}
LauncherKeyAction Turn(int step) {
    return {Kind::TurnPage, 0, step};
}

// The neighbour `step` positions away, or the page list past either end.
LauncherKeyAction Neighbour(int position, int step) {
    const int next = position + step;
    return next < 0 || next > kLastPosition ? ToPageList() : FocusTo(next);
}

}  // namespace

LauncherKeyAction PositionKeyAction(LauncherKey key, int position, bool compact) {
    if (position < 0 || position > kLastPosition) {
        return {};
    }
    // In one column every arrow walks the column; in the grid up and down
    // go a row at a time.
    const int row = compact ? kCompactRow : 1;
    switch (key) {
        case LauncherKey::Left:
            return Neighbour(position, -1);
        case LauncherKey::Right:
            return Neighbour(position, 1);
        case LauncherKey::Up:
            return Neighbour(position, -row);
        case LauncherKey::Down:
            return Neighbour(position, row);
        case LauncherKey::Home:
            return FocusTo(0);
        case LauncherKey::End:
            return FocusTo(kLastPosition);
        case LauncherKey::PageUp:
            return Turn(-1);
        case LauncherKey::PageDown:
            return Turn(1);
        case LauncherKey::Activate:
            return {Kind::Activate, position, 0};
        case LauncherKey::Menu:
            return {Kind::OpenMenu, position, 0};
        case LauncherKey::Other:
            break;
    }
    return {};
}

LauncherKeyAction PageLabelKeyAction(LauncherKey key) {
    switch (key) {
        case LauncherKey::Up:
        case LauncherKey::PageUp:
            return Turn(-1);
        case LauncherKey::Down:
        case LauncherKey::PageDown:
        case LauncherKey::Activate:
            return Turn(1);
        case LauncherKey::Right:
        case LauncherKey::Home:
            return FocusTo(0);
        case LauncherKey::Left:
        case LauncherKey::End:
            return FocusTo(kLastPosition);
        case LauncherKey::Menu:
        case LauncherKey::Other:
            break;
    }
    return {};
}

std::int16_t PageAfterStep(std::int16_t page, int step) {
    return static_cast<std::int16_t>(
        std::clamp(static_cast<int>(page) + step, kFirstLanchPage, kLastLanchPage));
}

}  // namespace tovix
