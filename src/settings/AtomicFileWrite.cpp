#include "settings/AtomicFileWrite.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

namespace tovix {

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
    return ::chmod(native.constData(), 0700) == 0;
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
