/*
 * Decides whether a folder may serve as the user's runtime folder, answering an empty text when it
 * may not; the form without arguments supplies the environment's folder and the real user id to
 * the one that tests them.
 */
#include "platform/linux/RuntimeFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

namespace tovix {

bool IsPrivateFolder(const QString& folder, uid_t user) {
    struct stat status;
    // The mask drops the set-id and sticky bits, so 01700 passes while 0750 fails. An empty name
    // is refused before any system call.
    return !folder.isEmpty() && ::lstat(QFile::encodeName(folder).constData(), &status) == 0 &&
           S_ISDIR(status.st_mode) && status.st_uid == user && (status.st_mode & 0777) == 0700;
}

QString PrivateRuntimeFolder(const QString& runtimeFolder, uid_t user) {
    if (!runtimeFolder.startsWith(u'/') || !IsPrivateFolder(runtimeFolder, user)) {
        return QString();
    }
    return QDir::cleanPath(runtimeFolder);
}

QString PrivateRuntimeFolder() {
    const QByteArray bytes = qgetenv("XDG_RUNTIME_DIR");
    const QString folder = QFile::decodeName(bytes);
    // A name that does not survive the round trip would name another folder.
    if (QFile::encodeName(folder) != bytes) {
        return QString();
    }
    return PrivateRuntimeFolder(folder, ::getuid());
}

}  // namespace tovix
