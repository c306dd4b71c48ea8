// The order of the rows: how well they match, then how often and lately
// they ran.
#include <gtest/gtest.h>

#include "engine/find/FindRanking.h"

namespace tovix {
namespace {

// Tests the two halves of the ranking apart from each other. RunRecord turns the history and the
// run counts into a weight for a text or an item, and RanksBefore compares two hits by match, then
// weight, then kind, then length of the name and last its letters. The hits in the second test
// carry weights written by hand, so a failure there does not depend on how weights are worked out.
FindItem Item(FindKind kind, const QString& name, const QStringList& keys = {}) {
    FindItem item;
    item.kind = kind;
    item.name = name;
    // A row given no keys is looked up in the record by its own name.
    item.runKeys = keys.isEmpty() ? QStringList{name} : keys;
    return item;
}

TEST(RunRecord, WeightsFromCountsAndTheHistory) {
    // Orders 1 to 40; the newest run is 40.
    const std::vector<RunCount> counts = {
        {QStringLiteral("/usr/bin/xterm"), 5, 40},  // five runs, the last one now
        {QStringLiteral("OLD"), 5, 8},              // five runs, long ago
        {QStringLiteral("Many"), 20, 8},            // twenty runs, long ago
        {QStringLiteral("once"), 1, 39},            // one run, lately
    };
    // The empty entry still takes up a place: "written before" stands at place 1 and "older" at
    // place 3, counted from 0, which gives 32/(32+1) and 32/(32+3).
    const QStringList history = {QStringLiteral("/usr/bin/xterm"), QStringLiteral("written before"),
                                 QString(), QStringLiteral("older")};
    const RunRecord record(history, counts);
    // The weight is runs × 32 / (32 + age), where the age is the newest order minus the text's
    // own. Here the age is 40 − 40 = 0, so the five runs count in full. The different letter case
    // must not matter.
    EXPECT_DOUBLE_EQ(record.WeightOf(QStringLiteral("/USR/BIN/XTERM")), 5.0);
    // The age is 40 − 8 = 32, which halves the weight: five runs count as 2.5, and the twenty of
    // "Many" below count as 10.
    EXPECT_DOUBLE_EQ(record.WeightOf(QStringLiteral("old")), 5.0 * 32 / (32 + 32));
    EXPECT_DOUBLE_EQ(record.WeightOf(QStringLiteral("many")), 20.0 * 32 / (32 + 32));
    EXPECT_DOUBLE_EQ(record.WeightOf(QStringLiteral("once")), 32.0 / 33);
    // History texts without a count: once, as many runs ago as the place.
    EXPECT_DOUBLE_EQ(record.WeightOf(QStringLiteral("written before")), 32.0 / 33);
    EXPECT_DOUBLE_EQ(record.WeightOf(QStringLiteral("older")), 32.0 / 35);
    EXPECT_DOUBLE_EQ(record.WeightOf(QStringLiteral("never")), 0.0);
    // The empty history entry must not give weight to an empty text.
    EXPECT_DOUBLE_EQ(record.WeightOf(QString()), 0.0);

    EXPECT_GT(record.WeightOf(QStringLiteral("/usr/bin/xterm")),
              record.WeightOf(QStringLiteral("old")));
    // Many old runs outweigh a single late one: 10 against about 0.97.
    EXPECT_GT(record.WeightOf(QStringLiteral("many")), record.WeightOf(QStringLiteral("once")));
    // An item weighs what its heaviest key weighs.
    EXPECT_DOUBLE_EQ(
        record.WeightOf(Item(FindKind::Application, QStringLiteral("XTerm"),
                             {QStringLiteral("XTerm"), QStringLiteral("/usr/bin/xterm")})),
        5.0);
}

TEST(FindRanking, TheOrderOfRows) {
    // The hits below hold pointers to these items, so the items have to outlive the table.
    const FindItem slot = Item(FindKind::Slot, QStringLiteral("Terminal"));
    const FindItem application = Item(FindKind::Application, QStringLiteral("Terminal"));
    const FindItem program = Item(FindKind::Program, QStringLiteral("terminal"));
    const FindItem longer = Item(FindKind::Program, QStringLiteral("terminals"));
    const FindItem other = Item(FindKind::Program, QStringLiteral("terminam"));
    struct Case {
        const char* name;
        FindHit first;
        FindHit second;
    };
    // In the first four cases the expected loser is a slot with weight 9 and the winner a program
    // with weight 0, so only the match can decide. The later cases make everything before the
    // tested step equal.
    const Case cases[] = {
        {"the beginning before a word's beginning",
         {&program, MatchOf(MatchPlace::Prefix, false), 0},
         {&slot, MatchOf(MatchPlace::WordStart, false), 9}},
        {"a word's beginning before inside",
         {&program, MatchOf(MatchPlace::WordStart, false), 0},
         {&slot, MatchOf(MatchPlace::Inside, false), 9}},
        {"a primary text before a secondary one at the same place",
         {&program, MatchOf(MatchPlace::Prefix, false), 0},
         {&slot, MatchOf(MatchPlace::Prefix, true), 9}},
        {"a secondary beginning before a primary word's beginning",
         {&program, MatchOf(MatchPlace::Prefix, true), 0},
         {&slot, MatchOf(MatchPlace::WordStart, false), 9}},
        {"ran more often or lately",
         {&program, MatchOf(MatchPlace::Prefix, false), 2},
         {&slot, MatchOf(MatchPlace::Prefix, false), 1}},
        {"the kind", {&slot, 0, 1}, {&application, 0, 1}},
        {"the shorter name", {&program, 0, 0}, {&longer, 0, 0}},
        {"the letters", {&program, 0, 0}, {&other, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Asked in both directions, because an order that said yes to both would not be usable for
        // sorting.
        EXPECT_TRUE(RanksBefore(c.first, c.second));
        EXPECT_FALSE(RanksBefore(c.second, c.first));
    }
    const FindHit same{&program, 0, 0};
    // A hit must not rank before itself; standard sorting requires a strict order.
    EXPECT_FALSE(RanksBefore(same, same));
}

}  // namespace
}  // namespace tovix
