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
            return {SavedCoordinate(start.savedLeft, (SW - W) / 2.0),
                    SavedCoordinate(start.savedTop, (SH - H) / 2.0)};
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

}  // namespace tovix
