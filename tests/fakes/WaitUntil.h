#pragma once

#include <QDeadlineTimer>
#include <QTest>
#include <cstdint>
#include <ctime>
#include <functional>

namespace tovix {

// Lets events run until the condition holds. False when the time runs out
// first: the tests wait on conditions, never for a fixed time.
inline bool WaitUntil(const std::function<bool()>& condition, int milliseconds = 15000) {
    QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QTest::qWait(10);
    }
    return true;
}

// Lets events run for the whole time and checks the condition all along;
// false as soon as it fails. For what must not happen over a stretch (a
// window that must not show for several timer ticks): there is no event to
// wait for then, so this one watches for a bounded time.
inline bool HoldsThroughout(const std::function<bool()>& condition, int milliseconds) {
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        if (!condition()) {
            return false;
        }
        QTest::qWait(20);
    }
    return condition();
}

// Lets events run until the clock files are stamped by (the coarse
// realtime clock) has passed the stamp, in nanoseconds: a moment taken
// then is later than the file. False when the time runs out first.
inline bool WaitUntilFileClockPasses(std::int64_t stampNs, int milliseconds = 15000) {
    return WaitUntil(
        [stampNs] {
            timespec now{};
            ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
            return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec > stampNs;
        },
        milliseconds);
}

}  // namespace tovix
