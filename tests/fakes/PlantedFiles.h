#pragma once
// Files a test plants where the program will look: written whole, and
// handed to another user.

#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace tovix {

// A user id that is not ours, for what another user plants.
inline constexpr uid_t kOtherUser = 65534;

// Writes the file with exactly these bytes; false when it cannot.
inline bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// Gives the file (or the link itself) to owner; false when it cannot.
inline bool SetOwner(const QString& path, uid_t owner) {
    return ::lchown(QFile::encodeName(path).constData(), owner, static_cast<gid_t>(-1)) == 0;
}

}  // namespace tovix
