#include "mainwindow/ShellIconCache.h"

#include "mainwindow/RenderedIcon.h"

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
    const auto known = kept_.constFind(path);
    if (known != kept_.constEnd() && known->stamp == stamp) {
        return known->icon;
    }
    const QIcon found = lookUp(file);
    QIcon rendered;
    if (!found.isNull()) {
        auto shared = renderings_.constFind(found.cacheKey());
        if (shared == renderings_.constEnd()) {
            shared = renderings_.insert(found.cacheKey(), RenderedOnce(found));
        }
        rendered = *shared;
    }
    kept_.insert(path, Kept{std::move(stamp), rendered});
    return rendered;
}

}  // namespace tovix
