// Kana typed in Latin letters: the Hepburn spelling of readings, every
// spelling a unit accepts, and where a typed word matches.
#include <gtest/gtest.h>

#include "engine/find/KanaReading.h"

namespace tovix {
namespace {

// Follows a name and a typed word to the point where they meet. A name is folded together with its
// word starts and turned into a Reading, which HepburnOf spells in one way and MatchReading
// compares with Latin letters in many ways. A typed word is folded and passed through TypedLatin,
// which gives no value when the word should not be compared as Latin. The answer is a MatchPlace,
// so the tests check where a match begins as well as whether there is one.
Reading ReadingOfText(const QString& text) {
    return ReadingOf(FoldWithWordStarts(text));
}

TEST(KanaReading, HepburnSpellings) {
    struct Case {
        QString kana;
        const char* hepburn;
    };
    // One spelling for each text. The mark ー repeats the vowel before it, so コーヒー gives koohii;
    // small っ doubles the next consonant, so マッチ gives macchi and not matchi. The middle dot
    // becomes a blank, and Latin letters stay as they are.
    const Case cases[] = {
        {QStringLiteral("テキストエディタ"), "tekisutoedita"},
        {QStringLiteral("しちつふじ"), "shichitsufuji"},
        {QStringLiteral("しゃしゅしょ"), "shashusho"},
        {QStringLiteral("ちゃちゅちょ"), "chachucho"},
        {QStringLiteral("じゃじゅじょ"), "jajujo"},
        {QStringLiteral("ファイル"), "fairu"},
        {QStringLiteral("ティーディー"), "tiidii"},
        {QStringLiteral("ヴァイオリン"), "vaiorin"},
        {QStringLiteral("きって"), "kitte"},
        {QStringLiteral("マッチ"), "macchi"},
        {QStringLiteral("コーヒー"), "koohii"},
        {QStringLiteral("とうきょう"), "toukyou"},
        {QStringLiteral("おおさか"), "oosaka"},
        {QStringLiteral("しんぶん"), "shinbun"},
        {QStringLiteral("を"), "wo"},
        {QStringLiteral("ウェブ・ブラウザ"), "webu burauza"},
        {QStringLiteral("GNUイメージ"), "gnuimeeji"},
        {QStringLiteral("ﾊﾟｽﾜｰﾄﾞ"), "pasuwaado"},
        {QStringLiteral("ぁぃぅぇぉゃゅょゎ"), "xaxixuxexoxyaxyuxyoxwa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kana.toStdString());
        EXPECT_EQ(HepburnOf(ReadingOfText(c.kana)), c.hepburn);
    }
}

// Every way a name is typed finds it from its beginning, and so does every
// beginning of each way.
TEST(KanaReading, TheSpellingsOfInputMethodsAndHepburn) {
    struct Case {
        QString kana;
        std::vector<const char*> typed;
    };
    // Several rules meet here. A long vowel may be written out, typed with a hyphen or left short,
    // so とうきょう accepts both toukyou and tokyo. ん accepts n, nn or n', and m before b. That is why
    // おんな is found by onna, as n and na, and by onnna, as nn and na.
    const Case cases[] = {
        {QStringLiteral("し"), {"shi", "si", "ci"}},
        {QStringLiteral("ち"), {"chi", "ti"}},
        {QStringLiteral("つ"), {"tsu", "tu"}},
        {QStringLiteral("ふ"), {"fu", "hu"}},
        {QStringLiteral("じ"), {"ji", "zi"}},
        {QStringLiteral("づ"), {"zu", "du"}},
        {QStringLiteral("ぢ"), {"ji", "di"}},
        {QStringLiteral("しゃ"), {"sha", "sya"}},
        {QStringLiteral("ちょ"), {"cho", "tyo", "cyo"}},
        {QStringLiteral("じゅ"), {"ju", "zyu", "jyu"}},
        {QStringLiteral("ティ"), {"ti", "thi", "texi"}},
        {QStringLiteral("ディスク"), {"disuku", "dhisuku", "dexisuku"}},
        {QStringLiteral("ん"), {"n", "nn", "n'"}},
        {QStringLiteral("ほんや"), {"hon'ya", "honnya"}},
        {QStringLiteral("おんな"), {"onna", "onnna"}},
        {QStringLiteral("しんぶん"), {"shinbun", "shimbun", "sinbun"}},
        {QStringLiteral("を"), {"wo", "o"}},
        {QStringLiteral("きって"), {"kitte", "kixtute", "kiltsute"}},
        {QStringLiteral("マッチ"), {"macchi", "matchi", "matti"}},
        {QStringLiteral("コーヒー"), {"ko-hi-", "kohi", "koohii", "ko-hii"}},
        {QStringLiteral("とうきょう"), {"toukyou", "tokyo", "toukyo", "tōkyō"}},
        {QStringLiteral("おおさか"), {"oosaka", "osaka"}},
        {QStringLiteral("ゆうき"), {"yuuki", "yuki"}},
        {QStringLiteral("ファイル"), {"fairu", "huxairu", "fuxairu"}},
        {QStringLiteral("ヴァイオリン"), {"vaiorin", "vuxaiorin"}},
        {QStringLiteral("ウェブ・ブラウザ"), {"webuburauza", "uxebuburauza"}},
        {QStringLiteral("ﾃｷｽﾄ"), {"tekisuto"}},
        {QStringLiteral("ぁ"), {"xa", "la"}},
    };
    for (const Case& c : cases) {
        const Reading reading = ReadingOfText(c.kana);
        for (const char* typed : c.typed) {
            SCOPED_TRACE(c.kana.toStdString() + " typed " + typed);
            // Accented letters fold as a typed word is folded.
            const std::optional<std::string> latin =
                TypedLatin(FoldForFind(QString::fromUtf8(typed)));
            // Each spelling in the table must count as Latin; the loop below reads the value and
            // cannot run without one.
            ASSERT_TRUE(latin);
            // Rows are searched while the user is still typing, so a half-typed kana has to match
            // too: for し the beginnings s and sh count as well as shi.
            for (std::size_t length = 1; length <= latin->size(); ++length) {
                EXPECT_EQ(MatchReading(reading, std::string_view(*latin).substr(0, length)),
                          MatchPlace::Prefix)
                    << latin->substr(0, length);
            }
        }
    }
}

TEST(KanaReading, WhatDoesNotMatch) {
    struct Case {
        QString kana;
        const char* typed;
    };
    // Each word goes wrong at a different step. In "kanari" the letters ka fit か and n fits ん, but
    // the next a cannot begin り. "fairutan" fits all of ふぁいる and then stops at the kanji. "kiite"
    // fails because っ needs the consonant after it doubled, not the vowel before it.
    const Case cases[] = {
        {QStringLiteral("てきすと"), "tekisutoo"},  // longer than the name
        {QStringLiteral("てきすと"), "tekusuto"},     {QStringLiteral("し"), "sh-"},
        {QStringLiteral("かんり"), "kanari"},         {QStringLiteral("ち"), "chu"},
        {QStringLiteral("端末"), "tanmatsu"},  // kanji without a reading are a wall
        {QStringLiteral("ふぁいる端末"), "fairutan"}, {QStringLiteral("きって"), "kiite"},
        {QStringLiteral("こーひー"), "koohhii"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kana.toStdString() + " typed " + c.typed);
        EXPECT_EQ(MatchReading(ReadingOfText(c.kana), c.typed), MatchPlace::None);
    }
}

TEST(KanaReading, WhereAMatchBegins) {
    struct Case {
        QString text;
        const char* typed;
        MatchPlace place;
    };
    // The same letters can land in different places: エディタ is inside one run of katakana in
    // テキストエディタ, but begins a word once a middle dot stands before it. Kana after kanji begin a
    // word even when the kanji have no reading. A mark at the very front is passed over, so ・テキスト
    // still matches as a prefix.
    const Case cases[] = {
        {QStringLiteral("テキストエディタ"), "teki", MatchPlace::Prefix},
        {QStringLiteral("テキストエディタ"), "edi", MatchPlace::Inside},
        {QStringLiteral("テキスト・エディタ"), "edi", MatchPlace::WordStart},
        {QStringLiteral("ファイル管理"), "fai", MatchPlace::Prefix},
        {QStringLiteral("端末エミュレーター"), "emyu", MatchPlace::WordStart},
        {QStringLiteral("端末エミュレーター"), "re-ta", MatchPlace::Inside},
        {QStringLiteral("・テキスト"), "teki", MatchPlace::Prefix},
        {QStringLiteral("テキスト"), "kisu", MatchPlace::Inside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " typed " + c.typed);
        EXPECT_EQ(MatchReading(ReadingOfText(c.text), c.typed), c.place);
    }
}

TEST(KanaReading, TypedWords) {
    struct Case {
        QString word;
        std::optional<std::string> latin;
    };
    // Kana mixed with Latin letters are spelled out, so てきsu becomes tekisu. Digits and hyphens
    // are accepted beside letters, but digits alone, kanji, a dot or an overlong word give no
    // value.
    const Case cases[] = {
        {QStringLiteral("tekisuto"), "tekisuto"},   {QStringLiteral("てきsu"), "tekisu"},
        {QStringLiteral("x11-apps"), "x11-apps"},   {QStringLiteral("hon'ya"), "hon'ya"},
        {QStringLiteral("てきすと"), std::nullopt},  // kana alone compare as kana
        {QStringLiteral("123"), std::nullopt},      {QStringLiteral("端末a"), std::nullopt},
        {QStringLiteral("a.b"), std::nullopt},      {QString(70, u'a'), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word.toStdString());
        EXPECT_EQ(TypedLatin(c.word), c.latin);
    }
}

TEST(KanaReading, OnlyTextsWithKanaHaveReadings) {
    // Folded first, so the half-width kana reach the check as てきすと.
    EXPECT_TRUE(HoldsKana(FoldForFind(QStringLiteral("ﾃｷｽﾄ"))));
    EXPECT_TRUE(HoldsKana(QStringLiteral("ふぁいる")));
    EXPECT_FALSE(HoldsKana(QStringLiteral("xterm")));
    // Kanji are not kana: 端末 gets a reading only when one is supplied from elsewhere.
    EXPECT_FALSE(HoldsKana(QStringLiteral("端末")));
}

}  // namespace
}  // namespace tovix
