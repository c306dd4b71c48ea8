#pragma once

#include <QMargins>
#include <QSize>
#include <Qt>
#include <cstdint>
#include <optional>

class QWidget;

namespace tovix {

// What the forms ask of the window system for their own top-level windows,
// beyond what the toolkit does by itself.
class FormWindows {
  public:
    virtual ~FormWindows() = default;

    // The frame the window manager will put around a top-level window of
    // this kind and fixed size once it is shown, in pixels; asked before the
    // first show, so that the first placement already counts the frame.
    // Nothing without a window manager that tells, or when no answer comes
    // within a short bound.
    virtual std::optional<QMargins> EstimatedFrame(Qt::WindowFlags flags, QSize fixedSize) = 0;

    // Gives a shown top-level window the focus on behalf of a key press
    // that the X server stamped with timestamp (0: the toolkit's own
    // activation).
    virtual void GiveFocusForKeyPress(QWidget* window, std::uint32_t timestamp) = 0;

    // Takes the pointer and the keyboard for a shown window, so that a drag
    // goes on receiving the pointer's moves, its release and Escape wherever
    // the pointer goes. False when the window system refuses; nothing is
    // then held. ReleasePointer gives back what GrabPointer took.
    virtual bool GrabPointer(QWidget* window) = 0;
    virtual void ReleasePointer(QWidget* window) = 0;
};

}  // namespace tovix
