// Readings of kanji names from MeCab: its output read, and the real
// analyser with Debian's dictionary (installed by the bootstrap).
#include <gtest/gtest.h>

#include "platform/linux/MecabReadings.h"

namespace tovix {
namespace {

// Checks how texts become kana readings: InputOf writes texts as input for the analyser,
// ParseOutput reads its output, and Read is run against the installed analyser and against
// programs that give no answer. Each output line holds a word, a tab and its reading; EOS closes
// one analysis and EON closes one text. Results are matched to texts by position, so a text
// without an answer keeps an empty list. Readings of one text stay in the order given, duplicates
// dropped.
TEST(MecabReadings, TheOutputRead) {
    struct Case {
        const char* name;
        QByteArray output;
        // The number of texts asked about. The result has this many lists whatever the output
        // holds: missing texts are filled with empty lists and surplus ones dropped.
        qsizetype count;
        std::vector<TextReadingList> readings;
    };
    // The numbers beside a kana are where its second and later words begin, counted in the kana
    // and not in the text: GNU takes 0 to 2, ガゾウ 3 to 5, so the starts are 3 and 6. Position 0 is
    // not listed.
    const Case cases[] = {
        {"words with readings",
         "端末\tタンマツ\nEOS\nEON\n",
         1,
         {{{QStringLiteral("タンマツ"), {}}}}},
        {"words begin words",
         "GNU\t\n画像\tガゾウ\n編集\tヘンシュウ\nEOS\nEON\n",
         1,
         {{{QStringLiteral("GNUガゾウヘンシュウ"), {3, 6}}}}},
        {"a reading that is not katakana is the word itself",
         "ファイル\tファイル\n「\t「\n管理\tかんり\nEOS\nEON\n",
         1,
         {{{QStringLiteral("ファイル「管理"), {4, 5}}}}},
        {"two readings, the likeliest first",
         "表\tオモテ\n計算\tケイサン\nEOS\n表\tヒョウ\n計算\tケイサン\nEOS\nEON\n",
         1,
         {{{QStringLiteral("オモテケイサン"), {3}}, {QStringLiteral("ヒョウケイサン"), {3}}}}},
        {"the same reading twice counts once",
         "a\t\nEOS\na\t\nEOS\nEON\n",
         1,
         {{{QStringLiteral("a"), {}}}}},
        {"two texts",
         "電卓\tデンタク\nEOS\nEON\n設定\tセッテイ\nEOS\nEON\n",
         2,
         {{{QStringLiteral("デンタク"), {}}}, {{QStringLiteral("セッテイ"), {}}}}},
        {"output that ends early",
         "電卓\tデンタク\nEOS\nEON\n設定\tセッ",
         3,
         {{{QStringLiteral("デンタク"), {}}}, {}, {}}},
        {"a broken analysis is left out",
         "a\tb\tc\nEOS\n設定\tセッテイ\nEOS\nEON\n",
         1,
         {{{QStringLiteral("セッテイ"), {}}}}},
        {"more than asked", "a\t\nEOS\nEON\nb\t\nEOS\nEON\n", 1, {{{QStringLiteral("a"), {}}}}},
        {"nothing", "", 1, {{}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MecabReadings::ParseOutput(c.output, c.count), c.readings);
    }
}

// A tab, line feed or carriage return inside a text becomes a blank, since a line break would make
// two inputs of one text and shift the later answers. The text of 300 characters is cut to 256.
TEST(MecabReadings, EachTextOneLineWithoutControlCharacters) {
    EXPECT_EQ(MecabReadings::InputOf(
                  {QStringLiteral("端末"), QStringLiteral("a\tb\nc\rd"), QString(300, u'x')}),
              QByteArray("端末\na b c d\n") + QByteArray(256, 'x') + '\n');
}

TEST(MecabReadings, TheRealAnalyser) {
    MecabReadings readings;
    ASSERT_TRUE(readings.available()) << "MeCab is installed by scripts/bootstrap.sh";
    const std::vector<TextReadingList> read = readings.Read(
        {QStringLiteral("端末"), QStringLiteral("GNU 画像編集プログラム"), QStringLiteral("ごみ箱"),
         QStringLiteral("表計算"), QStringLiteral("xterm")});
    // Stops here on a wrong size, because the indexes 0 to 4 below would otherwise run past the
    // end.
    ASSERT_EQ(read.size(), 5u);
    const auto kana = [&](std::size_t i) {
        QStringList list;
        for (const TextReading& reading : read[i]) {
            list.append(reading.kana);
        }
        return list;
    };
    ASSERT_FALSE(read[0].empty());
    EXPECT_EQ(read[0].front().kana, QStringLiteral("タンマツ"));
    ASSERT_FALSE(read[1].empty());
    EXPECT_EQ(read[1].front().kana, QStringLiteral("GNUガゾウヘンシュウプログラム"));
    // GNU has 3 characters, ガゾウ 3 and ヘンシュウ 5, which gives 3, 6 and 11. The blank after GNU leaves
    // no trace in the kana.
    EXPECT_EQ(read[1].front().wordStarts, (std::vector<std::uint16_t>{3, 6, 11}));
    EXPECT_TRUE(kana(2).contains(QStringLiteral("ゴミバコ"))) << kana(2).join(u' ').toStdString();
    // Without context the dictionary's first reading is the wrong one; the
    // second is kept too.
    EXPECT_TRUE(kana(3).contains(QStringLiteral("ヒョウケイサン")))
        << kana(3).join(u' ').toStdString();
    EXPECT_EQ(kana(4), QStringList{QStringLiteral("xterm")});
}

TEST(MecabReadings, WithoutTheAnalyserEveryReadingIsEmpty) {
    struct Case {
        const char* name;
        QString program;
    };
    const Case cases[] = {
        {"a program that is not there", QStringLiteral("/nonexistent/mecab")},
        {"a program that fails", QStringLiteral("/bin/false")},
        {"a program that answers nothing", QStringLiteral("/bin/true")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MecabReadings readings(c.program);
        EXPECT_EQ(readings.Read({QStringLiteral("端末"), QStringLiteral("設定")}),
                  std::vector<TextReadingList>(2));
    }
}

}  // namespace
}  // namespace tovix
