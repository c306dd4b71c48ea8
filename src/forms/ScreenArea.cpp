/*
 * Places forms on one of several monitors by rules written for a single screen. A monitor becomes
 * a ScreenArea in twips; a desktop position is moved into that area's own coordinates, the
 * one-screen rules run there, and the result is moved back. Choosing a monitor works in pixels on
 * plain rectangles and gives an index, while pulling a form works in twips. The pulling functions
 * return nothing when the form may stay where it is.
 */
#include "forms/ScreenArea.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "forms/MoveRules.h"
#include "forms/TaskBarAvoidance.h"

namespace tovix {

namespace {

// The common area in square pixels. Both sides are tested before multiplying, because two negative
// sides, as for rectangles apart on both axes, would give a positive product.
long long Overlap(WinRect a, WinRect b) {
    const long long width = std::min(a.right, b.right) - std::max(a.left, b.left);
    const long long height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return width > 0 && height > 0 ? width * height : 0;
}

// The gap between two ranges [aFrom, aTo) and [bFrom, bTo); 0 where they meet.
long long Gap(int aFrom, int aTo, int bFrom, int bTo) {
    // The 1 keeps ranges that only touch apart from ranges that share a pixel: [0, 100) and [100,
    // 200) give 1, while [0, 100) and [99, 200) give 0.
    if (aTo <= bFrom) {
        return static_cast<long long>(bFrom) - aTo + 1;
    }
    if (bTo <= aFrom) {
        return static_cast<long long>(aFrom) - bTo + 1;
    }
    return 0;
}

// The squared length of the shortest line between the two. Callers only compare distances, so no
// root is taken: gaps of 3 and 4 give 25.
long long Distance(WinRect a, WinRect b) {
    const long long dx = Gap(a.left, a.right, b.left, b.right);
    const long long dy = Gap(a.top, a.bottom, b.top, b.bottom);
    return dx * dx + dy * dy;
}

// True only for a shared interior: rectangles that merely touch do not meet, and an empty one
// meets nothing.
bool Meets(const TwipsRect& a, const TwipsRect& b) {
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

}  // namespace

TwipsPoint ToArea(const ScreenArea& area, TwipsPoint desktop) {
    return {desktop.left - area.origin.left, desktop.top - area.origin.top};
}

TwipsPoint FromArea(const ScreenArea& area, TwipsPoint local) {
    return {local.left + area.origin.left, local.top + area.origin.top};
}

TwipsRect ToArea(const ScreenArea& area, const TwipsRect& desktop) {
    return {desktop.left - area.origin.left, desktop.top - area.origin.top,
            desktop.right - area.origin.left, desktop.bottom - area.origin.top};
}

TwipsRect AreaRect(const ScreenArea& area) {
    return {area.origin.left, area.origin.top, area.origin.left + area.size.width,
            area.origin.top + area.size.height};
}

namespace {

// The position that puts rect wholly onto the area (PullOntoScreen).
TwipsPoint WhollyOnto(const ScreenArea& area, const TwipsRect& rect) {
    // PullOntoScreen knows only a screen that starts at 0, so the position goes through local
    // coordinates. On an area from 1000, 800 wide, a form 300 wide at 1900 is at 900 locally, is
    // pulled to 500 and comes back as 1500.
    TwipsPoint local = ToArea(area, TwipsPoint{rect.left, rect.top});
    PullOntoScreen(local, {rect.right - rect.left, rect.bottom - rect.top}, area.size);
    return FromArea(area, local);
}

}  // namespace

ScreenArea MonitorArea(const Monitor& monitor, const TwipsScale& scale) {
    ScreenArea area;
    area.origin = {scale.toTwipsX(monitor.rect.left), scale.toTwipsY(monitor.rect.top)};
    area.size = {scale.toTwipsX(monitor.rect.width()), scale.toTwipsY(monitor.rect.height())};
    const WinRect& bar = monitor.taskBar;
    // Scaled without adding the monitor's origin, since the panel is already counted from the
    // monitor's own corner. It is set even when empty, so the optional here does not tell whether
    // there is a panel.
    area.taskBar = TwipsRect{scale.toTwipsX(bar.left), scale.toTwipsY(bar.top),
                             scale.toTwipsX(bar.right), scale.toTwipsY(bar.bottom)};
    return area;
}

std::optional<std::size_t> MonitorOfRect(std::span<const WinRect> monitors, WinRect rect) {
    std::optional<std::size_t> best;
    long long bestOverlap = 0;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const long long overlap = Overlap(monitors[i], rect);
        // Starting from 0 with a strict comparison means a monitor without overlap is never
        // chosen, and the first of two equal overlaps stays.
        if (overlap > bestOverlap) {
            best = i;
            bestOverlap = overlap;
        }
    }
    if (best) {
        return best;
    }
    // Reached only when the rectangle overlaps no monitor, or when the list is empty, in which
    // case best stays empty.
    long long bestDistance = std::numeric_limits<long long>::max();
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const long long distance = Distance(monitors[i], rect);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

std::optional<std::size_t> MonitorOfPoint(std::span<const WinRect> monitors, PixelPoint point) {
    // A point is treated as a rectangle of one pixel. As right and bottom edges are exclusive, a
    // point at x = 1920 belongs to the monitor that starts there, not to the one that ends there.
    return MonitorOfRect(monitors, WinRect{point.x, point.y, point.x + 1, point.y + 1});
}

std::vector<WinRect> MonitorRects(std::span<const Monitor> monitors) {
    std::vector<WinRect> rects;
    rects.reserve(monitors.size());
    for (const Monitor& monitor : monitors) {
        rects.push_back(monitor.rect);
    }
    return rects;
}

std::optional<std::size_t> PrimaryMonitor(std::span<const Monitor> monitors) {
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        if (monitors[i].primary) {
            return i;
        }
    }
    return monitors.empty() ? std::nullopt : std::optional<std::size_t>(0);
}

std::optional<TwipsPoint> PulledOntoArea(const ScreenArea& area, const TwipsRect& rect) {
    // Even a sliver on the area is enough to leave the form alone; only a form completely off it
    // is moved.
    if (Meets(rect, AreaRect(area))) {
        return std::nullopt;
    }
    return WhollyOnto(area, rect);
}

std::optional<TwipsPoint> PulledOffGoneMonitors(const ScreenArea& area, const TwipsRect& rect,
                                                std::span<const TwipsRect> gone) {
    const bool onAGoneOne =
        std::any_of(gone.begin(), gone.end(), [&](const TwipsRect& g) { return Meets(rect, g); });
    if (!onAGoneOne) {
        return std::nullopt;
    }
    const TwipsPoint to = WhollyOnto(area, rect);
    // Already wholly on the area, so the pull changed nothing and no move is reported.
    if (to == TwipsPoint{rect.left, rect.top}) {
        return std::nullopt;
    }
    return to;
}

TwipsPoint FormMovedPositionOn(const ScreenArea& area, TwipsPoint position, TwipsSize size,
                               bool haveTaskBar, bool DoNotMove) {
    // Only the position needs converting: the area's size and panel are already in the form the
    // one-screen rules take.
    const TwipsPoint local = FormMovedPosition(ToArea(area, position), size, area.size, haveTaskBar,
                                               DoNotMove, area.taskBar);
    return FromArea(area, local);
}

}  // namespace tovix
