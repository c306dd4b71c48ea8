#pragma once

#include <cstdint>

namespace tovix {

// The keys the launcher's positions and page controls answer, as the main
// window reads them from a key press.
enum class LauncherKey {
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    // Return, Enter or Space: what a click does.
    Activate,
    // The menu key or Shift+F10: what the right button does.
    Menu,
    Other,
};

// What a key does on the launcher.
struct LauncherKeyAction {
    enum class Kind {
        // Nothing of the launcher's: the control keeps the key.
        None,
        // The focus goes to position `position` (0 to 9) of the page.
        FocusPosition,
        // The focus goes to the page list (the page label in the compact
        // style, the page list in the large style).
        FocusPageList,
        // The position runs its slot or opens the registration, as a click.
        Activate,
        // The position's launcher menu opens.
        OpenMenu,
        // The page turns by `pageStep` (-1 the previous one, +1 the next).
        TurnPage,
    };
    Kind kind = Kind::None;
    int position = 0;
    int pageStep = 0;
    friend bool operator==(const LauncherKeyAction&, const LauncherKeyAction&) = default;
};

// A key on position `position` (0 to 9) of the launcher. The compact style
// shows the positions in two rows of five (0-4 above 5-9), the large style
// in one column (0 at the top); the arrows move to the neighbour in their
// direction, and past the first or last position (or off the grid's edge
// above or below) to the page list. Home and End go to the first and last
// position; Page Up and Page Down turn the page. A position out of range
// answers None.
LauncherKeyAction PositionKeyAction(LauncherKey key, int position, bool compact);

// A key on the compact style's page label, which stands between the last
// position and the first: Up and Page Up turn to the previous page, Down
// and Page Down to the next one, Activate to the next one (as the left
// button does); Right and Home go to the first position, Left and End to
// the last.
LauncherKeyAction PageLabelKeyAction(LauncherKey key);

// The page `step` pages on from `page`, held within 1 to 20 (the first
// page backwards and the last forwards stay where they are).
std::int16_t PageAfterStep(std::int16_t page, int step);

}  // namespace tovix
