#include "platform/linux/LinuxFileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace tovix {

bool LinuxFileSystem::exists(const QString& path) const {
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool LinuxFileSystem::isFile(const QString& path) const {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool LinuxFileSystem::isDirectory(const QString& path) const {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool LinuxFileSystem::isExecutableFile(const QString& path) const {
    if (path.isEmpty()) {
        return false;
    }
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

std::optional<qint64> LinuxFileSystem::fileSize(const QString& path) const {
    if (path.isEmpty()) {
        return std::nullopt;
    }
    const QFileInfo info(path);
    if (!info.isFile()) {
        return std::nullopt;
    }
    return info.size();
}

std::vector<FileSystem::Entry> LinuxFileSystem::listDirectory(const QString& path) const {
    std::vector<Entry> entries;
    if (path.isEmpty()) {
        return entries;
    }
    // readdir gives each entry's type with its name on most file systems, so
    // a walk over a large tree costs one system call per folder, not one
    // per entry. Links and file systems that leave the type open are
    // resolved with stat, so a link to a folder counts as a folder.
    const QByteArray folder = QFile::encodeName(path);
    DIR* stream = ::opendir(folder.constData());
    if (stream == nullptr) {
        return entries;
    }
    const int folderFd = ::dirfd(stream);
    while (const dirent* entry = ::readdir(stream)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) {
            continue;
        }
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat status {};
            isFolder = ::fstatat(folderFd, name, &status, 0) == 0 && S_ISDIR(status.st_mode);
        }
        entries.push_back({QFile::decodeName(name), isFolder});
    }
    ::closedir(stream);
    // Plain code-unit order: the same on every machine, whatever the locale.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

QString LinuxFileSystem::currentFolder() const {
    return QDir::currentPath();
}

bool LinuxFileSystem::setCurrentFolder(const QString& path) {
    return !path.isEmpty() && QDir::setCurrent(path);
}

bool LinuxFileSystem::makeFolder(const QString& path) {
    return !path.isEmpty() && QDir().mkdir(path);
}

}  // namespace tovix
