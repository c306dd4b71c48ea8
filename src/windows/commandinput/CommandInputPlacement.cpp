/*
 * Works out where the command input window goes at load and after a move, from the sizes and
 * rectangles passed in; the caller does the moving. The load path picks a start point, pushes it
 * off the taskbar and lastly puts it beside the main window, while the move path applies the
 * shared form move rules first and ends with the same step. The functions given a ScreenArea shift
 * desktop coordinates into that area, place the window there and shift the result back.
 */
#include "windows/commandinput/CommandInputPlacement.h"

#include "forms/MoveRules.h"
#include "forms/StoredPositions.h"
#include "forms/Twips.h"

namespace tovix {

TwipsPoint CommandStartPosition(const CommandStart& start) {
    const int W = start.size.width;
    const int H = start.size.height;
    const int SW = start.screen.width;
    const int SH = start.screen.height;
    switch (start.CommandStartPos) {
        case 0: {
            const TwipsRect& main = start.mainWindow;
            // Tops line up in the upper half of the screen, bottoms in the lower: with SH 15000
            // and H 700, a main window from 9000 to 12000 gives 11300. Dividing by 2.0 keeps the
            // half of an odd height.
            const int top = main.top < SH / 2.0 ? main.top : main.bottom - H;
            return {main.left, top};
        }
        case 1:
            return {0, 0};
        case 2:
            return {SW - W, 0};
        case 3:
            return {0, SH - H};
        case 4:
            return {SW - W, SH - H};
        default:
            return StoredPositionFromTexts(StoredWindow::CommandInput, start.savedTop,
                                           start.savedLeft, start.size, start.screen);
    }
}

TwipsPoint CommandLoadPosition(const CommandStart& start, const std::optional<TwipsRect>& taskBar) {
    TwipsPoint position = CommandStartPosition(start);
    AvoidTaskBar(position, start.size, start.screen, taskBar);
    PlaceBesideMainWindow(position, start.size, start.screen, start.mainWindow, taskBar);
    return position;
}

TwipsPoint CommandMovedPosition(TwipsPoint position, TwipsSize size, TwipsSize screen,
                                bool haveTaskBar, bool DoNotMove,
                                const std::optional<TwipsRect>& taskBar,
                                const TwipsRect& mainWindow) {
    // Snap, taskbar and screen follow the same rules as the main window's.
    position = FormMovedPosition(position, size, screen, haveTaskBar, DoNotMove, taskBar);
    PlaceBesideMainWindow(position, size, screen, mainWindow, taskBar);
    return position;
}

TwipsPoint SavedCommandPosition(const CommandStart& start, const ScreenArea& area) {
    const PositionNumber number = StoredPositionOf(StoredWindow::CommandInput).number;
    // A saved left of 30000 on an area starting at 28800 becomes 1200, and FromArea adds the
    // origin back. An unreadable coordinate must stay empty, not turn into a number, so that it is
    // still seen as missing.
    const auto local = [](std::optional<double> read, int origin) {
        return read ? std::optional<double>(*read - origin) : std::nullopt;
    };
    const TwipsPoint position = PlaceStoredPosition(
        StoredWindow::CommandInput,
        local(ReadCoordinate(number, start.savedLeft), area.origin.left),
        local(ReadCoordinate(number, start.savedTop), area.origin.top), start.size, area.size);
    return FromArea(area, position);
}

TwipsPoint CommandLoadPositionOn(const CommandStart& start, const ScreenArea& area,
                                 const std::optional<TwipsPoint>& saved, bool pullOnto) {
    // Only the screen and the main window are made local in this copy. The saved texts stay in
    // desktop coordinates, so a CommandStartPos outside 0 to 4 needs its position passed in
    // through saved.
    CommandStart local = start;
    local.screen = area.size;
    local.mainWindow = ToArea(area, start.mainWindow);
    TwipsPoint position = saved ? ToArea(area, *saved) : CommandStartPosition(local);
    if (pullOnto) {
        PullOntoScreen(position, local.size, area.size);
    }
    AvoidTaskBar(position, local.size, area.size, area.taskBar);
    PlaceBesideMainWindow(position, local.size, area.size, local.mainWindow, area.taskBar);
    return FromArea(area, position);
}

TwipsPoint CommandMovedPositionOn(const ScreenArea& area, TwipsPoint position, TwipsSize size,
                                  bool haveTaskBar, bool DoNotMove, const TwipsRect& mainWindow) {
    const TwipsPoint local =
        CommandMovedPosition(ToArea(area, position), size, area.size, haveTaskBar, DoNotMove,
                             area.taskBar, ToArea(area, mainWindow));
    return FromArea(area, local);
}

}  // namespace tovix
