#pragma once

#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>

namespace tovix {

// The main window's 300 ms timer, armed only for the ticks some job needs.
// start() lays a grid of ticks 300 ms apart (the first one interval after
// the start, as a plain repeating timer's); plan() arms the timer for one
// tick of that grid and leaves it asleep through the ones before, which are
// counted and handed to the next tick that runs. A tick that comes more
// than an interval late moves the grid on from itself, as a repeating
// timer's next tick does. Stopped, nothing is armed and plan() does
// nothing. Used from the user-interface thread only.
class TickTimer {
  public:
    // Milliseconds that never run backwards.
    using Clock = std::function<std::int64_t()>;
    // Runs a planned tick; skipped is how many ticks of the grid before it
    // were slept through since the last tick that ran.
    using Tick = std::function<void(int skipped)>;

    // The steady clock unless another is given.
    explicit TickTimer(Clock clock = {});
    TickTimer(const TickTimer&) = delete;
    TickTimer& operator=(const TickTimer&) = delete;

    void setTick(Tick tick) { tick_ = std::move(tick); }

    void start();
    void stop();
    // Between start() and stop().
    bool isActive() const { return active_; }
    // A tick is armed.
    bool isArmed() const { return timer_.isActive(); }

    // Ticks of the grid that have passed since the last one that ran (or
    // since the start), none of them run.
    int passedTicks() const;
    // Milliseconds from now to the coming tick of the grid (1 to 300, more
    // after a tick fired ahead of its time).
    int msToNextTick() const;
    // Arms the tick ticksAhead of now (1 = the coming one of the grid); nothing
    // disarms. The tick ahead it stands for, while armed.
    void plan(std::optional<int> ticksAhead);
    std::optional<int> plannedAhead() const;

    // Runs the armed tick now, as the timer would when it fires (for tests
    // that do not wait for it).
    void fireNow();

  private:
    std::int64_t now() const;
    std::int64_t gridIndexAt(std::int64_t time) const;
    void fired();

    Clock clock_;
    Tick tick_;
    QTimer timer_;
    bool active_ = false;
    std::int64_t origin_ = 0;  // the time of the grid's tick 0
    std::int64_t ran_ = 0;     // the grid index of the last tick that ran
    std::int64_t armed_ = 0;   // the grid index armed
};

}  // namespace tovix
