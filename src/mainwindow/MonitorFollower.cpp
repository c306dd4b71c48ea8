#include "mainwindow/MonitorFollower.h"

#include <algorithm>

#include "forms/ScreenArea.h"

namespace tovix {

namespace {

std::vector<WinRect> Rects(std::span<const MonitorPlace> places) {
    std::vector<WinRect> rects;
    for (const MonitorPlace& place : places) {
        rects.push_back({place.rect.left, place.rect.top, place.rect.right, place.rect.bottom});
    }
    return rects;
}

WinRect AsWin(const TwipsRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

const MonitorPlace* Find(std::span<const MonitorPlace> places, const MonitorIdentity& identity) {
    const auto found = std::find_if(places.begin(), places.end(), [&](const MonitorPlace& place) {
        return place.identity == identity;
    });
    return found == places.end() ? nullptr : &*found;
}

// One axis: the same distance from the near edge when the window's centre
// lies in the near half of the old range, else from the far edge.
int KeepEdgeDistance(int position, int size, int oldFrom, int oldTo, int newFrom, int newTo) {
    const double centre = position + size / 2.0;
    if (centre < (oldFrom + oldTo) / 2.0) {
        return newFrom + (position - oldFrom);
    }
    return newTo - (oldTo - position);
}

}  // namespace

MonitorFollow FollowMonitors(std::span<const MonitorPlace> before,
                             std::span<const MonitorPlace> after, const TwipsRect& window,
                             const std::optional<TwipsRect>& placed,
                             const std::optional<DisplacedWindow>& memory) {
    MonitorFollow follow;
    if (after.empty()) {
        follow.memory = memory;
        return follow;
    }
    // Where the program placed it, not where the X server has it now: a
    // move the program has just asked for may not have been carried out
    // yet, and every move by the user is placed by the program too.
    const TwipsRect stood = placed.value_or(window);
    // Moved by the user since it was moved off: the memory goes.
    const bool untouched = memory && memory->after == TwipsPoint{stood.left, stood.top};
    if (untouched && Find(after, memory->monitor) != nullptr) {
        follow.step = MonitorFollow::Step::Return;
        follow.moveTo = memory->before;
        return follow;
    }
    if (untouched) {
        follow.memory = memory;
    }
    const std::vector<WinRect> beforeRects = Rects(before);
    const std::optional<std::size_t> held = MonitorOfRect(beforeRects, AsWin(stood));
    if (!held || Find(after, before[*held].identity) != nullptr) {
        return follow;
    }
    const MonitorPlace& gone = before[*held];
    const std::vector<WinRect> afterRects = Rects(after);
    const std::size_t target = MonitorOfRect(afterRects, AsWin(gone.rect)).value_or(0);
    const TwipsRect& to = after[target].rect;
    const int width = stood.right - stood.left;
    const int height = stood.bottom - stood.top;
    follow.step = MonitorFollow::Step::MoveOff;
    follow.moveTo = {
        KeepEdgeDistance(stood.left, width, gone.rect.left, gone.rect.right, to.left, to.right),
        KeepEdgeDistance(stood.top, height, gone.rect.top, gone.rect.bottom, to.top, to.bottom)};
    // A window moved off twice returns to where it first stood.
    follow.from = untouched ? *memory : DisplacedWindow{gone.identity, {stood.left, stood.top}, {}};
    return follow;
}

}  // namespace tovix
