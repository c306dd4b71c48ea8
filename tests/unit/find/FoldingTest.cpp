// The folding rules and where words begin.
#include <gtest/gtest.h>

#include "engine/find/FindFolding.h"

namespace tovix {
namespace {

// Checks the folding that lets texts written in different ways compare as equal, and the word
// starts found along with it. FoldForFind gives the folded text alone, FoldWithWordStarts gives
// the same text together with the positions where later words begin, and the tests hold both to
// one result. They also fix two limits on cost: a long text is cut at kFoldedLength, and a text
// that needs no change keeps sharing its data.
TEST(FindFolding, TheRules) {
    struct Case {
        const char* name;
        QString text;
        QString folded;
    };
    // Folding can shorten a text: in ｶﾞｿﾞｳ the voicing marks are characters of their own, so five
    // characters become the three of がぞう. A combining mark after カ joins it in the same way.
    const Case cases[] = {
        {"letter case", QStringLiteral("XTerm"), QStringLiteral("xterm")},
        {"full-width Latin", QStringLiteral("ＸＴＥＲＭ"), QStringLiteral("xterm")},
        {"full-width signs and digits", QStringLiteral("＠ＨＥＬＰ１２"),
         QStringLiteral("@help12")},
        {"ideographic blank", QStringLiteral("ａ　ｂ"), QStringLiteral("a b")},
        {"katakana to hiragana", QStringLiteral("テキストエディタ"),
         QStringLiteral("てきすとえでぃた")},
        {"the long-vowel mark stays", QStringLiteral("コーヒー"), QStringLiteral("こーひー")},
        {"half-width katakana", QStringLiteral("ﾃｷｽﾄ"), QStringLiteral("てきすと")},
        {"half-width voiced", QStringLiteral("ｶﾞｿﾞｳ"), QStringLiteral("がぞう")},
        {"half-width semi-voiced", QStringLiteral("ﾊﾟｽﾜｰﾄﾞ"), QStringLiteral("ぱすわーど")},
        {"half-width vu", QStringLiteral("ｳﾞｨ"), QStringLiteral("ゔぃ")},
        {"vu", QStringLiteral("ヴァイオリン"), QStringLiteral("ゔぁいおりん")},
        {"small ka and ke", QStringLiteral("ヵヶ"), QStringLiteral("ゕゖ")},
        {"iteration marks", QStringLiteral("ヽヾ"), QStringLiteral("ゝゞ")},
        {"combining voicing mark", QStringLiteral("カ\u3099"), QStringLiteral("が")},
        {"hiragana stays", QStringLiteral("てきすと"), QStringLiteral("てきすと")},
        {"kanji stay", QStringLiteral("端末"), QStringLiteral("端末")},
        {"accents dropped", QStringLiteral("Tōkyō Café"), QStringLiteral("tokyo cafe")},
        {"German sharp s folds simply", QStringLiteral("Straße"), QStringLiteral("straße")},
        {"Greek case", QStringLiteral("ΣΟΦΙΑ"), QStringLiteral("σοφια")},
        {"full-width katakana middle dot stays", QStringLiteral("ウェブ・ブラウザ"),
         QStringLiteral("うぇぶ・ぶらうざ")},
        {"half-width middle dot", QStringLiteral("ｳｪﾌﾞ･ﾌﾞﾗｳｻﾞ"),
         QStringLiteral("うぇぶ・ぶらうざ")},
        {"empty", QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FoldForFind(c.text), c.folded);
        EXPECT_EQ(FoldWithWordStarts(c.text).text, c.folded);
    }
}

TEST(FindFolding, ALongTextIsCut) {
    // Must be longer than kFoldedLength, or nothing would be cut and the test would show nothing.
    const QString text(400, u'A');
    EXPECT_EQ(FoldForFind(text), QString(kFoldedLength, u'a'));
    EXPECT_EQ(FoldWithWordStarts(text).text.size(), kFoldedLength);
}

TEST(FindFolding, AFoldedTextIsSharedNotCopied) {
    // Already lower-case Latin, so folding has nothing to change. It is made at run time and not
    // as a literal, so that it owns a data block whose sharing can be checked.
    const QString text = QString::fromLatin1("gnome-text-editor");
    EXPECT_TRUE(FoldForFind(text).isSharedWith(text));
    // Finding the starts after the hyphens must not force a copy of the text either.
    EXPECT_TRUE(FoldWithWordStarts(text).text.isSharedWith(text));
}

TEST(FindFolding, WhereWordsBegin) {
    struct Case {
        const char* name;
        QString text;
        std::vector<std::uint16_t> starts;
    };
    // Positions count from 0: in "Text Editor" the blank is at 4, so the second word starts at 5.
    // A run of marks gives a single start, as in "a -- b", where only b at 5 counts. Hiragana
    // after kanji continues the word, but kanji after hiragana begins one, so 画面の明るさ has a start
    // at 3, at 明, and none at る.
    const Case cases[] = {
        {"one word", QStringLiteral("xterm"), {}},
        {"blanks", QStringLiteral("Text Editor"), {5}},
        {"hyphens", QStringLiteral("gnome-text-editor"), {6, 11}},
        {"dots and underscores", QStringLiteral("org.gnome_Maps"), {4, 10}},
        {"lower to upper", QStringLiteral("LibreOffice"), {5}},
        {"capitals in a row", QStringLiteral("GIMP"), {}},
        {"Latin to kana", QStringLiteral("Firefoxウェブ"), {7}},
        {"the middle dot", QStringLiteral("ウェブ・ブラウザ"), {4}},
        {"kana to kanji", QStringLiteral("ファイル管理"), {4}},
        {"okurigana stay with their kanji", QStringLiteral("明るさ"), {}},
        {"kanji after okurigana", QStringLiteral("画面の明るさ"), {3}},
        {"katakana after kanji", QStringLiteral("端末エミュレーター"), {2}},
        {"katakana after hiragana", QStringLiteral("かんたんメモ"), {4}},
        {"the long-vowel mark", QStringLiteral("コーヒー"), {}},
        {"a run of marks", QStringLiteral("a -- b"), {5}},
        {"full-width blank", QStringLiteral("ＧＮＵ　画像"), {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FoldedText folded = FoldWithWordStarts(c.text);
        EXPECT_EQ(folded.wordStarts, c.starts);
        // The beginning of the text is a word start although the list never names it.
        EXPECT_TRUE(folded.isWordStart(0));
        for (const std::uint16_t start : c.starts) {
            EXPECT_TRUE(folded.isWordStart(start));
            // The position after a start must not pass for one unless it is listed itself: with
            // the start 5 in "Text Editor", 6 has to be refused. This catches a lookup that is off
            // by one.
            EXPECT_FALSE(folded.isWordStart(start + 1) &&
                         std::find(c.starts.begin(), c.starts.end(), start + 1) == c.starts.end());
        }
    }
}

}  // namespace
}  // namespace tovix
