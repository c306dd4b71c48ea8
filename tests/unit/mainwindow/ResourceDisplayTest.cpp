// The resource display's figures, colours and refresh rule, and the icon
// pre-fetch schedule of the same timer.
#include <gtest/gtest.h>

#include <map>

#include "mainwindow/ResourceDisplay.h"
#include "mainwindow/icons/IconPrefetch.h"

namespace tovix {
namespace {

// Runs three pure rules through tables of named cases: the resource and memory figures with their
// colours, the two-second refresh rule, and the slot walk of the icon pre-fetch. The figure tests
// feed each computed figure on into its colour function, so a row checks both steps as they work
// together. Clock readings and memory sizes are passed in as plain values, so no test waits or
// depends on the machine. Only the pre-fetch test carries state from one call to the next, in its
// counter.
constexpr std::uint64_t MiB = 1024u * 1024u;

TEST(ResourceDisplay, ResourceFigureAndColour) {
    struct Case {
        const char* name;
        std::optional<int> probe;
        int figure;
        ResourceColour colour;
    };
    // The rows pair the values on either side of each colour change: 19 and 20, 49 and 50. An
    // empty probe becomes figure 0, while a probed -1 stays -1; both are red.
    const Case cases[] = {
        {"the probe cannot be called", std::nullopt, 0, ResourceColour::Red},
        {"no figure", -1, -1, ResourceColour::Red},
        {"none free", 0, 0, ResourceColour::Red},
        {"19", 19, 19, ResourceColour::Red},
        {"20", 20, 20, ResourceColour::Yellow},
        {"49", 49, 49, ResourceColour::Yellow},
        {"50", 50, 50, ResourceColour::Green},
        {"all free", 100, 100, ResourceColour::Green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int figure = ResourceFigure(c.probe);
        EXPECT_EQ(figure, c.figure);
        EXPECT_EQ(ResourceColourOf(figure), c.colour);
    }
}

TEST(ResourceDisplay, MemoryFigureAndColour) {
    struct Case {
        const char* name;
        std::uint64_t physical;
        std::uint64_t swap;
        int figure;
        ResourceColour colour;
    };
    // Bytes are added first, then cut down to whole MB, then capped at 99. In the last row both
    // amounts are multiples of 4 GiB, so a sum kept in 32 bits would come out as 0 and show red.
    const Case cases[] = {
        {"9 MB", 9 * MiB, 0, 9, ResourceColour::Red},
        {"a byte short of 10 MB", 10 * MiB - 1, 0, 9, ResourceColour::Red},
        {"10 MB", 10 * MiB, 0, 10, ResourceColour::Yellow},
        {"29 MB, physical and swap together", 20 * MiB, 9 * MiB, 29, ResourceColour::Yellow},
        {"30 MB", 0, 30 * MiB, 30, ResourceColour::Green},
        {"99 MB", 99 * MiB, 0, 99, ResourceColour::Green},
        {"100 MB shows 99", 100 * MiB, 0, 99, ResourceColour::Green},
        {"150 MB shows 99", 100 * MiB, 50 * MiB, 99, ResourceColour::Green},
        {"beyond 32 bits of bytes", 24ull * 1024 * MiB, 8ull * 1024 * MiB, 99,
         ResourceColour::Green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStatus status;
        status.totalPhysical = 64ull * 1024 * MiB;
        status.availablePhysical = c.physical;
        status.availableVirtual = c.swap;
        const std::optional<int> figure = MemoryFigure(status);
        // Stops the test before the dereferences below could read an empty optional.
        ASSERT_TRUE(figure);
        EXPECT_EQ(*figure, c.figure);
        EXPECT_EQ(MemoryColourOf(*figure), c.colour);
    }
    EXPECT_FALSE(MemoryFigure(std::nullopt)) << "figures that cannot be read show nothing new";
}

TEST(ResourceDisplay, RefreshedOnlyAfterMoreThanTwoSeconds) {
    struct Case {
        const char* name;
        std::uint32_t now;
        std::optional<std::uint32_t> last;
        bool due;
    };
    // This is 2^32 - 1000, so a now of 1000 gives an unsigned difference of exactly 2000, and 1001
    // gives 2001. The last row's difference is 2^31 + 5, which a signed comparison would take for
    // a negative one.
    constexpr std::uint32_t kNearWrap = 0xFFFFFFFFu - 999u;  // 1000 ms before the wrap
    const Case cases[] = {
        {"never shown yet", 0, std::nullopt, true},
        {"never shown, the counter past 2^31", 0x90000000u, std::nullopt, true},
        {"just shown", 5000, 5000, false},
        {"exactly 2000 ms later", 7000, 5000, false},
        {"2001 ms later", 7001, 5000, true},
        {"exactly 2000 ms across the wrap", 1000, kNearWrap, false},
        {"2001 ms across the wrap", 1001, kNearWrap, true},
        {"more than 2^31 ms later is still later", 5000u + 0x80000005u, 5000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ResourceDisplayDue(c.now, c.last), c.due);
    }
}

// The walk from a fresh counter over 20005 ticks: which tick fetches which
// slot.
TEST(IconPrefetch, OneSlotEveryThirdTickThenAPauseUntilTheRestart) {
    std::int16_t counter = 0;
    std::map<int, int> slotOnTick;
    // One period is 10001 ticks, so 20005 covers two periods and the three ticks that reach the
    // third walk's first slot.
    for (int tick = 1; tick <= 20005; ++tick) {
        if (const std::optional<int> slot = NextPrefetchSlot(counter)) {
            slotOnTick[tick] = *slot;
        }
        // Checked after each tick, since the counter must wrap before it passes 10000.
        ASSERT_GE(counter, 0);
        ASSERT_LE(counter, 10000);
    }
    struct Case {
        const char* name;
        int tick;
        std::optional<int> slot;
    };
    const Case cases[] = {
        {"tick 1 fetches nothing", 1, std::nullopt},
        {"tick 2 fetches nothing", 2, std::nullopt},
        {"tick 3: the first slot", 3, 1},
        {"tick 4 fetches nothing", 4, std::nullopt},
        {"tick 6: the second slot", 6, 2},
        {"tick 600: the last slot", 600, 200},
        {"tick 603: the walk is over", 603, std::nullopt},
        {"tick 10001 restarts the counter, fetching nothing", 10001, std::nullopt},
        {"the third tick after the restart: the first slot again", 10004, 1},
        {"and so on", 10007, 2},
        {"the second walk ends with slot 200", 10601, 200},
        {"tick 20002 restarts it again", 20002, std::nullopt},
        {"the third walk", 20005, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A tick that fetched nothing has no entry. Looking it up with operator[] would add one
        // and spoil the size check below, which expects 200 + 200 + 1 entries.
        const auto it = slotOnTick.find(c.tick);
        EXPECT_EQ(it == slotOnTick.end() ? std::nullopt : std::optional(it->second), c.slot);
    }
    // Two whole walks and the first slot of the third.
    EXPECT_EQ(slotOnTick.size(), 401u);
}

}  // namespace
}  // namespace tovix
