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
    const RenderedIcon rendered = RenderAtSizes(lookUp(file), sizes_);
    QIcon icon;
    if (!rendered.icon.isNull()) {
        auto shared = pictures_.constFind(rendered.fingerprint);
        if (shared == pictures_.constEnd()) {
            shared = pictures_.insert(rendered.fingerprint, rendered.icon);
        }
        icon = *shared;
    }
    kept_.insert(path, Kept{std::move(stamp), icon});
    return icon;
}

}  // namespace tovix
