#include "mainwindow/icons/IconPictureStore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <utility>

#include "mainwindow/icons/IconPictureFile.h"

namespace tovix {

namespace {
constexpr QFile::Permissions kUserOnlyFolder =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions kUserOnlyFile = QFile::ReadOwner | QFile::WriteOwner;
}  // namespace

IconPictureStore::IconPictureStore(QString folder) : folder_(std::move(folder)) {
    unusable_ = folder_.isEmpty();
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

QString IconPictureStore::pathOf(const QByteArray& key) const {
    return folder_ + u'/' +
           QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex());
}

std::optional<QImage> IconPictureStore::read(const QByteArray& key) const {
    if (folder_.isEmpty()) {
        return std::nullopt;
    }
    const QString path = pathOf(key);
    if (const auto pending = pending_.constFind(path); pending != pending_.constEnd()) {
        return *pending;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // Only a plain file of a picture's size is read: a folder, a device or
    // a pipe in a picture's place is not.
    const QFileInfo info(file);
    if (!info.isFile() || file.size() > kLargestFileBytes) {
        return std::nullopt;
    }
    return DecodeIconPicture(file.read(kLargestFileBytes + 1));
}

bool IconPictureStore::makeFolder() {
    if (folderMade_) {
        return true;
    }
    if (unusable_) {
        return false;
    }
    // Each missing level made the user's alone, as the cache folder itself
    // should be.
    QDir dir;
    QString path;
    for (const QString& part : folder_.split(u'/', Qt::SkipEmptyParts)) {
        path += u'/' + part;
        if (!QFileInfo(path).isDir() && !dir.mkdir(path, kUserOnlyFolder)) {
            unusable_ = true;
            return false;
        }
    }
    folderMade_ = true;
    return true;
}

void IconPictureStore::keep(const QByteArray& key, const QImage& picture) {
    if (!unusable_) {
        pending_.insert(pathOf(key), picture);
    }
}

void IconPictureStore::writePending() {
    const QHash<QString, QImage> pending = std::exchange(pending_, {});
    for (auto it = pending.constBegin(); it != pending.constEnd() && !unusable_; ++it) {
        write(it.key(), it.value());
    }
}

bool IconPictureStore::write(const QString& path, const QImage& picture) {
    const QByteArray bytes = EncodeIconPicture(picture);
    if (bytes.isEmpty() || !makeFolder()) {
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(kUserOnlyFile) ||
        file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void IconPictureStore::tidy() {
    if (folder_.isEmpty()) {
        return;
    }
    QDir dir(folder_);
    if (!dir.exists()) {
        return;
    }
    // Newest first; QSaveFile's leftovers of a write cut short are files too.
    const QFileInfoList files =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Time);
    for (qsizetype i = kMostFiles; i < files.size(); ++i) {
        QFile::remove(files[i].absoluteFilePath());
    }
}

}  // namespace tovix
