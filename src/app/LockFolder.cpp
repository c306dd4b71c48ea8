#include "app/LockFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

#include "settings/AtomicFileWrite.h"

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

LockFolder ChooseLockFolder(const QString& runtimeFolder, const QString& temporaryFolder,
                            uid_t user) {
    const QString runtime = PrivateRuntimeFolder(runtimeFolder, user);
    if (!runtime.isEmpty()) {
        return {runtime, QString()};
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

bool CanHoldTheLock(const QString& storeFolder, uid_t user) {
    const QByteArray native = QFile::encodeName(storeFolder);
    struct stat status;
    return !storeFolder.isEmpty() && ::stat(native.constData(), &status) == 0 &&
           S_ISDIR(status.st_mode) && status.st_uid == user && (status.st_mode & 022) == 0 &&
           ::access(native.constData(), W_OK | X_OK) == 0;
}

LockPlaces ChooseLockPlaces(const QString& storeFolder, const QString& runtimeFolder,
                            const QString& temporaryFolder, uid_t user) {
    // The store makes its folder the same way at its first write.
    EnsurePrivateFolder(storeFolder);
    if (CanHoldTheLock(storeFolder, user)) {
        LockPlaces places{{QDir::cleanPath(storeFolder)}, QString()};
        const QString runtime = PrivateRuntimeFolder(runtimeFolder, user);
        if (!runtime.isEmpty() && runtime != places.folders.front()) {
            places.folders.append(runtime);
        }
        return places;
    }
    const LockFolder fallback = ChooseLockFolder(runtimeFolder, temporaryFolder, user);
    if (fallback.path.isEmpty()) {
        return {QStringList(), fallback.problem};
    }
    return {{fallback.path}, QString()};
}

LockPlaces ChooseLockPlaces(const QString& storeFolder) {
    return ChooseLockPlaces(storeFolder, PrivateRuntimeFolder(), QDir::tempPath(), ::getuid());
}

}  // namespace tovix
