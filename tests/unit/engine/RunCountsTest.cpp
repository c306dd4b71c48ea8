// How often and how lately each command ran: the values of section
// "RUNCOUNT" and the count kept beside the history.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/RunCounts.h"

namespace tovix {
namespace {

// A value is a count, an order and a text, parted by single blanks, and the text is all that
// follows the second blank. So "2 5  x" gives the text " x", while "3  17 xterm" is refused
// because a blank stands where the order should begin. The count must be at least 1, but the order
// may be 0. A count of 19 digits is refused although a signed 64-bit number could hold this one.
TEST(RunCounts, TheValues) {
    struct Case {
        const char* name;
        QString value;
        std::optional<RunCount> read;
    };
    const Case cases[] = {
        {"plain", QStringLiteral("3 17 /usr/bin/xterm"),
         RunCount{QStringLiteral("/usr/bin/xterm"), 3, 17}},
        {"a text with blanks", QStringLiteral("1 0 EDIT -n  notes.txt"),
         RunCount{QStringLiteral("EDIT -n  notes.txt"), 1, 0}},
        {"a Japanese text", QStringLiteral("12 40 テキストエディタ"),
         RunCount{QStringLiteral("テキストエディタ"), 12, 40}},
        {"a text that begins with a blank", QStringLiteral("2 5  x"),
         RunCount{QStringLiteral(" x"), 2, 5}},
        {"no text", QStringLiteral("3 17 "), std::nullopt},
        {"no order", QStringLiteral("3 xterm"), std::nullopt},
        {"count 0", QStringLiteral("0 17 xterm"), std::nullopt},
        {"a sign", QStringLiteral("-3 17 xterm"), std::nullopt},
        {"two blanks", QStringLiteral("3  17 xterm"), std::nullopt},
        {"full-width digits", QStringLiteral("３ 17 xterm"), std::nullopt},
        {"too many digits", QStringLiteral("1234567890123456789 1 x"), std::nullopt},
        {"empty", QString(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These values stand for what the caller had before: a value that cannot be read must
        // leave them untouched.
        RunCount count{QStringLiteral("kept"), 9, 9};
        EXPECT_EQ(ParseRunCount(c.value, count), c.read.has_value());
        EXPECT_EQ(count, c.read.value_or(RunCount{QStringLiteral("kept"), 9, 9}));
        if (c.read) {
            // Writing back what was read must give the same text, blanks included.
            EXPECT_EQ(RunCountValue(*c.read), c.value);
        }
    }
}

class RunCountsInStore : public ::testing::Test {
  protected:
    RunCountsInStore() : h(FakeFileSystem::Style::Posix) {}
    // Reads the raw value of one place, so a test can see which place was taken and not only the
    // parsed list.
    QString place(int n) {
        return h.store.ReadSetting(QString::fromLatin1(RunCounts::kSection), QString::number(n));
    }
    EngineHarness h;
};

// The third run matches the first apart from case, so its count goes from 1 to 2 and its order
// becomes 3, one above the 2 of @HELP. The newest spelling replaces the older one.
TEST_F(RunCountsInStore, CountsGoUpAndTheOrderIsTheNewest) {
    ASSERT_TRUE(CountRun(h.store, QStringLiteral("/usr/bin/xterm")));
    ASSERT_TRUE(CountRun(h.store, QStringLiteral("@HELP")));
    ASSERT_TRUE(CountRun(h.store, QStringLiteral("/USR/BIN/XTERM")));  // the same text
    EXPECT_EQ(ReadRunCounts(h.store),
              (std::vector<RunCount>{{QStringLiteral("/USR/BIN/XTERM"), 2, 3},
                                     {QStringLiteral("@HELP"), 1, 2}}));
}

TEST_F(RunCountsInStore, AFreePlaceIsTakenThenTheOldest) {
    // The inner braces end the batch before the first CountRun call.
    const QString section = QString::fromLatin1(RunCounts::kSection);
    {
        SettingsStore::Batch batch(h.store);
        for (int n = 1; n <= RunCounts::kPlaces; ++n) {
            // Place 7 holds the oldest run; place 3 cannot be read (free).
            const std::int64_t order = n == 7 ? 1 : 100 + n;
            h.store.WriteSetting(section, QString::number(n),
                                 n == 3 ? QStringLiteral("junk")
                                        : RunCountValue({QStringLiteral("t%1").arg(n), 1, order}));
        }
    }
    ASSERT_TRUE(CountRun(h.store, QStringLiteral("first new")));
    // The highest order written above is 100 + kPlaces, so 301 holds only while kPlaces is 200;
    // changing it means changing 301 and 302 here.
    EXPECT_EQ(place(3), QStringLiteral("1 301 first new"));
    ASSERT_TRUE(CountRun(h.store, QStringLiteral("second new")));
    // No place is free any more, so the one with the lowest order, 1 in place 7, gives way.
    EXPECT_EQ(place(7), QStringLiteral("1 302 second new"));
    EXPECT_EQ(ReadRunCounts(h.store).size(), std::size_t(RunCounts::kPlaces));
}

TEST_F(RunCountsInStore, TheHistoryCountsEveryRunInOneReplacement) {
    const std::uint64_t before = h.store.replacementCount();
    EXPECT_EQ(h.engine.AddCommandHistory(QStringLiteral("A")), 0);
    // The history entry and the count go out together, so the store is replaced once and not
    // twice.
    EXPECT_EQ(h.store.replacementCount(), before + 1);
    // Already at the top: the history is not written, the count is.
    EXPECT_EQ(h.engine.AddCommandHistory(QStringLiteral("a")), 0);
    EXPECT_EQ(h.store.replacementCount(), before + 2);
    EXPECT_EQ(h.history(1), QStringLiteral("A"));
    // The count takes the newest spelling, "a", although the history keeps "A".
    EXPECT_EQ(ReadRunCounts(h.store), (std::vector<RunCount>{{QStringLiteral("a"), 2, 2}}));
}

}  // namespace
}  // namespace tovix
