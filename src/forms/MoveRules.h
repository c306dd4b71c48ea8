#pragma once

#include <optional>

#include "forms/TaskBarAvoidance.h"

namespace tovix {

// Where the main window goes after it was moved: snapped to the nearest
// corner (DoNotMove) and pushed off the taskbar when a taskbar is known,
// then pulled onto the screen. A centre exactly on a middle line goes to
// the bottom or right.
TwipsPoint FormMovedPosition(TwipsPoint position, TwipsSize size, TwipsSize screen,
                             bool haveTaskBar, bool DoNotMove,
                             const std::optional<TwipsRect>& taskBar);

// The first part of a display change, for a wider display only: a window
// in the bottom or right quarter keeps its distance to that edge. Nothing
// for a display of the same or a smaller width.
std::optional<int> GrownDisplayTop(int top, TwipsSize oldScreen, TwipsSize newScreen);
std::optional<int> GrownDisplayLeft(int left, TwipsSize oldScreen, TwipsSize newScreen);

// The rest of a display change, given the window as it stands after the
// first part: off the taskbar (judged against the screen size the window
// still reads, the old one), and onto the new screen when it is narrower.
TwipsPoint FitAfterDisplayChange(TwipsPoint position, TwipsSize size, TwipsSize oldScreen,
                                 TwipsSize newScreen, const std::optional<TwipsRect>& taskBar);

// The whole display change for a window that takes every assigned value:
// nothing when only the height changed.
std::optional<TwipsPoint> ChengeDisplayPosition(TwipsPoint position, TwipsSize size,
                                                TwipsSize oldScreen, TwipsSize newScreen,
                                                const std::optional<TwipsRect>& taskBar);

}  // namespace tovix
