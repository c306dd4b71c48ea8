// The settings dialog's conversions and rules: the two sliders, the search
// depth, the corner recall flag and the recall rule (where the dialog opens
// is its row of the stored positions, tests/unit/forms).
#include <gtest/gtest.h>

#include "windows/settingsdialog/SettingRules.h"

namespace tovix {
namespace {

TEST(SettingRules, TheResourceSliderShowsFivePercentSteps) {
    struct Case {
        const char* name;
        std::int16_t percent;
        int slider;
        std::int16_t storedBack;
        const char* label;
    };
    const Case cases[] = {
        {"17 percent rounds down to 3", 17, 3, 15, "15 ％"},
        {"the default 25", 25, 5, 25, "25 ％"},
        {"0", 0, 0, 0, "0 ％"},
        {"the maximum 100", 100, 20, 100, "100 ％"},
        {"12 (2.4) rounds down", 12, 2, 10, "10 ％"},
        {"18 (3.6) rounds up", 18, 4, 20, "20 ％"},
        {"above the range shows the end", 200, 20, 100, "100 ％"},
        {"below the range shows 0", -5, 0, 0, "0 ％"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int slider = SystemResourceSliderValue(c.percent);
        EXPECT_EQ(slider, c.slider);
        EXPECT_EQ(SystemResourcePercent(slider), c.storedBack);
        EXPECT_EQ(SystemResourceLabel(slider), QString::fromUtf8(c.label));
    }
}

TEST(SettingRules, TheFreeMemorySliderShowsHalfMegabytes) {
    struct Case {
        const char* name;
        float megabytes;
        int slider;
        float storedBack;
        const char* label;
    };
    const Case cases[] = {
        {"7.3 MB shows 15 and comes back as 7.5", 7.3f, 15, 7.5f, "7.5 Ｍｂ"},
        {"0", 0.0f, 0, 0.0f, "0 Ｍｂ"},
        {"the maximum 20", 20.0f, 40, 20.0f, "20 Ｍｂ"},
        {"10.5 stays", 10.5f, 21, 10.5f, "10.5 Ｍｂ"},
        {"7.25 is a half: to the even 14", 7.25f, 14, 7.0f, "7 Ｍｂ"},
        {"7.75 is a half: to the even 16", 7.75f, 16, 8.0f, "8 Ｍｂ"},
        {"above the range shows the end", 35.0f, 40, 20.0f, "20 Ｍｂ"},
        {"below the range shows 0", -3.0f, 0, 0.0f, "0 Ｍｂ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int slider = FreeMemorySliderValue(c.megabytes);
        EXPECT_EQ(slider, c.slider);
        EXPECT_EQ(FreeMemoryMegabytes(slider), c.storedBack);
        EXPECT_EQ(FreeMemoryLabel(slider), QString::fromUtf8(c.label));
    }
}

TEST(SettingRules, TheDepthBoxGivesOneToTenOrKeepsTheDepth) {
    struct Case {
        const char* name;
        QString text;
        std::optional<std::int16_t> rank;
    };
    const Case cases[] = {
        {"0 gives 1", QStringLiteral("0"), 1},
        {"1 stays", QStringLiteral("1"), 1},
        {"10 stays", QStringLiteral("10"), 10},
        {"11 gives 1", QStringLiteral("11"), 1},
        {"-1 gives 1", QStringLiteral("-1"), 1},
        {"5 stays", QStringLiteral("5"), 5},
        {"a leading zero", QStringLiteral("07"), 7},
        {"a number too large for 16 bits gives 1", QStringLiteral("99999999999"), 1},
        {"empty keeps the old depth", QString(), std::nullopt},
        {"letters keep the old depth", QStringLiteral("abc"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SearchRankFromDepthText(c.text), c.rank);
    }
}

TEST(SettingRules, TheCornerRecallFlagNeedsACorner) {
    struct Case {
        const char* name;
        bool ticked;
        std::array<bool, 4> corners;
        std::int16_t flag;
    };
    const Case cases[] = {
        {"ticked with no corner", true, {false, false, false, false}, 0},
        {"ticked with one corner", true, {false, false, true, false}, 1},
        {"ticked with every corner", true, {true, true, true, true}, 1},
        {"unticked with corners", false, {true, false, false, true}, 0},
        {"unticked without corners", false, {false, false, false, false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CornerRecallFlag(c.ticked, c.corners), c.flag);
    }
}

TEST(SettingRules, TheRecallRuleHidesOnlyWhatCanComeBack) {
    struct Case {
        const char* name;
        std::int16_t mouseView;
        std::int16_t hotKey;
        bool hideAfterRun;
        bool startHide;
        HideFlags flags;
    };
    const Case cases[] = {
        {"neither way back: both 0", 0, 0, true, true, {0, 0}},
        {"the corner recall", 1, 0, true, false, {1, 0}},
        {"the show/hide hot key", 0, 1, false, true, {0, 1}},
        {"both ways back", 1, 1, true, true, {1, 1}},
        {"a way back with nothing ticked", 1, 1, false, false, {0, 0}},
        {"a flag other than 1 is no way back", 2, 0, true, true, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RecallRule(c.mouseView, c.hotKey, c.hideAfterRun, c.startHide), c.flags);
    }
}

}  // namespace
}  // namespace tovix
