#pragma once

#include <QPoint>
#include <QtGlobal>
#include <optional>

class QWidget;

namespace tovix {

class FormWindows;

// Placing a form's window the way the launcher's forms expect: position and
// size in pixels, a place in the stacking order, showing and activating in
// one call. A call that changes the window's outer position sends WM_MOVE
// to the window synchronously, before it returns.
namespace WindowPos {

// Where the window goes in the stacking order.
inline constexpr qint32 HWND_TOP = 0;
inline constexpr qint32 HWND_BOTTOM = 1;
inline constexpr qint32 HWND_TOPMOST = -1;
inline constexpr qint32 HWND_NOTOPMOST = -2;

inline constexpr unsigned SWP_NOSIZE = 0x0001;
inline constexpr unsigned SWP_NOMOVE = 0x0002;
inline constexpr unsigned SWP_NOZORDER = 0x0004;
inline constexpr unsigned SWP_NOACTIVATE = 0x0010;
inline constexpr unsigned SWP_SHOWWINDOW = 0x0040;
inline constexpr unsigned SWP_HIDEWINDOW = 0x0080;

void SetWindowPos(QWidget* window, qint32 insertAfter, int x, int y, int cx, int cy,
                  unsigned flags);

// The outer position the program last moved the window to with
// SetWindowPos; nothing when it never did.
std::optional<QPoint> AskedPosition(const QWidget* window);

// Before a hidden top-level window is shown: tells the window system that
// the window's position is its frame's. Until the window manager has framed
// a window the first time, the toolkit takes the positions it is moved to
// for its client area's, and the frame would come to stand above and left
// of the place the window was given (off the screen in a corner).
void KeepFramePositionForShow(QWidget* window);

// Takes the window into or out of the band of windows that stay above the
// ordinary ones, keeping its one native window (through the window system
// set with UseWindowSystem; without one only the state is kept), and the
// state asked for last. The state is the window's dynamic property
// kTopMostProperty: each change reaches the window as a
// QEvent::DynamicPropertyChange.
inline constexpr char kTopMostProperty[] = "tovixTopMost";
void SetTopMost(QWidget* window, bool topMost);
bool IsTopMost(const QWidget* window);

// The window system the topmost band is asked of, set by the program once
// for its run (and nullptr again before it goes); the tests' offscreen
// windows have none.
void UseWindowSystem(FormWindows* windows);

}  // namespace WindowPos

}  // namespace tovix
