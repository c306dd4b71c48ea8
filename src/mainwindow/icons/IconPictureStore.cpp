/*
 * Keeps encoded icon pictures in a folder, with a queue in memory in front of it. keep() only
 * fills the queue, under the hashed key; read() looks there first and then at the file;
 * writePending(), which the destructor calls too, empties the queue to disk. The folder is opened
 * when first needed and its descriptor reused, while state_ tells whether it is still to be looked
 * for, open or given up. Once it is given up, reading, keeping and writing do nothing.
 */
#include "mainwindow/icons/IconPictureStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <utility>

#include "mainwindow/icons/IconPictureFile.h"

namespace tovix {

namespace {

constexpr qsizetype kPictureNameLength = 64;  // SHA-256 in hex

// The store's folder as the user's cache folder and, below it, the levels
// that are the program's own: the folder and its parent.
struct FolderPlace {
    QString base;
    QStringList ownLevels;
};

FolderPlace PlaceOf(const QString& folder) {
    // For /a/b/TovixLanch/icons the own levels are TovixLanch and icons, and the base is /a/b. For
    // /x the single level is the own one and the base is /.
    QStringList parts =
        QDir::cleanPath(QDir(folder).absolutePath()).split(u'/', Qt::SkipEmptyParts);
    const qsizetype own = std::min<qsizetype>(2, parts.size());
    FolderPlace place;
    place.ownLevels = parts.mid(parts.size() - own);
    parts.resize(parts.size() - own);
    place.base = u'/' + parts.join(u'/');
    return place;
}

OwnFolder OpenFolder(const QString& folder, MissingFolder missing) {
    const FolderPlace place = PlaceOf(folder);
    return OpenOwnFolder(place.base, place.ownLevels, FolderCheck::UserOnly, missing);
}

bool IsPictureName(QByteArrayView name) {
    // Lower-case hex only, as toHex() in nameOf writes it.
    return name.size() == kPictureNameLength && std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace

IconPictureStore::IconPictureStore(QString folder) : folder_(std::move(folder)) {
    if (folder_.isEmpty()) {
        state_ = FolderState::Unusable;
    }
}

IconPictureStore::~IconPictureStore() {
    writePending();
}

QString IconPictureStore::DefaultFolder() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty()) {
        return QString();
    }
    return cache + QStringLiteral("/TovixLanch/icons");
}

QByteArray IconPictureStore::nameOf(const QByteArray& key) {
    return QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex();
}

int IconPictureStore::openFolder(MissingFolder make) {
    if (state_ == FolderState::Open) {
        return folderFd_.get();
    }
    if (state_ == FolderState::Unusable) {
        return -1;
    }
    OwnFolder opened = OpenFolder(folder_, make);
    if (opened.fd) {
        folderFd_ = std::move(opened.fd);
        state_ = FolderState::Open;
        return folderFd_.get();
    }
    // Missing: looked for again at the next read, made at the next write.
    if (!(opened.missing() && make == MissingFolder::Leave)) {
        // Final for this object: the folder was refused, or could not be had even with Make.
        state_ = FolderState::Unusable;
    }
    return -1;
}

std::optional<QImage> IconPictureStore::read(const QByteArray& key) {
    if (state_ == FolderState::Unusable) {
        return std::nullopt;
    }
    const QByteArray name = nameOf(key);
    // A picture still in the queue is newer than any file under its name, so it is answered from
    // here.
    if (const auto pending = pending_.constFind(name); pending != pending_.constEnd()) {
        return *pending;
    }
    const int fd = openFolder(MissingFolder::Leave);
    if (fd < 0) {
        return std::nullopt;
    }
    const OwnFileRead file = ReadOwnFile(fd, name, kLargestFileBytes);
    switch (file.state) {
        case OwnFileRead::State::Read:
            // Called before decoding, so a file that then turns out not to hold a picture gives a
            // call too.
            if (workArrived_) {
                workArrived_();
            }
            return DecodeIconPicture(file.bytes);
        case OwnFileRead::State::NotOurs:
            // Cleared, never followed: the picture is drawn and written anew.
            ClearName(fd, name);
            return std::nullopt;
        // The file is left in its place; a picture kept later for the same key is written over its
        // name.
        case OwnFileRead::State::Missing:
        case OwnFileRead::State::TooLarge:
        case OwnFileRead::State::Failed:
            break;
    }
    return std::nullopt;
}

void IconPictureStore::keep(const QByteArray& key, const QImage& picture) {
    if (state_ != FolderState::Unusable) {
        pending_.insert(nameOf(key), picture);
        if (workArrived_) {
            workArrived_();
        }
    }
}

void IconPictureStore::writePending() {
    // The queue is emptied first, so a picture that fails to be written is not tried again at the
    // next call.
    const QHash<QByteArray, QImage> pending = std::exchange(pending_, {});
    for (auto it = pending.constBegin();
         it != pending.constEnd() && state_ != FolderState::Unusable; ++it) {
        write(it.key(), it.value());
    }
}

bool IconPictureStore::write(const QByteArray& name, const QImage& picture) {
    const QByteArray bytes = EncodeIconPicture(picture);
    if (bytes.isEmpty()) {
        return false;
    }
    // A second attempt after clearing an empty folder in the picture's
    // place, or after the folder itself was removed meanwhile (a cache
    // cleaned by hand).
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Usually the descriptor already open; after ENOENT the second attempt opens the folder by
        // its path and makes it if need be.
        const int fd = openFolder(MissingFolder::Make);
        if (fd < 0) {
            return false;
        }
        // Not the folder's flush: a rename a power loss takes away costs
        // one picture drawn again.
        const OwnFileWrite written = ReplaceOwnFile(fd, name, bytes, FolderSync::Skip);
        if (written.ok) {
            return true;
        }
        if (written.error == EISDIR) {
            if (!ClearName(fd, name)) {
                return false;
            }
        } else if (written.error == ENOENT) {
            // The descriptor still refers to the folder that was removed, so it is dropped and the
            // state put back, or openFolder would return it again.
            folderFd_.reset();
            state_ = FolderState::NotLooked;
        } else {
            return false;
        }
    }
    return false;
}

void IconPictureStore::tidy() {
    const int fd = openFolder(MissingFolder::Leave);
    if (fd < 0) {
        return;
    }
    // Every name but folders: the leftovers of a write cut short are files
    // too.
    std::vector<FolderEntry> files = ListFolder(fd);
    std::erase_if(files, [](const FolderEntry& entry) { return S_ISDIR(entry.status.st_mode); });
    if (files.size() <= std::size_t(kMostFiles)) {
        return;
    }
    // Newest first.
    std::sort(files.begin(), files.end(), [](const FolderEntry& a, const FolderEntry& b) {
        return a.status.st_mtim.tv_sec != b.status.st_mtim.tv_sec
                   ? a.status.st_mtim.tv_sec > b.status.st_mtim.tv_sec
                   : a.status.st_mtim.tv_nsec > b.status.st_mtim.tv_nsec;
    });
    // With 2003 files, indexes 2000 to 2002 are removed. Only the modification time counts, so
    // reading a picture does not make it newer.
    for (std::size_t i = kMostFiles; i < files.size(); ++i) {
        ::unlinkat(fd, files[i].name.constData(), 0);
    }
}

int IconPictureStore::RemoveLeftoverCopies(const QString& folder, std::int64_t beforeNs) {
    if (folder.isEmpty()) {
        return 0;
    }
    const OwnFolder opened = OpenFolder(folder, MissingFolder::Leave);
    // The tovix:: is needed: inside the class the bare name finds this member, which takes other
    // arguments.
    return opened.fd ? tovix::RemoveLeftoverCopies(opened.fd.get(), IsPictureName, beforeNs) : 0;
}

}  // namespace tovix
