#pragma once
// Files a test plants where the program will look: written whole, and
// handed to another user.

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>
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

}  // namespace tovix
