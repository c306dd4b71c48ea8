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
    Stamp stamp = StampOf(file);
    const auto found = kept_.constFind(path);
    if (found != kept_.constEnd() && found->stamp == stamp) {
        return found->icon;
    }
    QIcon icon = lookUp(file);
    kept_.insert(path, Kept{std::move(stamp), icon});
    return icon;
}

}  // namespace tovix
