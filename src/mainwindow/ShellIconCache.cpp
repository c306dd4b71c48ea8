/*
 * Answers icon requests from a table keyed by absolute path, reusing an entry only while the
 * file's present stamp equals the one stored with it.
 */
#include "mainwindow/ShellIconCache.h"

namespace tovix {

ShellIconCache::Stamp ShellIconCache::StampOf(const QFileInfo& file) {
    return Stamp{file.isDir(),
                 file.isExecutable(),
                 file.size(),
                 file.lastModified(),
                 file.metadataChangeTime(),
                 QIcon::themeName()};
}

QIcon ShellIconCache::icon(const QFileInfo& file, const LookUp& lookUp) {
    const QString path = file.absoluteFilePath();
    if (!file.exists()) {
        kept_.remove(path);
        return QIcon();
    }
    // Taken before the lookup, so a file that changes while lookUp runs is stored under its old
    // stamp and looked up again next time.
    Stamp stamp = StampOf(file);
    const auto known = kept_.constFind(path);
    if (known != kept_.constEnd() && known->stamp == stamp) {
        return known->icon;
    }
    QIcon icon = RenderedOnDemand(
        lookUp(file), [lookUp, file] { return lookUp(file); }, shelf_);
    kept_.insert(path, Kept{std::move(stamp), icon});
    return icon;
}

}  // namespace tovix
