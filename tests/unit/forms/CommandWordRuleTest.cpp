// The command-word rule and its message.
#include <gtest/gtest.h>

#include "forms/CommandWordRule.h"

namespace tovix {
namespace {

// Checks which command words IsValidCommandWord accepts and what InvalidCommandWordMessage says
// about a refused one. Each forbidden character is tried alone, at the end, at the start and in
// the middle, so a rule that looks at one place fails.
TEST(CommandWordRule, EachOfTheTenCharactersIsRefusedAnywhereInTheWord) {
    for (const QChar c : QStringLiteral("\\/ .?*;<>|")) {
        SCOPED_TRACE(QString(c).toStdString());
        EXPECT_FALSE(IsValidCommandWord(QString(c)));
        EXPECT_FALSE(IsValidCommandWord(QStringLiteral("ab") + c));
        EXPECT_FALSE(IsValidCommandWord(c + QStringLiteral("ab")));
        EXPECT_FALSE(IsValidCommandWord(QStringLiteral("a") + c + QStringLiteral("b")));
    }
}

TEST(CommandWordRule, WordsOfTheExamples) {
    struct Case {
        const char* name;
        QString word;
        bool valid;
    };
    // The rule is about exact characters: the half-width blank is refused while the full-width
    // blank, the tab and the full-width ／ and ＊ pass. An empty word is valid too, so callers must
    // check for emptiness themselves if it matters.
    const Case cases[] = {
        {"a plain word", QStringLiteral("notepad"), true},
        {"a half-width blank", QStringLiteral("my app"), false},
        {"a full-width blank", QStringLiteral("my　app"), true},
        {"a full stop", QStringLiteral("edit.exe"), false},
        {"a colon", QStringLiteral("EDIT:1"), true},
        {"a double quote", QStringLiteral("a\"b"), true},
        {"full-width letters and signs", QStringLiteral("ＥＤＩＴ／＊"), true},
        {"Japanese", QStringLiteral("メモ帳"), true},
        {"a tab is no blank of the rule", QStringLiteral("a\tb"), true},
        {"empty", QString(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsValidCommandWord(c.word), c.valid);
    }
}

// The slot number goes into the text as given, and CR LF separates the two lines.
TEST(CommandWordRule, TheMessageNamesTheSlotOnTwoLines) {
    EXPECT_EQ(InvalidCommandWordMessage(57),
              QStringLiteral("User Command 57 のコマンド文字列が不正です。\r\n"
                             "コマンド名には \\ / ? * . ; < > | および半角スペースは使えません。"));
}

}  // namespace
}  // namespace tovix
