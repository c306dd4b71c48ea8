// The hot-key list of the settings dialog: its fifty entries, the code of
// every entry, and the entry a stored code selects at load.
#include <gtest/gtest.h>

#include "windows/settingsdialog/HotKeyList.h"

namespace tovix {
namespace {

TEST(HotKeyList, FiftyEntriesInOrder) {
    const QStringList& entries = HotKeyListEntries();
    // Checked with ASSERT because the index reads below run up to entry 45, and on a shorter list
    // they would go out of range.
    ASSERT_EQ(entries.size(), kHotKeyListSize);
    EXPECT_EQ(entries[0], QStringLiteral("A"));
    EXPECT_EQ(entries[25], QStringLiteral("Z"));
    EXPECT_EQ(entries[26], QStringLiteral("0"));
    EXPECT_EQ(entries[35], QStringLiteral("9"));
    EXPECT_EQ(entries[36], QStringLiteral("0 (num)"));
    EXPECT_EQ(entries[45], QStringLiteral("9 (num)"));
    // Comparing the whole tail from 46 also fails on a missing or surplus arrow: 26 letters, 10
    // digits and 10 keypad digits come before it, so four arrows make fifty.
    EXPECT_EQ(entries.mid(46), (QStringList{QStringLiteral("↑"), QStringLiteral("→"),
                                            QStringLiteral("↓"), QStringLiteral("←")}));
}

TEST(HotKeyList, EveryEntryHasItsCode) {
    const QStringList& entries = HotKeyListEntries();
    for (int i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i].toStdString());
        std::int16_t code = 0;
        if (i < 26) {
            // A to Z run on from 65, so entry 25 must give 90.
            code = static_cast<std::int16_t>(65 + i);
        } else if (i < 36) {
            // The plain digits run on from 48: entry 31 is "5" and gives 48 + 31 - 26 = 53.
            code = static_cast<std::int16_t>(48 + i - 26);
        } else if (i < 46) {
            // The keypad digits have codes of their own from 96, so "5 (num)" at entry 41 gives
            // 101 and stays distinct from the plain 5.
            code = static_cast<std::int16_t>(96 + i - 36);
        } else {
            // The list shows up, right, down, left, but left has the lowest code of the four.
            // Entry 49 must therefore give 37, not the 41 that counting on from 38 would give.
            code = std::array<std::int16_t, 4>{38, 39, 40, 37}[static_cast<std::size_t>(i - 46)];
        }
        EXPECT_EQ(GetHotKeyCode(entries[i]), code);
    }
}

TEST(HotKeyList, TextsOutsideTheListGiveTheirRuleOrZero) {
    struct Case {
        const char* name;
        QString text;
        std::int16_t code;
    };
    // An upper-case letter or a digit at the front decides even with more text behind it, so
    // "Hello" gives 72 like "H". An arrow or a keypad digit has to be the entire text, and a text
    // ending in the keypad suffix does not fall back to its first letter.
    const Case cases[] = {
        {"empty", QString(), 0},
        {"a lower-case letter", QStringLiteral("a"), 0},
        {"a sign", QStringLiteral("%"), 0},
        {"a letter followed by more", QStringLiteral("Hello"), 72},
        {"a digit followed by more", QStringLiteral("5x"), 53},
        {"the keypad suffix after a letter", QStringLiteral("X (num)"), 0},
        {"the keypad suffix alone", QStringLiteral(" (num)"), 0},
        {"a full-width letter", QStringLiteral("Ａ"), 0},
        {"an arrow with more after it", QStringLiteral("↑↑"), 0},
        {"a blank", QStringLiteral(" "), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetHotKeyCode(c.text), c.code);
    }
}

TEST(HotKeyList, TheLoadSelectsTheEntryOfTheStoredCode) {
    struct Case {
        const char* name;
        int list;
        std::int16_t code;
        int before;  // -1: the hot key is off; 0: on, so "A" is selected already
        int selection;
    };
    const Case cases[] = {
        {"nothing stored, list 0: A", 0, 0, -1, 0},
        {"nothing stored, list 1: B", 1, 0, 0, 1},
        {"nothing stored, list 2: C", 2, 0, -1, 2},
        {"65 is A in any list", 2, 65, -1, 0},
        {"72 is H", 1, 72, 0, 7},
        {"53 is the plain digit 5", 0, 53, -1, 31},
        {"101 is the keypad 5", 0, 101, -1, 41},
        {"96 is the keypad 0", 0, 96, 0, 36},
        {"105 is the keypad 9", 0, 105, 0, 45},
        {"37 is the last entry, left", 0, 37, -1, 49},
        {"38 is up", 0, 38, -1, 46},
        {"39 is right", 0, 39, -1, 47},
        {"40 is down", 0, 40, 0, 48},
        {"112 is in no entry: no selection while off", 0, 112, -1, -1},
        {"112 is in no entry: A stays while on", 0, 112, 0, 0},
        {"a negative code matches nothing", 1, -32344, -1, -1},
        {"a code beyond the list's characters", 1, 8593, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A stored 0 selects the entry numbered like the list, a known code selects its own entry,
        // and an unknown one leaves the earlier selection: 112 gives -1 after -1 and 0 after 0.
        EXPECT_EQ(HotKeyLoadSelection(c.list, c.code, c.before), c.selection);
    }
}

}  // namespace
}  // namespace tovix
