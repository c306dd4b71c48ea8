#include "engine/FolderQueue.h"

#include <utility>

namespace tovix {

FolderQueue::FolderQueue(QString start, PathSyntax syntax)
    : start_(std::move(start)), syntax_(syntax), cachedPath_(start_) {}

void FolderQueue::append(qsizetype parent, const QString& name) {
    const QByteArray bytes = name.toUtf8();
    entries_.push_back({static_cast<std::int32_t>(parent),
                        static_cast<std::uint32_t>(names_.size()),
                        static_cast<std::uint32_t>(bytes.size())});
    names_.append(bytes);
}

QString FolderQueue::joined(const QString& parent, const Entry& entry) const {
    const QString name = QString::fromUtf8(names_.constData() + entry.nameAt,
                                           static_cast<qsizetype>(entry.nameBytes));
    return syntax_.joinFolder(syntax_.joinFolder(parent, name), QString());
}

QString FolderQueue::parentPath(qsizetype parent) {
    if (parent == cachedParent_) {
        return cachedPath_;
    }
    // Up to the start folder or to the folder last put together, then down
    // again; a search's folders mostly share their parent with the one before.
    std::vector<qsizetype> chain;
    qsizetype at = parent;
    while (at != kStart && at != cachedParent_) {
        chain.push_back(at);
        at = entries_[static_cast<std::size_t>(at)].parent;
    }
    QString path = at == kStart ? start_ : cachedPath_;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        path = joined(path, entries_[static_cast<std::size_t>(*it)]);
    }
    cachedParent_ = parent;
    cachedPath_ = path;
    return path;
}

QString FolderQueue::path(qsizetype i) {
    const Entry& entry = entries_[static_cast<std::size_t>(i)];
    return joined(parentPath(entry.parent), entry);
}

}  // namespace tovix
