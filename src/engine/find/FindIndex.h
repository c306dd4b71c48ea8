#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "engine/find/FindCatalog.h"
#include "engine/find/FindRanking.h"

namespace tovix {

// Everything that can be run, found from a few typed letters: the "@"
// words, the store's part (slots and history) and the installed part
// (applications and programs on PATH), ranked by FindRanking's order. The
// parts are handed in whole (FindIndexKeeper keeps them fresh); the index
// only answers. Used on one thread.
class FindIndex {
  public:
    FindIndex();

    void SetInstalled(std::shared_ptr<const FindCatalog> installed);
    void SetStorePart(FindCatalog store);
    void SetRunRecord(RunRecord record);

    const FindCatalog& installed() const { return *installed_; }
    const FindCatalog& storePart() const { return store_; }

    // The best rows for a typed text, at most `limit`, best first. Empty for
    // a text of blanks only. The items live until the part that holds them
    // is replaced.
    std::vector<FindHit> Find(const QString& typed, std::size_t limit) const;
    // The same among the installed applications only.
    std::vector<FindHit> FindApplications(const QString& typed, std::size_t limit) const;

  private:
    struct Part {
        const FindCatalog* catalog;
        const std::vector<double>* weights;
    };
    std::vector<FindHit> Search(const QString& typed, std::size_t limit,
                                bool applicationsOnly) const;
    void Weigh(const FindCatalog& catalog, std::vector<double>& weights) const;

    FindCatalog words_;
    FindCatalog store_;
    std::shared_ptr<const FindCatalog> installed_;
    RunRecord record_;
    std::vector<double> wordWeights_;
    std::vector<double> storeWeights_;
    std::vector<double> installedWeights_;
};

}  // namespace tovix
