// Reading MemTotal and MemAvailable out of meminfo text.
#include <gtest/gtest.h>

#include <string>

#include "probe/MemInfoText.h"

namespace {

struct ParseCase {
    // Becomes the suffix of the test's name, so it must be unique in the suite and hold only
    // characters GoogleTest accepts there.
    const char* name;
    std::string text;
    bool parsed;
    // Compared only when parsed is true; the refused cases leave it empty.
    hg_memory memory;
};

class MemInfoParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(MemInfoParse, FindsBothFigures) {
    const ParseCase& c = GetParam();
    // The sevens are markers that show whether a refused text still wrote to the result.
    hg_memory memory{7, 7};
    ASSERT_EQ(hg_parse_meminfo(c.text.data(), c.text.size(), &memory), c.parsed);
    if (c.parsed) {
        EXPECT_EQ(memory.total_kb, c.memory.total_kb);
        EXPECT_EQ(memory.available_kb, c.memory.available_kb);
    } else {
        // In NoAvailableLine the total of 100 can be read before the parse fails, yet 7 must
        // remain: nothing is stored there until both figures are known.
        EXPECT_EQ(memory.total_kb, 7u) << "left alone on failure";
    }
}

const char kKernelText[] =
    "MemTotal:       16318392 kB\n"
    "MemFree:         1234567 kB\n"
    "MemAvailable:    9876543 kB\n"
    "Buffers:          345678 kB\n"
    "Cached:          5678901 kB\n"
    "SwapTotal:       2097148 kB\n"
    "SwapFree:        2097148 kB\n";

// The refused texts pin down the matching: a key must start its line and end at the colon, and its
// number must stand on the same line. The two long numbers sit on either side of the 64-bit limit:
// 2^64 - 1 is accepted, while 2^64 is refused and not wrapped to 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, MemInfoParse,
    ::testing::Values(
        ParseCase{"Kernel", kKernelText, true, {16318392, 9876543}},
        ParseCase{"NoFinalNewline", "MemTotal: 100 kB\nMemAvailable: 40 kB", true, {100, 40}},
        ParseCase{"OtherOrder", "MemAvailable:\t40 kB\nMemTotal:\t100 kB\n", true, {100, 40}},
        ParseCase{"NoAvailableLine", "MemTotal: 100 kB\nMemFree: 40 kB\n", false, {}},
        ParseCase{"NoTotalLine", "MemFree: 100 kB\nMemAvailable: 40 kB\n", false, {}},
        ParseCase{"KeyInsideALine", "XMemTotal: 100 kB\nMemAvailable: 40 kB\n", false, {}},
        ParseCase{"LongerKey", "MemTotalX: 100 kB\nMemAvailable: 40 kB\n", false, {}},
        ParseCase{"NoNumber", "MemTotal: kB\nMemAvailable: 40 kB\n", false, {}},
        ParseCase{"NumberOnNextLine", "MemTotal:\n100 kB\nMemAvailable: 40 kB\n", false, {}},
        ParseCase{"Overflow", "MemTotal: 18446744073709551616 kB\nMemAvailable: 1 kB\n", false, {}},
        ParseCase{"Largest",
                  "MemTotal: 18446744073709551615 kB\nMemAvailable: 1 kB\n",
                  true,
                  {UINT64_MAX, 1}},
        ParseCase{"Empty", "", false, {}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

TEST(MemInfoParseBounds, ReadsOnlyTheGivenLength) {
    // The text is cut inside the MemAvailable line's number: only "4" counts.
    const std::string text = "MemTotal: 100 kB\nMemAvailable: 45 kB\n";
    // The number starts at offset 31, so the cut is 32 and the last readable byte is the 4. A
    // parser that ran past the length would return 45. Success here also shows that neither the
    // unit nor a newline has to follow the number.
    const std::size_t cut = text.find("45") + 1;
    hg_memory memory{};
    ASSERT_TRUE(hg_parse_meminfo(text.data(), cut, &memory));
    EXPECT_EQ(memory.available_kb, 4u);
}

}  // namespace
