// The probe's arithmetic with exact figures: the kinds' answers, the
// percentages and the X client capacity.
#include <gtest/gtest.h>

#include <cstdint>

#include "probe/ResourceFigures.h"

namespace {

struct AnswerCase {
    int gdi;
    int user;
    std::uint32_t argument;
    std::int32_t expected;
};

class ProbeAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(ProbeAnswer, PicksTheKindsFigure) {
    const AnswerCase& c = GetParam();
    hg_kept kept{};
    EXPECT_EQ(hg_answer(&kept, c.gdi, c.user, c.argument), c.expected);
    EXPECT_EQ(kept.last_gdi, c.gdi);
    EXPECT_EQ(kept.last_user, c.user);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProbeAnswer,
                         ::testing::Values(
                             // The system kind is the smaller figure; on a tie, the USER figure.
                             AnswerCase{35, 40, 2, 35}, AnswerCase{40, 35, 2, 35},
                             AnswerCase{50, 50, 2, 50}, AnswerCase{0, 100, 2, 0},
                             AnswerCase{100, 0, 2, 0},
                             // GDI and USER come back unchanged even when the other is lower.
                             AnswerCase{90, 10, 0, 90}, AnswerCase{10, 90, 1, 90},
                             AnswerCase{35, 40, 0, 35}, AnswerCase{35, 40, 1, 40},
                             // Only the low byte counts.
                             AnswerCase{35, 40, 256 + 1, 40}, AnswerCase{35, 40, 0x7F00, 35},
                             AnswerCase{60, 20, 0x102, 20}, AnswerCase{35, 40, 0xFFFFFF00u, 35},
                             // Kinds no caller passes have no figure, though both were read.
                             AnswerCase{35, 40, 3, -1}, AnswerCase{35, 40, 255, -1}));

TEST(ProbeAnswerFailure, NoFigureForAnyKindAndKeptFiguresStay) {
    struct Figures {
        int gdi;
        int user;
    };
    for (Figures f :
         {Figures{-1, 40}, Figures{35, -1}, Figures{-1, -1}, Figures{101, 40}, Figures{35, 101}}) {
        for (std::uint32_t kind : {0u, 1u, 2u}) {
            hg_kept kept{12, 34};
            EXPECT_EQ(hg_answer(&kept, f.gdi, f.user, kind), HG_NO_FIGURE)
                << "gdi " << f.gdi << " user " << f.user << " kind " << kind;
            EXPECT_EQ(kept.last_user, 12);
            EXPECT_EQ(kept.last_gdi, 34);
        }
    }
}

TEST(ProbeGdiPercent, FloorOfTheAvailableShare) {
    struct Case {
        hg_memory memory;
        int expected;
    };
    const Case cases[] = {
        {{1000, 999}, 99},  // rounded down, not to the nearest
        {{1000, 1000}, 100},
        {{1000, 0}, 0},
        {{3, 1}, 33},
        {{16318392, 9876543}, 60},
        {{1000, 1500}, 100},                 // more available than there is reads as all of it
        {{UINT64_MAX, UINT64_MAX - 1}, 99},  // no overflow in 100 * available
        {{0, 0}, HG_NO_FIGURE},
        {{0, 5}, HG_NO_FIGURE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hg_gdi_percent(c.memory), c.expected)
            << c.memory.available_kb << " of " << c.memory.total_kb;
    }
}

TEST(ProbeFreeSlotsPercent, FloorOfTheFreeShare) {
    struct Case {
        hg_slots slots;
        int expected;
    };
    const Case cases[] = {
        {{0, 256}, 100}, {{1, 256}, 99},  {{2, 256}, 99},  {{3, 256}, 98}, {{128, 256}, 50},
        {{255, 256}, 0}, {{256, 256}, 0}, {{300, 256}, 0}, {{5, 0}, 0},    {{0, 0}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hg_free_slots_percent(c.slots), c.expected)
            << c.slots.in_use << " of " << c.slots.capacity;
    }
}

TEST(ProbeXClientCapacity, FromTheResourceIdMask) {
    struct Case {
        std::uint32_t mask;
        std::uint64_t capacity;
    };
    const Case cases[] = {
        {0x1FFFFF, 256},  // the usual server
        {0x7FFFFF, 64},   // -maxclients 64
        {0xFFFFF, 512},   // -maxclients 512
        {0x3FFFF, 2048},  // -maxclients 2048
        {0x1FFFFFFF, 1},  // every ID bit for one client
        {0, 0},           // no mask
        {0x1FFFFE, 0},    // not a run of low bits
        {0x00FF00FF, 0},  // not a run of low bits
        {0x3FFFFFFF, 0},  // beyond the 29 bits of a resource ID
        {0xFFFFFFFF, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hg_x_client_capacity(c.mask), c.capacity) << std::hex << c.mask;
    }
}

TEST(ProbeProcessPercent, TheScarcerOfTheLimitsThatAreKnown) {
    const hg_slots system{400, 1000};   // 60 %
    const hg_slots user{30, 100};       // 70 %
    const hg_slots tightUser{90, 100};  // 10 %
    EXPECT_EQ(hg_process_percent(&system, &user), 60);
    EXPECT_EQ(hg_process_percent(&system, &tightUser), 10);
    EXPECT_EQ(hg_process_percent(&system, nullptr), 60);
    EXPECT_EQ(hg_process_percent(nullptr, &user), 70);
    EXPECT_EQ(hg_process_percent(nullptr, nullptr), HG_NO_FIGURE);
    const hg_slots full{100, 100};
    EXPECT_EQ(hg_process_percent(&system, &full), 0);
}

TEST(ProbeUserLimit, BindsOnlyBelowTheSystemsCapacity) {
    const hg_slots system{400, 1000};
    EXPECT_TRUE(hg_user_limit_can_bind(999, &system));
    EXPECT_FALSE(hg_user_limit_can_bind(1000, &system));
    EXPECT_FALSE(hg_user_limit_can_bind(96344, &system));
    EXPECT_TRUE(hg_user_limit_can_bind(96344, nullptr)) << "an unknown system pool";
}

}  // namespace
