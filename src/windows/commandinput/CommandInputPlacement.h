#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "forms/ScreenArea.h"
#include "forms/TaskBarAvoidance.h"

namespace tovix {

// Where the command input window opens and where it goes after a move. All
// positions and sizes in twips.

// CommandStartPos: 0 beside the main window (its left edge, and its top or
// its bottom depending on the screen half the main window's top is in),
// 1 to 4 the corners top-left, top-right, bottom-left, bottom-right, any
// other value the position saved when the window last closed.
struct CommandStart {
    std::int16_t CommandStartPos = 0;
    TwipsSize size;
    TwipsSize screen;
    TwipsRect mainWindow;
    // COMMAND_TOP and COMMAND_LEFT as stored (ReadStoredTexts); empty when
    // never saved. They are read by the window's row of StoredPositions.
    QString savedTop;
    QString savedLeft;
};

// The position before the taskbar and the main window are kept clear of.
TwipsPoint CommandStartPosition(const CommandStart& start);

// The whole placement of the load: the start position pushed off the
// taskbar, then moved beside the main window when the two overlap. It is
// not pulled onto the screen.
TwipsPoint CommandLoadPosition(const CommandStart& start, const std::optional<TwipsRect>& taskBar);

// After the window was moved: corner snap (DoNotMove) and taskbar only when
// a taskbar is known, then onto the screen, then beside the main window.
TwipsPoint CommandMovedPosition(TwipsPoint position, TwipsSize size, TwipsSize screen,
                                bool haveTaskBar, bool DoNotMove,
                                const std::optional<TwipsRect>& taskBar,
                                const TwipsRect& mainWindow);

// On several monitors the same rules run on one monitor's area (its size,
// its panel, the main window in its coordinates); positions in and out are
// in the desktop's coordinates.

// The saved position, a coordinate that cannot be read centred on area.
TwipsPoint SavedCommandPosition(const CommandStart& start, const ScreenArea& area);

// The load's placement on area: the start rule (start.mainWindow in the
// desktop's coordinates), or the saved position when one is given; pulled
// onto the area first when pullOnto (a saved position off every monitor),
// then off its panel and beside the main window.
TwipsPoint CommandLoadPositionOn(const CommandStart& start, const ScreenArea& area,
                                 const std::optional<TwipsPoint>& saved, bool pullOnto);

// CommandMovedPosition on area.
TwipsPoint CommandMovedPositionOn(const ScreenArea& area, TwipsPoint position, TwipsSize size,
                                  bool haveTaskBar, bool DoNotMove, const TwipsRect& mainWindow);

}  // namespace tovix
