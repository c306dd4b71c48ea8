#include "windows/pickers/PickerListing.h"

#include <algorithm>

#include "windows/pickers/FilePattern.h"

namespace tovix {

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
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int caseless = a.compare(b, Qt::CaseInsensitive);
        return caseless != 0 ? caseless < 0 : a < b;
    });
    return names;
}

}  // namespace tovix
