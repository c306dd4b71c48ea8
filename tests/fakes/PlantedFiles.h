#pragma once
// Files a test plants where the program will look: written whole, handed
// to another user, links, FIFOs and device nodes; and what a folder holds,
// to see that nothing in it changed.

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstring>

namespace tovix {

// A user id that is not ours, for what another user plants.
inline constexpr uid_t kOtherUser = 65534;

// Writes the file with exactly these bytes; false when it cannot.
inline bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// A socket at the path with the given mode, as a program that listens there
// leaves it; false when it cannot be made.
inline bool PlantSocket(const QString& path, mode_t mode) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    if (native.size() >= static_cast<int>(sizeof(address.sun_path))) {
        return false;
    }
    std::memcpy(address.sun_path, native.constData(), static_cast<size_t>(native.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound && ::chmod(native.constData(), mode) == 0;
}

// Gives the file (or the link itself) to owner; false when it cannot.
inline bool SetOwner(const QString& path, uid_t owner) {
    return ::lchown(QFile::encodeName(path).constData(), owner, static_cast<gid_t>(-1)) == 0;
}

// A symbolic link at path that leads to target; false when it cannot.
inline bool PlantLink(const QString& target, const QString& path) {
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) ==
           0;
}

inline bool PlantFifo(const QString& path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// A device node like /dev/null; false where none can be made (not root,
// or a file system mounted without device nodes).
inline bool PlantNullDevice(const QString& path) {
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

// What the folder holds, every name below it with what it is (links not
// followed): its kind, inode, mode, owner and, for a file, its bytes, for
// a link where it leads. Equal descriptions: nothing in it changed.
inline QStringList DescribeFolder(const QString& folder) {
    QStringList described;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat status {};
        ::lstat(QFile::encodeName(path).constData(), &status);
        QString line = QStringLiteral("%1 kind %2 inode %3 mode %4 owner %5")
                           .arg(path)
                           .arg(status.st_mode & S_IFMT, 0, 8)
                           .arg(status.st_ino)
                           .arg(status.st_mode & 07777, 0, 8)
                           .arg(status.st_uid);
        if (S_ISREG(status.st_mode)) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly)) {
                line += QStringLiteral(" bytes ") + QString::fromLatin1(file.readAll().toHex());
            }
        } else if (S_ISLNK(status.st_mode)) {
            line += QStringLiteral(" to ") + QFile::symLinkTarget(path);
        }
        described.push_back(line);
    }
    described.sort();
    return described;
}

}  // namespace tovix
