#pragma once

#include <QString>
#include <vector>

#include "engine/find/FindRanking.h"

namespace tovix {

// What the forms ask of the index of runnable things: the best rows for a
// typed text. The rows' items live until the next call.
class Finder {
  public:
    virtual ~Finder() = default;
    // The best rows of every kind, at most `limit`, best first.
    virtual std::vector<FindHit> Find(const QString& typed, std::size_t limit) = 0;
    // The best installed applications only.
    virtual std::vector<FindHit> FindApplications(const QString& typed, std::size_t limit) = 0;
};

}  // namespace tovix
