#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "forms/Twips.h"
#include "platform/Geometry.h"
#include "platform/PointerZones.h"

namespace tovix {

// The screen corners in the order of the corner settings (MouseViewPos_0
// to MouseViewPos_3, CommandMouseViewPos_0 to CommandMouseViewPos_3).
enum class ScreenCorner { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

// What may bring one window to a corner: the watcher's own switch
// (MouseView or CommandMouseView) and one flag per corner in the settings'
// order. Only the value 1 switches something on.
struct CornerSettings {
    std::int16_t watch = 0;
    std::array<std::int16_t, 4> corners{};
};

// One tick of a corner machine.
struct CornerStep {
    // The machine's state afterwards: 0 idle, 1 to 4 armed for a corner,
    // 5 to 8 brought from it (the armed value plus 4).
    std::int16_t state = 0;
    // Where the window is to be brought on this tick (twips): a corner of
    // the screen, the far edges at the screen's width and height, which the
    // window's own placement pulls back inside.
    std::optional<TwipsPoint> showAt;
    // The pointer stands in a corner that may bring this window.
    bool enabledCorner = false;
};

// The two corner machines. A corner zone takes the first two pixel
// columns or rows at the left and top (1 or less) and the last one at the
// right and bottom (the width or height less 1, or more); each machine tests
// the corners in its own order and takes the first that holds (the main
// window: top-left, bottom-left, top-right, bottom-right; the command
// window: top-left, top-right, bottom-left, bottom-right), which only
// matters on a screen too small to keep them apart.
//
// The pointer outside every corner makes the machine idle; a corner that may not bring the window
// (its flag or the watcher's switch is not 1) leaves the state as it is. In a corner that may: idle
// arms the machine, armed for this corner brings the window and remembers it, brought from this
// corner does nothing more, and any other state falls back to idle first. The window thus comes on
// the second tick in a corner, once per visit. The two machines number their corners differently
// (the main window: top-left 1, bottom-left 2, top-right 3, bottom-right 4; the command window:
// top-left 1, top-right 2, bottom-left 3, bottom-right 4).
CornerStep MainCornerStep(std::int16_t state, const CornerSettings& settings, PixelPoint pointer,
                          PixelSize screen, TwipsSize screenTwips);
CornerStep CommandCornerStep(std::int16_t state, const CornerSettings& settings, PixelPoint pointer,
                             PixelSize screen, TwipsSize screenTwips);

// Where the machines look, for a watch of the pointer: the four corner
// zones above in the settings' order, each reaching past the screen on its
// outer sides (a pointer on a monitor right of the screen stands at its
// right edge). Outside them every machine is idle or goes idle.
std::vector<PointerZone> CornerZones(PixelSize screen);

// The corner part of one tick with the pointer at p: the main window's
// machine, then the command window's, as the tick runs them.
struct CornerMachines {
    std::int16_t mainState = 0;
    std::int16_t commandState = 0;
    CornerSettings main;
    CornerSettings command;
};
// Whether that part would do anything: change a state, bring a window, or
// load the command input window in its corner. False when neither watcher
// is switched on, since the tick then skips the part.
bool CornerTickNeeded(const CornerMachines& machines, PixelPoint pointer, PixelSize screen,
                      TwipsSize screenTwips);

}  // namespace tovix
