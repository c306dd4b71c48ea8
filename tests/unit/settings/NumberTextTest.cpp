/*
 * Checks how numbers in the settings are read from text and written back, mostly with tables of
 * inputs and expected results. The parsers return no value for text that is not a number or does
 * not fit the type, which keeps such text apart from a real zero. Floats are also written and
 * parsed again, and must come back exactly equal. The last test repeats a few cases under German
 * number rules, where the decimal sign is a comma.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <clocale>
#include <cmath>

#include "settings/NumberText.h"

namespace tovix {
namespace {

// Rounding comes before the range check: "32767.5" goes to the even 32768 and is refused, while
// "-32768.5" goes to the even -32768 and fits. Blanks and tabs around the number are allowed, but
// the wide space U+3000 and full-width digits are not.
TEST(NumberText, Int16ReadsRoundHalvesToEvenAndCheckTheRange) {
    const struct {
        const char* text;
        std::optional<std::int16_t> expected;
    } cases[] = {
        {"0", 0},
        {"25", 25},
        {"-1", -1},
        {"+7", 7},
        {"01", 1},
        {"  12\t", 12},
        {"1.5", 2},
        {"2.5", 2},
        {"3.5", 4},
        {"0.5", 0},
        {"-0.5", 0},
        {"-1.5", -2},
        {"1.", 1},
        {".5", 0},
        {"1e2", 100},
        {"2.5E1", 25},
        {"1e-400", 0},
        {"-1e-99999", 0},
        {"32767", 32767},
        {"-32768", -32768},
        {"32767.5", std::nullopt},
        {"-32768.5", -32768},
        {"32768", std::nullopt},
        {"100000", std::nullopt},
        {"1e999", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"0x10", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"1 2", std::nullopt},
        {"1,5", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"--1", std::nullopt},
        {"１２", std::nullopt},
        {"\u30001", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseInt16(QString::fromUtf8(c.text)), c.expected) << c.text;
    }
}

// A number too small for a float reads as zero, while one too large has no value.
TEST(NumberText, SingleReadsAreNotRounded) {
    const struct {
        const char* text;
        std::optional<float> expected;
    } cases[] = {
        {"7.5", 7.5f},       {"20", 20.0f},      {"-15", -15.0f},       {"0.1", 0.1f},
        {" 1230 ", 1230.0f}, {"1.5e3", 1500.0f}, {"1e-50", 0.0f},       {"1e50", std::nullopt},
        {"x", std::nullopt}, {"", std::nullopt}, {"7,5", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseSingle(QString::fromUtf8(c.text)), c.expected) << c.text;
    }
}

TEST(NumberText, TextsArePlainDecimalWithAPoint) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {1230.0f, "1230"},   {7.5f, "7.5"},          {20.0f, "20"},
        {-15.0f, "-15"},     {0.1f, "0.1"},          {0.0f, "0"},
        {15345.0f, "15345"}, {1e10f, "10000000000"}, {1e-7f, "0.0000001"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SingleText(c.value), QString::fromLatin1(c.text)) << c.text;
        EXPECT_EQ(ParseSingle(SingleText(c.value)), c.value) << c.text;
    }
    EXPECT_EQ(Int16Text(-32768), QStringLiteral("-32768"));
    EXPECT_EQ(Int16Text(25), QStringLiteral("25"));
}

TEST(NumberText, EveryFloatTextReadsBackAsTheSameFloat) {
    // The step has no exact binary form, so the roughly 6000 values have uneven fractions that
    // need enough digits to survive the way back.
    for (float value = -40000.0f; value < 40000.0f; value += 13.37f) {
        ASSERT_EQ(ParseSingle(SingleText(value)), value) << SingleText(value).toStdString();
    }
}

TEST(NumberText, TheLocaleDoesNotMatter) {
    const char* old = std::setlocale(LC_ALL, nullptr);
    // The text is copied because a later setlocale call may overwrite the string that old points
    // to.
    const std::string saved = old ? old : "C";
    // Where the German locale is not installed, only the Qt default below is German.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
        std::setlocale(LC_NUMERIC, "C");
    }
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(SingleText(7.5f), QStringLiteral("7.5"));
    EXPECT_EQ(ParseSingle(QStringLiteral("7.5")), 7.5f);
    EXPECT_EQ(ParseInt16(QStringLiteral("2.5")), 2);
    // Both locales hold for the whole process, so they are set back for the tests that follow. The
    // checks above are EXPECTs, so a failed one does not skip this.
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
}  // namespace tovix
