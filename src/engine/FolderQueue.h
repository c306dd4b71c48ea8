#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "engine/PathSyntax.h"

namespace tovix {

// The folders a breadth-first search has still to visit, kept small: each
// one is its name in UTF-8 and the place of the folder it was listed in, not
// its whole path, so a search through a hundred thousand folders holds a
// few megabytes rather than tens. A folder's path is put together when it
// is visited, exactly as joining each name to its parent's path would give
// it (PathSyntax::joinFolder, then a separator). Pure: no files here.
class FolderQueue {
  public:
    // The start folder, as the search was given it.
    static constexpr qsizetype kStart = -1;

    FolderQueue(QString start, PathSyntax syntax);

    // A subfolder of the folder at parent (kStart for the start folder,
    // else an earlier place in the queue), by its own name.
    void append(qsizetype parent, const QString& name);
    qsizetype size() const { return static_cast<qsizetype>(entries_.size()); }

    // The path of the folder at i, ending in a separator. Quickest when
    // called in order, as a search visits them.
    QString path(qsizetype i);

  private:
    struct Entry {
        std::int32_t parent;
        std::uint32_t nameAt;
        std::uint32_t nameBytes;
    };
    QString parentPath(qsizetype parent);
    QString joined(const QString& parent, const Entry& entry) const;

    QString start_;
    PathSyntax syntax_;
    std::vector<Entry> entries_;
    QByteArray names_;
    // The last parent whose path was put together, and that path.
    qsizetype cachedParent_ = kStart;
    QString cachedPath_;
};

}  // namespace tovix
