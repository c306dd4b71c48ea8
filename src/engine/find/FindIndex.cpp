/*
 * Answers a typed text from three catalogs (the words, the store's part and the installed part) by
 * merging their matches into one ranked list. Each catalog has a list of weights taken from the
 * run record and computed again when either is replaced, so a search only looks them up. Both
 * public searches go through Search and differ only in its filter.
 */
#include "engine/find/FindIndex.h"

#include <algorithm>

#include "engine/find/FindEntries.h"
#include "engine/find/FindQuery.h"

namespace tovix {

FindIndex::FindIndex()
    : words_(WordFindEntries()), installed_(std::make_shared<const FindCatalog>()) {
    Weigh(words_, wordWeights_);
}

// Weight i belongs to item i of the catalog. Search relies on this, so whatever replaces a catalog
// must weigh it again.
void FindIndex::Weigh(const FindCatalog& catalog, std::vector<double>& weights) const {
    weights.clear();
    weights.reserve(catalog.size());
    for (const FindItem& item : catalog.items()) {
        weights.push_back(record_.WeightOf(item));
    }
}

void FindIndex::SetInstalled(std::shared_ptr<const FindCatalog> installed) {
    // Never null, as installed() and Search dereference it: a null catalog becomes an empty one.
    installed_ = installed ? std::move(installed) : std::make_shared<const FindCatalog>();
    Weigh(*installed_, installedWeights_);
}

void FindIndex::SetStorePart(FindCatalog store) {
    store_ = std::move(store);
    Weigh(store_, storeWeights_);
}

void FindIndex::SetRunRecord(RunRecord record) {
    record_ = std::move(record);
    Weigh(words_, wordWeights_);
    Weigh(store_, storeWeights_);
    Weigh(*installed_, installedWeights_);
}

std::vector<FindHit> FindIndex::Search(const QString& typed, std::size_t limit,
                                       bool applicationsOnly) const {
    std::vector<FindHit> hits;
    const FindQuery query = PrepareFindQuery(typed);
    if (query.isEmpty() || limit == 0) {
        return hits;
    }
    const Part parts[] = {{&words_, &wordWeights_},
                          {&store_, &storeWeights_},
                          {installed_.get(), &installedWeights_}};
    for (const Part& part : parts) {
        const std::vector<FindItem>& items = part.catalog->items();
        part.catalog->MatchEach(query, [&](std::size_t i, FindMatch match) {
            if (!applicationsOnly || items[i].kind == FindKind::Application) {
                hits.push_back({&items[i], match, (*part.weights)[i]});
            }
        });
    }
    // With 40 hits and a limit of 8 only the best 8 are put in order and the rest dropped; with 3
    // hits all 3 are kept.
    const std::size_t kept = std::min(limit, hits.size());
    std::partial_sort(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(kept), hits.end(),
                      RanksBefore);
    hits.resize(kept);
    return hits;
}

std::vector<FindHit> FindIndex::Find(const QString& typed, std::size_t limit) const {
    return Search(typed, limit, false);
}

std::vector<FindHit> FindIndex::FindApplications(const QString& typed, std::size_t limit) const {
    return Search(typed, limit, true);
}

}  // namespace tovix
