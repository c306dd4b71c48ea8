// The organiser's line arithmetic: which slot each of the 220 lines shows,
// the page separators, and where a move up or down takes a record.
#include <gtest/gtest.h>

#include "windows/organiser/OrganiserLines.h"

namespace tovix {
namespace {

TEST(OrganiserLines, LinesAndSlots) {
    // A page takes eleven lines, its separator first and then ten slots, so the line of a slot is
    // slot + (slot - 1) / 10 in whole numbers. Slot 11 gives 11 + 1 = 12, and slot 200 gives 200 +
    // 19 = 219.
    const struct {
        const char* name;
        int line;
        std::optional<int> slot;
    } cases[] = {
        {"no selection", -1, std::nullopt},
        {"separator of page 1", 0, std::nullopt},
        {"slot 1", 1, 1},
        {"slot 10, last of page 1", 10, 10},
        {"separator of page 2", 11, std::nullopt},
        {"slot 11, first of page 2", 12, 11},
        {"slot 20", 21, 20},
        {"separator of page 3", 22, std::nullopt},
        {"slot 21", 23, 21},
        {"separator of page 20", 209, std::nullopt},
        {"slot 191", 210, 191},
        {"slot 200, the last line", 219, 200},
        {"past the list", 220, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SlotOfLine(c.line), c.slot);
        // Only lines that show a slot have a way back; for separators and lines outside the list
        // there is no value to dereference.
        if (c.slot) {
            EXPECT_EQ(LineOfSlot(*c.slot), c.line);
        }
    }
}

TEST(OrganiserLines, EverySlotHasOneLineAndEveryPageOneSeparator) {
    int slots = 0;
    int separators = 0;
    for (int line = 0; line < kOrganiserLineCount; ++line) {
        SCOPED_TRACE(line);
        const std::optional<int> slot = SlotOfLine(line);
        const std::optional<int> page = SeparatorPage(line);
        // Comparing the two flags for inequality demands exactly one of them: a line that is both
        // slot and separator fails, and so does one that is neither.
        EXPECT_NE(slot.has_value(), page.has_value());
        if (slot) {
            // The counter is raised before the comparison because slots count from 1. This also
            // proves the order, since a skipped or repeated slot puts the count out of step.
            EXPECT_EQ(*slot, ++slots);
            EXPECT_EQ(LineOfSlot(*slot), line);
        } else {
            EXPECT_EQ(*page, ++separators);
        }
    }
    EXPECT_EQ(slots, 200);
    EXPECT_EQ(separators, 20);
    EXPECT_EQ(SeparatorText(1), QStringLiteral("----- 1 ページ -----"));
    EXPECT_EQ(SeparatorText(20), QStringLiteral("----- 20 ページ -----"));
}

TEST(OrganiserLines, Moves) {
    // An expected move lists the record's slot, the slot it changes places with, and the line it
    // ends on. Slot 191 going up trades with 190, whose line is 190 + 18 = 208, so the selection
    // skips the separator at 209.
    const struct {
        const char* name;
        bool up;
        int line;
        std::optional<OrganiserMove> move;
    } cases[] = {
        {"slot 11 up, over the separator to line 10", true, 12, OrganiserMove{11, 10, 10}},
        {"slot 10 down, over the separator to line 12", false, 10, OrganiserMove{10, 11, 12}},
        {"slot 5 up within the page", true, 5, OrganiserMove{5, 4, 4}},
        {"slot 5 down within the page", false, 5, OrganiserMove{5, 6, 6}},
        {"slot 2 up to slot 1", true, 2, OrganiserMove{2, 1, 1}},
        {"slot 199 down to slot 200", false, 218, OrganiserMove{199, 200, 219}},
        {"slot 191 up to the end of page 19", true, 210, OrganiserMove{191, 190, 208}},
        {"up on slot 1", true, 1, std::nullopt},
        {"down on slot 200", false, 219, std::nullopt},
        {"up on a separator", true, 11, std::nullopt},
        {"down on a separator", false, 22, std::nullopt},
        {"up on the first separator", true, 0, std::nullopt},
        {"down on the first separator", false, 0, std::nullopt},
        {"up without a selection", true, -1, std::nullopt},
        {"down without a selection", false, -1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.up ? MoveUp(c.line) : MoveDown(c.line), c.move);
    }
}

TEST(OrganiserLines, AMoveAndItsReverseComeBack) {
    for (int line = 0; line < kOrganiserLineCount; ++line) {
        SCOPED_TRACE(line);
        // Separators and the last slot have no move down, so the loop passes over them.
        if (const std::optional<OrganiserMove> down = MoveDown(line)) {
            const std::optional<OrganiserMove> back = MoveUp(down->newLine);
            // The expectations below dereference the result, so a missing reverse move has to end
            // the test here.
            ASSERT_TRUE(back);
            EXPECT_EQ(back->newLine, line);
            EXPECT_EQ(back->slot, down->otherSlot);
            EXPECT_EQ(back->otherSlot, down->slot);
        }
    }
}

}  // namespace
}  // namespace tovix
