#include "platform/linux/LinuxFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/NativeName.h"

namespace tovix {

namespace {

// The tests ask the kernel directly, as QFileInfo does (links followed, no
// automount), without building a file information object for each: a
// resolution makes about ten of them. A path the kernel cannot be given
// (empty, with a NUL inside, which would cut it short, or with half a
// surrogate pair, which would reach the kernel as U+FFFD's bytes) names
// nothing.
std::optional<QByteArray> NativePath(const QString& path) {
    if (path.isEmpty() || !SurvivesAsNativeName(path)) {
        return std::nullopt;
    }
    QByteArray native = QFile::encodeName(path);
    if (native.contains('\0')) {
        return std::nullopt;
    }
    return native;
}

std::optional<struct stat> StatusOf(const QString& path) {
    const std::optional<QByteArray> native = NativePath(path);
    struct stat status {};
    if (!native || ::stat(native->constData(), &status) != 0) {
        return std::nullopt;
    }
    return status;
}

}  // namespace

bool LinuxFileSystem::exists(const QString& path) const {
    const std::optional<QByteArray> native = NativePath(path);
    return native && ::access(native->constData(), F_OK) == 0;
}

bool LinuxFileSystem::isFile(const QString& path) const {
    const std::optional<struct stat> status = StatusOf(path);
    return status && S_ISREG(status->st_mode);
}

bool LinuxFileSystem::isDirectory(const QString& path) const {
    const std::optional<struct stat> status = StatusOf(path);
    return status && S_ISDIR(status->st_mode);
}

bool LinuxFileSystem::isExecutableFile(const QString& path) const {
    // The kernel's own answer for this user (ACLs and noexec mounts
    // included), asked only of a regular file.
    const std::optional<QByteArray> native = NativePath(path);
    struct stat status {};
    return native && ::stat(native->constData(), &status) == 0 && S_ISREG(status.st_mode) &&
           ::access(native->constData(), X_OK) == 0;
}

std::optional<qint64> LinuxFileSystem::fileSize(const QString& path) const {
    const std::optional<struct stat> status = StatusOf(path);
    if (!status || !S_ISREG(status->st_mode)) {
        return std::nullopt;
    }
    return static_cast<qint64>(status->st_size);
}

namespace {

// A name of ASCII bytes alone is its own text; any other goes through the
// strict decoder.
std::optional<QString> NameText(const char* name) {
    const std::size_t length = std::strlen(name);
    for (std::size_t i = 0; i < length; ++i) {
        if (static_cast<unsigned char>(name[i]) >= 0x80) {
            return DecodeNativeName(QByteArrayView(name, static_cast<qsizetype>(length)));
        }
    }
    return QString::fromLatin1(name, static_cast<qsizetype>(length));
}

}  // namespace

std::vector<FileSystem::Entry> LinuxFileSystem::listDirectory(const QString& path) const {
    std::vector<Entry> entries = listDirectoryInAnyOrder(path);
    // Plain code-unit order: the same on every machine, whatever the locale.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

std::vector<FileSystem::Entry> LinuxFileSystem::listDirectoryInAnyOrder(const QString& path) const {
    std::vector<Entry> entries;
    if (path.isEmpty()) {
        return entries;
    }
    // readdir gives each entry's type with its name on most file systems, so
    // a walk over a large tree costs one system call per folder, not one
    // per entry. Links and file systems that leave the type open are
    // resolved with stat, so a link to a folder counts as a folder.
    const std::optional<QByteArray> folder = NativePath(path);
    DIR* stream = folder ? ::opendir(folder->constData()) : nullptr;
    if (stream == nullptr) {
        return entries;
    }
    const int folderFd = ::dirfd(stream);
    while (const dirent* entry = ::readdir(stream)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) {
            continue;
        }
        // A name that is not UTF-8 is left out: its text would name
        // another file (NativeName.h).
        std::optional<QString> text = NameText(name);
        if (!text) {
            continue;
        }
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat status {};
            isFolder = ::fstatat(folderFd, name, &status, 0) == 0 && S_ISDIR(status.st_mode);
        }
        entries.push_back({std::move(*text), isFolder});
    }
    ::closedir(stream);
    return entries;
}

QString LinuxFileSystem::currentFolder() const {
    const std::unique_ptr<char, decltype(&std::free)> folder(::getcwd(nullptr, 0), &std::free);
    if (!folder) {
        return QString();
    }
    return DecodeNativeName(folder.get()).value_or(QString());
}

bool LinuxFileSystem::setCurrentFolder(const QString& path) {
    return NativePath(path) && QDir::setCurrent(path);
}

bool LinuxFileSystem::makeFolder(const QString& path) {
    return NativePath(path) && QDir().mkdir(path);
}

}  // namespace tovix
