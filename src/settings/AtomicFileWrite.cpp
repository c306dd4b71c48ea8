#include "settings/AtomicFileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

namespace tovix {

namespace {

// A new name (a rename, a folder made) lasts through a power loss only once
// the folder that records it is on disk too. The change has happened
// either way, so a folder that cannot be synced (a file system that does
// not support it) changes nothing about the result.
void SyncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool EnsurePrivateFolder(const QString& folder) {
    const QByteArray native = QFile::encodeName(folder);
    struct stat status;
    if (::stat(native.constData(), &status) == 0) {
        return S_ISDIR(status.st_mode);
    }
    const QString parent = QFileInfo(folder).absolutePath();
    if (parent != folder && !EnsurePrivateFolder(parent)) {
        return false;
    }
    if (::mkdir(native.constData(), 0700) != 0) {
        return errno == EEXIST;
    }
    // mkdir takes the umask off; the folder is ours alone whatever it says.
    if (::chmod(native.constData(), 0700) != 0) {
        return false;
    }
    SyncFolder(parent);
    return true;
}

AtomicWriteResult ReplaceFileAtomically(const QString& path, const QByteArray& bytes) {
    AtomicWriteResult result;
    const QString folder = QFileInfo(path).absolutePath();
    if (!EnsurePrivateFolder(folder)) {
        result.error = QStringLiteral("cannot create the folder %1").arg(folder);
        return result;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error = file.errorString();
        return result;
    }
    struct stat written;
    if (::fchmod(file.handle(), 0600) != 0 || file.write(bytes) != bytes.size() || !file.flush() ||
        ::fstat(file.handle(), &written) != 0) {
        result.error = file.errorString();
        file.cancelWriting();
        return result;
    }
    if (!file.commit()) {
        result.error = file.errorString();
        return result;
    }
    SyncFolder(folder);
    result.ok = true;
    result.fingerprint = StatFingerprint(QFile::encodeName(path));
    if (!result.fingerprint.present() || result.fingerprint.inode != written.st_ino ||
        result.fingerprint.device != written.st_dev) {
        // Not our file any more: a fingerprint no stat can match.
        result.fingerprint.kind = FileFingerprint::Kind::Present;
        result.fingerprint.inode = written.st_ino;
        result.fingerprint.device = written.st_dev;
        result.fingerprint.size = -1;
    }
    return result;
}

}  // namespace tovix
