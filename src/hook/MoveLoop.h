#pragma once

#include <QPoint>
#include <functional>

class QWidget;

namespace tovix {

class FormWindows;

// The move loop of a window dragged by its own controls, in place of the
// system's caption drag: from a left-button press the window follows the
// pointer until the button is released. Escape ends the drag with the
// window back where it started.
//
// While the loop runs the pointer and the keyboard are held for the window
// (FormWindows::GrabPointer), so the moves, the release and Escape arrive
// wherever the pointer goes; the pointer's and the keyboard's events are
// the loop's and reach no control. Where the window system refuses the
// grab, the loop still follows the moves that reach the window (the
// press's own grab delivers them on X11), and a move that arrives with the
// left button up ends it as a release would.
//
// The window's moves during the loop send no WM_MOVE and are not taken
// for moves of the window manager. When the loop ends, the window gets one
// WM_MOVE if it ended elsewhere than it started, then one WM_EXITSIZEMOVE,
// and only then does the call return, so its handlers place it once, after
// the user let go.
namespace MoveLoop {

enum class End {
    // The left button was released; the window stands where it was dropped.
    Released,
    // Escape: the window is back where it started.
    Cancelled,
    // The window was hidden or destroyed during the drag (a hot key, the
    // program ending); no message is sent.
    WindowGone,
    // No loop ran: the window is not shown.
    NotStarted,
};

// Where the window may stand: maps the outer position (screen pixels) the
// pointer asks for to the one it gets.
using Constraint = std::function<QPoint(QPoint wanted)>;

// Runs the loop for window, pressed at pressGlobal (screen pixels). Returns
// how it ended. The window may unload meanwhile; the caller checks that
// before it goes on.
End Run(QWidget* window, FormWindows& formWindows, QPoint pressGlobal, const Constraint& constrain);

}  // namespace MoveLoop

}  // namespace tovix
