#include "platform/linux/LinuxFileSystem.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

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
    const QDir folder(path);
    const QFileInfoList infos = folder.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    entries.reserve(static_cast<std::size_t>(infos.size()));
    for (const QFileInfo& info : infos) {
        entries.push_back({info.fileName(), info.isDir()});
    }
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
