/*
 * Gives files their icons and remembers each, a null one included, under the file's path for as
 * long as its stamp stays the same. Behind that come the pictures in the store, whose key holds
 * the stamp as well, and last the lookup. Icons that came from the store are checked afterwards,
 * one per call of checkOneStoredIcon, through weak references that do not keep dropped icons
 * alive.
 */
#include "mainwindow/icons/ShellIconCache.h"

#include <utility>

namespace tovix {

namespace {
// Goes up when what a key stands for changes: every picture kept before is
// then simply not found again.
constexpr int kStoreKeyVersion = 1;
}  // namespace

ShellIconCache::Stamp ShellIconCache::StampOf(const QFileInfo& file) {
    // The metadata change time also moves on a chmod, which leaves the modification time alone.
    // With the theme's name in the stamp, a switch of theme makes every icon kept under the old
    // one out of date.
    return Stamp{file.isDir(),        file.isExecutable(),       file.size(),
                 file.lastModified(), file.metadataChangeTime(), QIcon::themeName()};
}

QByteArray ShellIconCache::StoreKeyOf(const QString& path, const Stamp& stamp) {
    // The labels keep neighbouring values apart: size 12 and modified 3 cannot read like size 1
    // and modified 23.
    return "tovixlanch file icon " + QByteArray::number(kStoreKeyVersion) + "\npath " +
           path.toUtf8() + "\nkind " + (stamp.isDir ? "folder" : "file") +
           (stamp.isExecutable ? " executable" : "") + "\nsize " + QByteArray::number(stamp.size) +
           "\nmodified " + QByteArray::number(stamp.modified.toMSecsSinceEpoch()) + "\nchanged " +
           QByteArray::number(stamp.changed.toMSecsSinceEpoch()) + "\ntheme " +
           stamp.theme.toUtf8();
}

// Holds for icons made from now on; those in kept_ stay as they are. The store is only pointed to,
// so it must outlive the pictures that use it.
void ShellIconCache::useStore(IconPictureStore* store, QList<int> shownSizes) {
    store_ = store;
    shownSizes_ = std::move(shownSizes);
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
    StoredPictures stored;
    if (store_) {
        stored = StoredPictures{store_, StoreKeyOf(path, stamp)};
    }
    // The file and lookUp are captured by value, as the lookup may run long after this call has
    // returned.
    std::shared_ptr<IconPictures> pictures =
        StoredOrFound([lookUp, file] { return lookUp(file); }, shelf_, stored, shownSizes_);
    if (!pictures) {
        kept_.insert(path, Kept{std::move(stamp), QIcon()});
        return QIcon();
    }
    if (store_) {
        // A size first shown later may come from the store as well.
        stored_.append(pictures);
    }
    QIcon icon = IconOf(pictures);
    kept_.insert(path, Kept{std::move(stamp), icon});
    return icon;
}

std::shared_ptr<IconPictures> ShellIconCache::firstUnchecked() {
    for (auto it = stored_.begin(); it != stored_.end();) {
        std::shared_ptr<IconPictures> pictures = it->lock();
        if (!pictures) {
            it = stored_.erase(it);
        } else if (pictures->hasUncheckedPictures()) {
            // The search ends here, so expired references further on wait for a later call.
            return pictures;
        } else {
            ++it;
        }
    }
    return nullptr;
}

bool ShellIconCache::hasUncheckedIcons() {
    return firstUnchecked() != nullptr;
}

bool ShellIconCache::checkOneStoredIcon() {
    // False covers an unchanged icon, one that is no longer found and having nothing to check.
    const std::shared_ptr<IconPictures> pictures = firstUnchecked();
    return pictures && pictures->checkStoredPictures();
}

}  // namespace tovix
