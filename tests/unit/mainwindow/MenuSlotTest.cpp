// The launcher menu's slot and what its open items do.
#include <gtest/gtest.h>

#include "mainwindow/MenuSlot.h"
#include "settings/UserCommandTable.h"

namespace tovix {
namespace {

// Pages count from 1 and positions from 0, ten to a page, so the slot is (page - 1) * 10 + index +
// 1: page 6, position 6 gives 50 + 6 + 1 = 57. A section covers fifty slots, which is five pages,
// so slot 50 is the last of USERCOMMAND_1 and slot 51 the first of USERCOMMAND_2.
TEST(MenuSlot, PageAndPositionGiveTheSlotAndItsSection) {
    struct Case {
        const char* name;
        std::int16_t page;
        std::int16_t index;
        std::optional<int> slot;
        const char* section;
    };
    const Case cases[] = {
        {"first position", 1, 0, 1, "USERCOMMAND_1"},
        {"last of page 5", 5, 9, 50, "USERCOMMAND_1"},
        {"first of page 6", 6, 0, 51, "USERCOMMAND_2"},
        {"slot 57", 6, 6, 57, "USERCOMMAND_2"},
        {"last slot", 20, 9, 200, "USERCOMMAND_4"},
        {"no page shown yet", 0, 3, std::nullopt, nullptr},
        {"beyond the last page", 21, 0, std::nullopt, nullptr},
        {"no position", 3, -1, std::nullopt, nullptr},
        {"a position past the page", 3, 10, std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<int> slot = LauncherMenuSlot(c.page, c.index);
        EXPECT_EQ(slot, c.slot);
        // The rows without a slot carry a null section, so the section functions are asked only
        // when there is a valid slot to give them.
        if (slot) {
            // The section from the slot is the section from the page.
            EXPECT_EQ(UserCommandSection(*slot), QString::fromLatin1(c.section));
            EXPECT_EQ(UserCommandPageSection(c.page), QString::fromLatin1(c.section));
        }
    }
}

// The title decides first: while it is empty the slot counts as free, even if a target is left in
// it. The target matters only for a titled slot.
TEST(MenuSlot, TheOpenItemsRegisterRunOrDoNothing) {
    struct Case {
        const char* name;
        QString title;
        QString runTarget;
        LauncherOpenAction action;
    };
    const Case cases[] = {
        {"an empty slot", QString(), QString(), LauncherOpenAction::Register},
        {"no title but a target: still empty", QString(), QStringLiteral("/bin/true"),
         LauncherOpenAction::Register},
        {"a registered slot", QStringLiteral("エディタ"), QStringLiteral("gedit"),
         LauncherOpenAction::Run},
        {"a title without a target", QStringLiteral("空"), QString(), LauncherOpenAction::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LauncherOpenActionOf(c.title, c.runTarget), c.action);
    }
}

TEST(MenuSlot, TheDeleteQuestionNamesTheSlot) {
    // The comparison is exact, including the full-width letters in front of the ordinary digits of
    // the slot number.
    EXPECT_EQ(LauncherDeleteQuestion(57),
              QStringLiteral("コマンドＮｏ.57を削除してよろしいですか?"));
}

}  // namespace
}  // namespace tovix
