/*
 * Makes a single-shot timer behave like a repeating one that can skip ticks. Times become indexes
 * on a grid that begins at origin_; plan() arms one index, and fired() records it as run and
 * passes the number of ticks slept through to the callback. Firing does not arm the timer again,
 * so plan() has to be called after each tick, and start() before the first plan().
 */
#include "mainwindow/TickTimer.h"

#include <algorithm>
#include <chrono>

#include "mainwindow/TickPlan.h"

namespace tovix {

TickTimer::TickTimer(Clock clock) : clock_(std::move(clock)) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] { fired(); });
}

std::int64_t TickTimer::now() const {
    if (clock_) {
        return clock_();
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t TickTimer::gridIndexAt(std::int64_t time) const {
    return time <= origin_ ? 0 : (time - origin_) / kTickInterval;
}

void TickTimer::start() {
    active_ = true;
    origin_ = now();
    ran_ = 0;
    armed_ = 0;
    timer_.stop();
}

void TickTimer::stop() {
    active_ = false;
    timer_.stop();
}

int TickTimer::passedTicks() const {
    if (!active_) {
        return 0;
    }
    return static_cast<int>(std::max<std::int64_t>(gridIndexAt(now()) - ran_, 0));
}

int TickTimer::msToNextTick() const {
    const std::int64_t t = now();
    // With origin_ 0, ran_ at most 2 and the time 650, the index is 2 and the coming tick lies at
    // 900, so the answer is 250.
    const std::int64_t next = origin_ + (std::max(gridIndexAt(t), ran_) + 1) * kTickInterval;
    return static_cast<int>(std::clamp<std::int64_t>(next - t, 1, INT32_MAX));
}

void TickTimer::plan(std::optional<int> ticksAhead) {
    if (!active_ || !ticksAhead) {
        timer_.stop();
        return;
    }
    const std::int64_t t = now();
    // The coming tick is after the last one that ran, also when that one
    // was fired ahead of its time.
    armed_ = std::max(gridIndexAt(t), ran_) + std::max(*ticksAhead, 1);
    const std::int64_t due = origin_ + armed_ * kTickInterval;
    timer_.start(static_cast<int>(std::clamp<std::int64_t>(due - t, 0, INT32_MAX)));
}

std::optional<int> TickTimer::plannedAhead() const {
    if (!timer_.isActive()) {
        return std::nullopt;
    }
    return static_cast<int>(armed_ - std::max(gridIndexAt(now()), ran_));
}

void TickTimer::fireNow() {
    if (timer_.isActive()) {
        timer_.stop();
        fired();
    }
}

void TickTimer::fired() {
    if (!active_) {
        return;
    }
    const std::int64_t t = now();
    // Armed at 5 after tick 2 ran, ticks 3 and 4 were slept through and skipped is 2.
    const int skipped = static_cast<int>(std::max<std::int64_t>(armed_ - ran_ - 1, 0));
    // Set before the callback runs, because a plan() made inside it counts from ran_.
    ran_ = armed_;
    // Late by more than an interval: the grid goes on from this tick.
    if (t > origin_ + (armed_ + 1) * kTickInterval) {
        // Index armed_ now falls exactly at t while the indexes go on counting: tick 2, due at 600
        // but run at 1000, moves origin_ from 0 to 400 and puts tick 3 at 1300.
        origin_ = t - armed_ * kTickInterval;
    }
    if (tick_) {
        tick_(skipped);
    }
}

}  // namespace tovix
