#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "engine/RunCounts.h"
#include "engine/find/FindCatalog.h"
#include "engine/find/FindItem.h"

namespace tovix {

class SettingsStore;

// How often and how lately each text ran, from the launcher's own record of
// runs: the counts of section "RUNCOUNT" (RunCounts.h) and the nine places
// of the history. A text's weight is its count, worth less the more runs
// have happened since it ran last:
//     weight = count * 32 / (32 + runs since)
// so a text run five times lately comes before one run five times long ago,
// and one run twenty times long ago before one run once lately. A history
// text without a count (written before counts were kept) counts once, run
// as many runs ago as its place says.
class RunRecord {
  public:
    RunRecord() = default;
    RunRecord(const QStringList& history, const std::vector<RunCount>& counts);

    // The weight of one text (compared without regard to letter case); 0
    // for a text that never ran.
    double WeightOf(const QString& text) const;
    // The largest weight of an item's run keys.
    double WeightOf(const FindItem& item) const;

  private:
    QHash<QString, double> weights_;  // by the upper-cased text
};

RunRecord ReadRunRecord(SettingsStore& store);

// One row found, with what ranks it.
struct FindHit {
    const FindItem* item = nullptr;
    FindMatch match = 0;
    double weight = 0;
};

// The order of the rows: how well they match (the beginning of a name, of
// a word of it, inside it; primary texts before secondary ones), then how
// often and lately they ran, then their kind (FindKind's order), then the
// shorter name, then the names in the order of their folded letters.
bool RanksBefore(const FindHit& a, const FindHit& b);

}  // namespace tovix
