#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <Qt>
#include <cstdint>
#include <functional>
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
    // activation). Without a window manager the window takes the input
    // focus itself.
    virtual void GiveFocusForKeyPress(QWidget* window, std::uint32_t timestamp) = 0;

    // Gives a shown top-level window the focus back after a window of the
    // program that stood above it closed, on behalf of the user's action
    // that closed it (which may have come through the window manager, with
    // no event of this program's): the request carries the server's time
    // now, so the window manager's own choice on the close does not
    // outweigh it.
    virtual void ReturnFocus(QWidget* window) = 0;

    // Takes a top-level window into the band of windows that stay above the
    // ordinary ones, or out of it, keeping its one native window: a window
    // that is not mapped is mapped in the state asked for, a mapped one is
    // changed by a request to the window manager. The state asked for last
    // holds across hiding and showing the window. Without a window manager
    // nothing changes on the screen.
    virtual void SetTopMost(QWidget* window, bool topMost) = 0;

    // The frame the window manager has announced for a shown top-level
    // window (_NET_FRAME_EXTENTS, as it stands on the window system's side
    // now; a window manager may announce it before it maps the window).
    // Nothing before it has, without a window manager, or when the server
    // gives no answer.
    virtual std::optional<QMargins> AnnouncedFrame(const QWidget* window) = 0;

    // Calls changed, from the event loop, each time the window manager
    // announces a frame for the window: after it has framed the window on a
    // show, and whenever the frame changes. An empty function ends the
    // watch; so does the window's end.
    virtual void WatchFrame(QWidget* window, std::function<void()> changed) = 0;

    // Takes the pointer and the keyboard for a shown window, so that a drag
    // goes on receiving the pointer's moves, its release and Escape wherever
    // the pointer goes. False when the window system refuses; nothing is
    // then held. ReleasePointer gives back what GrabPointer took.
    virtual bool GrabPointer(QWidget* window) = 0;
    virtual void ReleasePointer(QWidget* window) = 0;
};

}  // namespace tovix
