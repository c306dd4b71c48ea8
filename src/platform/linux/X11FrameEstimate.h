#pragma once

#include <QMargins>
#include <QSize>
#include <optional>

namespace tovix {

// The frame the window manager puts around a top-level window of the given
// kind and fixed size, in pixels, as it answers a _NET_REQUEST_FRAME_EXTENTS
// (EWMH) for a stand-in window that is never shown. Nothing without X, or
// when no answer comes within a short bound.
//
// The stand-in is asked rather than the window itself: once a window
// carries _NET_FRAME_EXTENTS before its first show, the toolkit takes the
// position it is moved to for its client area instead of its frame.
std::optional<QMargins> EstimatedFrame(Qt::WindowFlags flags, QSize fixedSize);

}  // namespace tovix
