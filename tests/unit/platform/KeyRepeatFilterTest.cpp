/*
 * Plays scripts of key events into a KeyRepeatFilter and checks which presses count as keystrokes.
 * Each script gets a fresh filter, while the steps within it build on one another, since a press
 * is judged by the last release of the same key. The scripts place the limit between two and three
 * milliseconds: a press up to two after the release is a repeat, and one three after it is a new
 * keystroke.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/linux/KeyRepeatFilter.h"

namespace tovix {
namespace {

struct Step {
    char kind;  // 'P' press, 'R' release
    std::uint8_t keycode;
    std::uint32_t time;
    // Not looked at for releases, which return nothing to check; the scripts put false there.
    bool delivered;  // for presses: a keystroke of its own
};

void run(const char* name, const std::vector<Step>& steps) {
    KeyRepeatFilter filter;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        if (s.kind == 'R') {
            filter.release(s.keycode, s.time);
        } else {
            EXPECT_EQ(filter.press(s.keycode, s.time), s.delivered) << name << " step " << i;
        }
    }
}

TEST(KeyRepeatFilter, ServerRepeatsAreDroppedAndNewKeystrokesKept) {
    run("first press", {{'P', 38, 1000, true}});
    run("held key: release and press at the same time", {{'P', 38, 1000, true},
                                                         {'R', 38, 1660, false},
                                                         {'P', 38, 1660, false},
                                                         {'R', 38, 1700, false},
                                                         {'P', 38, 1700, false},
                                                         {'R', 38, 1740, false}});
    run("repeat pair split across a millisecond",
        {{'P', 38, 1000, true}, {'R', 38, 1660, false}, {'P', 38, 1661, false}});
    run("two milliseconds is still one step",
        {{'P', 38, 1000, true}, {'R', 38, 1660, false}, {'P', 38, 1662, false}});
    run("released and pressed again by hand",
        {{'P', 38, 1000, true}, {'R', 38, 1090, false}, {'P', 38, 1150, true}});
    run("fastest second tap still counts",
        {{'P', 38, 1000, true}, {'R', 38, 1040, false}, {'P', 38, 1043, true}});
    run("after a repeat run a new keystroke counts", {{'P', 38, 1000, true},
                                                      {'R', 38, 1660, false},
                                                      {'P', 38, 1660, false},
                                                      {'R', 38, 1800, false},
                                                      {'P', 38, 2500, true}});
    run("keys are tracked one by one",
        {{'P', 38, 1000, true}, {'R', 38, 1200, false}, {'P', 39, 1200, true}});
    // The time is an unsigned 32-bit count, so the gap must be too: 0 - 0xFFFFFFFF gives 1, which
    // is within the limit, and the press is dropped.
    run("server time wraps",
        {{'P', 38, 0xFFFFFF00u, true}, {'R', 38, 0xFFFFFFFFu, false}, {'P', 38, 0, false}});
    // Here 500 - 0xFFFFFFFF gives 501, far over the limit, so passing the wrap alone does not make
    // a press a repeat.
    run("a press long after the release at the wrap",
        {{'P', 38, 0xFFFFFF00u, true}, {'R', 38, 0xFFFFFFFFu, false}, {'P', 38, 500, true}});
    run("press without a release seen", {{'P', 38, 1000, true}, {'P', 38, 3000, true}});
}

}  // namespace
}  // namespace tovix
