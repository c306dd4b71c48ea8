#pragma once

#include <QStringList>
#include <vector>

#include "platform/FileSystem.h"

namespace tovix {

// The names a picker's list shows from a folder's entries: the subfolders
// (folders true) or the files matching the patterns (FilePattern.h; every
// file when there are none). Hidden entries (a leading ".") are never
// listed. Sorted as a person reads them: letter case ignored, then exactly,
// so the order is the same on every machine.
QStringList ListedNames(const std::vector<FileSystem::Entry>& entries, bool folders,
                        const QStringList& patterns = {});

// Sorts names in that order: letter case ignored as QString::compare with
// Qt::CaseInsensitive ignores it, then exactly.
void SortAsPersonReads(QStringList& names);

// The names of a sorted list of files that match the patterns, in its
// order (every one when there are no patterns).
QStringList MatchingNames(const QStringList& sortedFiles, const QStringList& patterns);

}  // namespace tovix
