/*
 * Works out where the main window belongs after a move or a change of display, purely from the
 * values passed in. Both paths deal with the taskbar first and the screen edges last, each step
 * adjusting the same position.
 */
#include "forms/MoveRules.h"

namespace tovix {

TwipsPoint FormMovedPosition(TwipsPoint position, TwipsSize size, TwipsSize screen,
                             bool haveTaskBar, bool DoNotMove,
                             const std::optional<TwipsRect>& taskBar) {
    if (haveTaskBar) {
        if (DoNotMove) {
            // The far side is the screen edge itself, which leaves the window wholly outside until
            // the later steps bring it back. On a height of 12000, a 3000 high window at 5000 has
            // its centre at 6500, so top becomes 12000.
            position.top =
                position.top + size.height / 2.0 < screen.height / 2.0 ? 0 : screen.height;
            position.left =
                position.left + size.width / 2.0 < screen.width / 2.0 ? 0 : screen.width;
        }
        AvoidTaskBar(position, size, screen, taskBar);
    }
    PullOntoScreen(position, size, screen);
    return position;
}

std::optional<int> GrownDisplayTop(int top, TwipsSize oldScreen, TwipsSize newScreen) {
    if (oldScreen.width < newScreen.width && top > oldScreen.height * 3.0 / 4.0) {
        return top + newScreen.height - oldScreen.height;
    }
    return std::nullopt;
}

std::optional<int> GrownDisplayLeft(int left, TwipsSize oldScreen, TwipsSize newScreen) {
    if (oldScreen.width < newScreen.width && left > oldScreen.width * 3.0 / 4.0) {
        // From width 15360 to 19200, a left of 12000 lies beyond 11520 and becomes 15840, still
        // 3360 from the right edge.
        return left + newScreen.width - oldScreen.width;
    }
    return std::nullopt;
}

TwipsPoint FitAfterDisplayChange(TwipsPoint position, TwipsSize size, TwipsSize oldScreen,
                                 TwipsSize newScreen, const std::optional<TwipsRect>& taskBar) {
    AvoidTaskBar(position, size, oldScreen, taskBar);
    if (newScreen.width < oldScreen.width) {
        PullOntoScreen(position, size, newScreen);
    }
    return position;
}

std::optional<TwipsPoint> ChengeDisplayPosition(TwipsPoint position, TwipsSize size,
                                                TwipsSize oldScreen, TwipsSize newScreen,
                                                const std::optional<TwipsRect>& taskBar) {
    // Width alone decides whether anything happens; past this point a position is returned even if
    // no step changed it.
    if (oldScreen.width == newScreen.width) {
        return std::nullopt;
    }
    if (auto top = GrownDisplayTop(position.top, oldScreen, newScreen)) {
        position.top = *top;
    }
    if (auto left = GrownDisplayLeft(position.left, oldScreen, newScreen)) {
        position.left = *left;
    }
    return FitAfterDisplayChange(position, size, oldScreen, newScreen, taskBar);
}

}  // namespace tovix
