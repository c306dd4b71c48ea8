#include "engine/find/FindQuery.h"

#include "engine/find/FindFolding.h"
#include "engine/find/KanaReading.h"

namespace tovix {

FindQuery PrepareFindQuery(const QString& typed) {
    FindQuery query;
    // Folded first: the ideographic blank becomes a blank there.
    const QString folded = FoldForFind(typed);
    for (const QString& word : folded.split(u' ', Qt::SkipEmptyParts)) {
        const QString trimmed = word.trimmed();
        if (!trimmed.isEmpty()) {
            query.words.push_back({trimmed, TypedLatin(trimmed)});
        }
    }
    return query;
}

}  // namespace tovix
