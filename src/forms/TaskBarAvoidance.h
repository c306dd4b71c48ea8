#pragma once

#include <optional>

#include "forms/Twips.h"

namespace tovix {

// The side of the screen a taskbar rectangle stands on, told apart by the
// way the rectangle reaches beyond the screen.
enum class TaskBarSide { Top, Left, Bottom, Right, None };
TaskBarSide ClassifyTaskBar(const TwipsRect& bar, TwipsSize screen);

// Pushes a window position off the taskbar; the size is only read. Without
// a taskbar nothing changes.
void AvoidTaskBar(TwipsPoint& position, TwipsSize size, TwipsSize screen,
                  const std::optional<TwipsRect>& taskBar);

// Moves the command input window beside the main window when the two
// overlap: to its right when there is more usable room there, else to its
// left. Only the left edge changes.
void PlaceBesideMainWindow(TwipsPoint& position, TwipsSize size, TwipsSize screen,
                           const TwipsRect& mainWindow, const std::optional<TwipsRect>& taskBar);

// Pulls a window fully onto a screen of the given size: top and left first
// against the near edges, otherwise against the far ones.
void PullOntoScreen(TwipsPoint& position, TwipsSize size, TwipsSize screen);

}  // namespace tovix
