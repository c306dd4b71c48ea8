#include "app/LockFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

namespace tovix {

namespace {

QString Problem(const QString& folder, const QString& reason) {
    return QStringLiteral("二重起動の確認に使うフォルダが使えません。\r\n") + folder +
           QStringLiteral("\r\n") + reason +
           QStringLiteral(
               "\r\nこのフォルダを取り除くか、XDG_RUNTIME_DIR "
               "を設定してから起動し直してください。");
}

// Why the folder is not private; empty when it is.
QString NotPrivateReason(const struct stat& status, uid_t user) {
    if (!S_ISDIR(status.st_mode)) {
        return QStringLiteral("フォルダではありません。");
    }
    if (status.st_uid != user) {
        return QStringLiteral("他のユーザーのフォルダです。");
    }
    if ((status.st_mode & 0777) != 0700) {
        return QStringLiteral("他のユーザーもアクセスできるフォルダです。");
    }
    return QString();
}

}  // namespace

bool IsPrivateFolder(const QString& folder, uid_t user) {
    struct stat status;
    return !folder.isEmpty() && ::lstat(QFile::encodeName(folder).constData(), &status) == 0 &&
           NotPrivateReason(status, user).isEmpty();
}

LockFolder ChooseLockFolder(const QString& runtimeFolder, const QString& temporaryFolder,
                            uid_t user) {
    if (IsPrivateFolder(runtimeFolder, user)) {
        return {QDir::cleanPath(runtimeFolder), QString()};
    }
    const QString own =
        QDir::cleanPath(temporaryFolder + QStringLiteral("/tovixlanch-") + QString::number(user));
    const QByteArray native = QFile::encodeName(own);
    // Made with 0700 at once (the umask can only take bits away), so there
    // is no moment in which another user could enter it. When the name is
    // taken, whatever holds it is only looked at, never followed.
    if (::mkdir(native.constData(), 0700) == 0) {
        // A umask stricter than 077 would keep even us out.
        ::chmod(native.constData(), 0700);
    } else if (errno != EEXIST) {
        const int error = errno;
        return {QString(), Problem(own, QStringLiteral("フォルダを作れません: ") +
                                            QString::fromLocal8Bit(std::strerror(error)))};
    }
    struct stat status;
    if (::lstat(native.constData(), &status) != 0) {
        const int error = errno;
        return {QString(), Problem(own, QString::fromLocal8Bit(std::strerror(error)))};
    }
    const QString reason = NotPrivateReason(status, user);
    if (!reason.isEmpty()) {
        return {QString(), Problem(own, reason)};
    }
    return {own, QString()};
}

LockFolder ChooseLockFolder() {
    return ChooseLockFolder(qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath(), ::getuid());
}

}  // namespace tovix
