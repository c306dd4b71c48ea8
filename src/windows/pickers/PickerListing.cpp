#include "windows/pickers/PickerListing.h"

#include <algorithm>
#include <numeric>

#include "windows/pickers/FilePattern.h"

namespace tovix {

namespace {

// Each name's letters folded as QString::compare(Qt::CaseInsensitive)
// folds them, one value per UTF-16 unit (a low surrogate after a high one
// stands for the whole character, folded), all names in one buffer: sorting
// then compares plain numbers instead of folding every letter of both
// names at every comparison.
struct FoldedKeys {
    std::vector<char32_t> units;
    std::vector<std::size_t> start;  // one more than there are names

    explicit FoldedKeys(const QStringList& names) {
        start.reserve(static_cast<std::size_t>(names.size()) + 1);
        for (const QString& name : names) {
            start.push_back(units.size());
            char16_t last = 0;
            for (const QChar c : name) {
                const char16_t unit = c.unicode();
                char32_t ucs4 = unit;
                if (QChar::isLowSurrogate(unit) && QChar::isHighSurrogate(last)) {
                    ucs4 = QChar::surrogateToUcs4(last, unit);
                }
                last = unit;
                units.push_back(QChar::toCaseFolded(ucs4));
            }
        }
        start.push_back(units.size());
    }

    // Below zero, zero or above, as the caseless comparison of the names.
    int compare(std::size_t a, std::size_t b) const {
        const char32_t* x = units.data() + start[a];
        const char32_t* y = units.data() + start[b];
        const std::size_t xn = start[a + 1] - start[a];
        const std::size_t yn = start[b + 1] - start[b];
        const std::size_t n = std::min(xn, yn);
        for (std::size_t i = 0; i < n; ++i) {
            if (x[i] != y[i]) {
                return x[i] < y[i] ? -1 : 1;
            }
        }
        return xn == yn ? 0 : (xn < yn ? -1 : 1);
    }
};

}  // namespace

void SortAsPersonReads(QStringList& names) {
    const FoldedKeys keys(names);
    std::vector<std::size_t> order(static_cast<std::size_t>(names.size()));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int caseless = keys.compare(a, b);
        return caseless != 0 ? caseless < 0
                             : names[static_cast<qsizetype>(a)] < names[static_cast<qsizetype>(b)];
    });
    QStringList sorted;
    sorted.reserve(names.size());
    for (const std::size_t i : order) {
        sorted.append(std::move(names[static_cast<qsizetype>(i)]));
    }
    names = std::move(sorted);
}

QStringList ListedNames(const std::vector<FileSystem::Entry>& entries, bool folders,
                        const QStringList& patterns) {
    QStringList names;
    for (const FileSystem::Entry& entry : entries) {
        if (entry.isDirectory != folders || entry.name.startsWith(u'.')) {
            continue;
        }
        if (!folders && !MatchesPatterns(entry.name, patterns)) {
            continue;
        }
        names.append(entry.name);
    }
    SortAsPersonReads(names);
    return names;
}

QStringList MatchingNames(const QStringList& sortedFiles, const QStringList& patterns) {
    QStringList names;
    for (const QString& name : sortedFiles) {
        if (MatchesPatterns(name, patterns)) {
            names.append(name);
        }
    }
    return names;
}

}  // namespace tovix
