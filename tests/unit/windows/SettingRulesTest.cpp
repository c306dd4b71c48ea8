// The settings dialog's conversions and rules: the two sliders, the search
// depth, the corner recall flag and the recall rule (where the dialog opens
// is its row of the stored positions, tests/unit/forms).
#include <gtest/gtest.h>

#include "FakeInputMethodKeys.h"
#include "settings/SettingsRecords.h"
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
    // The slider value is the percentage divided by 5 and rounded, then held to 0 to 20. 17 / 5 is
    // 3.4 and gives 3, while 18 / 5 is 3.6 and gives 4. A whole percentage never lands on an exact
    // half, so there is no tie to decide.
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
        // Going back multiplies by 5, so a value between two steps changes once it has passed
        // through the slider: 17 comes back as 15.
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
    // The slider counts half megabytes from 0 to 40, so 7.3 becomes 14.6 and rounds to 15. Exact
    // halves do occur here and go to the even step: 7.25 gives 14.5 and then 14, and 7.75 gives
    // 15.5 and then 16.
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
        // An exact comparison of floats works because every multiple of 0.5 in this range has an
        // exact binary form.
        EXPECT_EQ(FreeMemoryMegabytes(slider), c.storedBack);
        EXPECT_EQ(FreeMemoryLabel(slider), QString::fromUtf8(c.label));
    }
}

TEST(SettingRules, TheDepthBoxGivesOneToTenOrKeepsTheDepth) {
    struct Case {
        const char* name;
        QString text;
        // No value tells the caller to keep the depth it has.
        std::optional<std::int16_t> rank;
    };
    // A number outside 1 to 10 is not moved to the nearer end: 11 gives 1, not 10. A number too
    // long for the type still counts as out of range and gives 1, unlike text that is no number at
    // all.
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
    // Both conditions are needed, the tick and at least one corner; which corner it is makes no
    // difference.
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
    // The flags pass on the two wishes, hide after run first and hide at start second, but only
    // while the corner recall or the hot key is exactly 1. With neither, both wishes are dropped,
    // since a hidden window could not be called back.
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

// A hot key switched on whose key the input method switches itself with is
// found, the first of the three; one switched off, or a free key, is not.
TEST(SettingRules, AHotKeyTheInputMethodSwitchesWithIsFound) {
    FakeInputMethodKeys inputMethod;
    // The fake is keyed by hot-key code: 75 is K, and 97 is the keypad 1. The second conflict has
    // no place of configuration, so its message must leave out the part in brackets.
    inputMethod.conflicts.insert(75,
                                 {QStringLiteral("Control+Alt+k"),
                                  QStringLiteral("TriggerKeys in /home/u/.config/fcitx5/config")});
    inputMethod.conflicts.insert(97, {QStringLiteral("Control+Alt+KP_1"), QString()});
    struct Case {
        const char* name;
        HotKeySettings keys;
        std::optional<int> hotKey;
        QString message;
    };
    // The pairs follow the order in which the hot keys are numbered: 0 for the view mode, 1 for
    // the view style, 2 for the command input.
    const auto keys = [](std::int16_t on0, std::int16_t code0, std::int16_t on1, std::int16_t code1,
                         std::int16_t on2, std::int16_t code2) {
        HotKeySettings k;
        k.USE_HOTKEY_VIEWMODE = on0;
        k.HOTKEY_VIEWMODE = code0;
        k.USE_HOTKEY_VIEWSTYLE = on1;
        k.HOTKEY_VIEWSTYLE = code1;
        k.USE_HOTKEY_COMMANDVIEW = on2;
        k.HOTKEY_COMMANDVIEW = code2;
        return k;
    };
    // Two rows show that switched-off keys are skipped: 75 and 97 together give no conflict when
    // both are off, and in the last row 75 sits in hot keys 0 and 1 but only number 1 is on. When
    // 0 and 2 both conflict, 0 is reported.
    const Case cases[] = {
        {"free keys", keys(1, 65, 1, 66, 1, 67), std::nullopt, QString()},
        {"the conflicting key switched off", keys(0, 75, 1, 66, 0, 97), std::nullopt, QString()},
        {"the command input's key, with where it is configured", keys(1, 65, 1, 66, 1, 75), 2,
         QStringLiteral("コマンド入力Window切り替えのホットキー CTRL+ALT+K は、入力メソッドの切り"
                        "替えキー Control+Alt+k（TriggerKeys in /home/u/.config/fcitx5/config）と"
                        "同じです。\r\n別のキーを選んでください。")},
        {"the first of two, a keypad key", keys(1, 97, 0, 66, 1, 75), 0,
         QStringLiteral("表示・非表示切り替えのホットキー CTRL+ALT+1 (num) は、入力メソッドの切り"
                        "替えキー Control+Alt+KP_1 と同じです。\r\n別のキーを選んでください。")},
        {"the type switch's", keys(0, 75, 1, 75, 0, 0), 1, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<HotKeyInputMethodConflict> found =
            FindHotKeyInputMethodConflict(c.keys, inputMethod);
        // This has to stop the case, because the expected number is dereferenced as soon as a
        // conflict is found.
        ASSERT_EQ(found.has_value(), c.hotKey.has_value());
        if (found) {
            EXPECT_EQ(found->hotKey, *c.hotKey);
            // A case with an empty message checks only which hot key was found.
            if (!c.message.isEmpty()) {
                EXPECT_EQ(found->message.toStdString(), c.message.toStdString());
            }
        }
    }
}

}  // namespace
}  // namespace tovix
