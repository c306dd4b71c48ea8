/*
 * Writes and cleans up single files inside a folder that is opened and checked first. A path is
 * split into parent, folder and file name; OpenOwnFolder hands back a descriptor for the folder,
 * and the replacing or removing is then done relative to that descriptor, not by walking the path
 * again. A folder that cannot be used ends each operation before any file is touched.
 */
#include "settings/AtomicFileWrite.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>

#include "settings/OwnFiles.h"

namespace tovix {

namespace {

// The file's folder, opened as one of the program's own below the user's
// place for it.
OwnFolder OpenFileFolder(const QString& path, MissingFolder missing) {
    // For "/a/b/c.ini" this is "/a/b", so OpenOwnFolder gets "/a" as the user's place and "b" as
    // the folder to check.
    const QFileInfo folder(QFileInfo(path).absolutePath());
    return OpenOwnFolder(folder.absolutePath(), {folder.fileName()},
                         FolderCheck::NotWritableByOthers, missing);
}

}  // namespace

bool EnsurePrivateFolder(const QString& folder) {
    const QFileInfo info(QFileInfo(folder).absoluteFilePath());
    return bool(OpenOwnFolder(info.absolutePath(), {info.fileName()},
                              FolderCheck::NotWritableByOthers, MissingFolder::Make)
                    .fd);
}

AtomicWriteResult ReplaceFileAtomically(const QString& path, const QByteArray& bytes) {
    AtomicWriteResult result;
    const OwnFolder folder = OpenFileFolder(path, MissingFolder::Make);
    if (!folder.fd) {
        result.error = QStringLiteral("cannot use the folder %1: %2")
                           .arg(QFileInfo(path).absolutePath(), folder.problem);
        return result;
    }
    const OwnFileWrite written = ReplaceOwnFile(
        folder.fd.get(), QFile::encodeName(QFileInfo(path).fileName()), bytes, FolderSync::Sync);
    if (!written.ok) {
        result.error = QString::fromLocal8Bit(std::strerror(written.error));
        return result;
    }
    result.ok = true;
    // This stat goes by the path, not the descriptor, so it may meet a file that another program
    // has put there since the rename; inode and device tell whether it is still ours.
    result.fingerprint = StatFingerprint(QFile::encodeName(path));
    if (!result.fingerprint.present() || result.fingerprint.inode != written.inode ||
        result.fingerprint.device != written.device) {
        // Not our file any more: a fingerprint no stat can match.
        result.fingerprint.kind = FileFingerprint::Kind::Present;
        result.fingerprint.inode = written.inode;
        result.fingerprint.device = written.device;
        result.fingerprint.size = -1;
    }
    return result;
}

int RemoveLeftoverCopies(const QString& path, std::int64_t beforeNs) {
    const OwnFolder folder = OpenFileFolder(path, MissingFolder::Leave);
    if (!folder.fd) {
        return 0;
    }
    // Compared as encoded bytes, the form in which the folder lists its names.
    const QByteArray name = QFile::encodeName(QFileInfo(path).fileName());
    return RemoveLeftoverCopies(
        folder.fd.get(), [&](QByteArrayView base) { return base == name; }, beforeNs);
}

}  // namespace tovix
