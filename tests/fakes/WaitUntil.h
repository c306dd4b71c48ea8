#pragma once

#include <QDeadlineTimer>
#include <QTest>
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

}  // namespace tovix
