/*
 * Turns the run counts and the history into one weight per text, and orders found rows by their
 * match first and that weight next. A weight is the number of runs, lessened the further the
 * text's last order lies behind the newest. Texts are keyed in upper case, so letter case does not
 * separate them.
 */
#include "engine/find/FindRanking.h"

#include <algorithm>

#include "engine/CommandHistory.h"
#include "engine/find/FindFolding.h"

namespace tovix {

namespace {

constexpr double kRecency = 32.0;

// 10 runs with 32 since weigh 10 * 32 / 64 = 5; one run with none since weighs 1. The clamp keeps
// the divisor at 32 or more.
double Weight(std::int64_t count, std::int64_t runsSince) {
    return static_cast<double>(count) * kRecency /
           (kRecency + static_cast<double>(std::max<std::int64_t>(runsSince, 0)));
}

}  // namespace

RunRecord::RunRecord(const QStringList& history, const std::vector<RunCount>& counts) {
    std::int64_t newest = 0;
    for (const RunCount& count : counts) {
        newest = std::max(newest, count.order);
    }
    for (const RunCount& count : counts) {
        double& weight = weights_[count.text.toUpper()];
        weight = std::max(weight, Weight(count.count, newest - count.order));
    }
    // A history text without a count is taken as one run and its place as the runs since: place 32
    // weighs 0.5. Of texts equal but for case the first place counts.
    for (qsizetype place = 0; place < history.size(); ++place) {
        if (history[place].isEmpty()) {
            continue;
        }
        const QString key = history[place].toUpper();
        if (!weights_.contains(key)) {
            weights_.insert(key, Weight(1, place));
        }
    }
}

double RunRecord::WeightOf(const QString& text) const {
    return text.isEmpty() ? 0.0 : weights_.value(text.toUpper(), 0.0);
}

double RunRecord::WeightOf(const FindItem& item) const {
    double weight = 0;
    if (weights_.isEmpty()) {
        return weight;
    }
    // The heaviest key counts; the weights are not added up.
    for (const QString& key : item.runKeys) {
        weight = std::max(weight, WeightOf(key));
    }
    return weight;
}

RunRecord ReadRunRecord(SettingsStore& store) {
    return RunRecord(ReadCommandHistory(store), ReadRunCounts(store));
}

bool RanksBefore(const FindHit& a, const FindHit& b) {
    if (a.match != b.match) {
        return a.match < b.match;
    }
    if (a.weight != b.weight) {
        return a.weight > b.weight;
    }
    if (a.item->kind != b.item->kind) {
        return a.item->kind < b.item->kind;
    }
    if (a.item->name.size() != b.item->name.size()) {
        return a.item->name.size() < b.item->name.size();
    }
    const int byLetters = FoldForFind(a.item->name).compare(FoldForFind(b.item->name));
    if (byLetters != 0) {
        return byLetters < 0;
    }
    // Equal names give false both ways, as the sort requires of its order.
    return a.item->name < b.item->name;
}

}  // namespace tovix
