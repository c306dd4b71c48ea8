#include "app/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "app/LockFolder.h"
#include "settings/SettingsStore.h"

namespace tovix {

namespace {

// Owns one file descriptor.
class UniqueFd {
  public:
    explicit UniqueFd(int fd = -1) : fd_(fd) {}
    ~UniqueFd() { reset(); }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int release() { return std::exchange(fd_, -1); }
    void reset(int fd = -1) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = fd;
    }

  private:
    int fd_;
};

QString ErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString LockFileProblem(const QString& path, const QString& reason) {
    return QStringLiteral("二重起動の確認に使うロックファイルが使えません。\r\n") + path +
           QStringLiteral("\r\n") + reason;
}

// Holds the folder's own kernel lock while what stands in the lock file's
// place is cleared, so that two copies never clear at once. Bounded: a
// stranger holding the folder's lock for good cannot stop the start.
class FolderGuard {
  public:
    explicit FolderGuard(int folder) : folder_(folder) {
        QDeadlineTimer deadline(2000);
        while (::flock(folder_, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK || deadline.hasExpired()) {
                return;
            }
            QThread::msleep(2);
        }
        held_ = true;
    }
    ~FolderGuard() {
        if (held_) {
            ::flock(folder_, LOCK_UN);
        }
    }
    FolderGuard(const FolderGuard&) = delete;
    FolderGuard& operator=(const FolderGuard&) = delete;
    bool held() const { return held_; }

  private:
    int folder_;
    bool held_ = false;
};

constexpr int kLockFileFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

}  // namespace

SingleInstance::SingleInstance()
    : SingleInstance(BesideStore{QFileInfo(SettingsStore::defaultFilePath()).absolutePath()}) {}

SingleInstance::SingleInstance(BesideStore store) : storeFolder_(std::move(store.storeFolder)) {}

SingleInstance::SingleInstance(QString lockPath) : paths_{std::move(lockPath)} {}

SingleInstance::~SingleInstance() {
    releaseAll();
}

void SingleInstance::releaseAll() {
    for (const int fd : fds_) {
        ::close(fd);
    }
    fds_.clear();
}

bool SingleInstance::anotherCopyRuns() {
    if (checked_) {
        return another_;
    }
    checked_ = true;
    if (storeFolder_) {
        const LockPlaces places = ChooseLockPlaces(*storeFolder_);
        if (places.folders.isEmpty()) {
            fail(places.problem);
            another_ = true;
            return another_;
        }
        for (const QString& folder : places.folders) {
            paths_.append(folder + QLatin1Char('/') + QLatin1String(kLockFileName));
        }
    }
    // In order: a copy that holds the first place and is told at the second
    // gives the first up at once.
    for (const QString& path : paths_) {
        if (takeLock(path) != Outcome::Taken) {
            releaseAll();
            another_ = true;
            return another_;
        }
    }
    another_ = false;
    return another_;
}

std::optional<QString> SingleInstance::takeProblem() {
    if (problem_.isEmpty() || problemTaken_) {
        return std::nullopt;
    }
    problemTaken_ = true;
    return problem_;
}

void SingleInstance::fail(const QString& problem) {
    problem_ = problem;
    // Also for a terminal or the session's log: a start from the desktop's
    // menu shows the message box, a start from anywhere else may not.
    QString line = QStringLiteral("tovixlanch: ") + problem;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

bool SingleInstance::alreadyHeld(const struct stat& file) const {
    for (const int fd : fds_) {
        struct stat held;
        if (::fstat(fd, &held) == 0 && held.st_dev == file.st_dev && held.st_ino == file.st_ino) {
            return true;
        }
    }
    return false;
}

SingleInstance::Outcome SingleInstance::takeLock(const QString& path) {
    const QFileInfo info(path);
    const QByteArray name = QFile::encodeName(info.fileName());
    // Everything below goes through the folder's descriptor, so the folder
    // cannot be swapped under the checks.
    const UniqueFd folder(::open(QFile::encodeName(info.absolutePath()).constData(),
                                 O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder) {
        fail(LockFileProblem(path, ErrorText(errno)));
        return Outcome::Failed;
    }
    // In a folder of the user's, only the user (or root) can have put
    // anything there.
    struct stat folderStatus;
    const bool ourFolder = ::fstat(folder.get(), &folderStatus) == 0 &&
                           folderStatus.st_uid == ::getuid() && (folderStatus.st_mode & 022) == 0;
    // A few rounds: each one that finds something in the file's place
    // clears it first.
    for (int round = 0; round < 4; ++round) {
        UniqueFd lock(
            ::openat(folder.get(), name.constData(), O_RDWR | O_CREAT | kLockFileFlags, 0600));
        int error = lock ? 0 : errno;
        if (error == EACCES) {
            // A lock file this user may not write takes the lock all the same.
            lock.reset(::openat(folder.get(), name.constData(), O_RDONLY | kLockFileFlags));
            error = lock ? 0 : errno;
        }
        if (!lock) {
            // A folder (EISDIR), a link (ELOOP), a socket (ENXIO) there, or
            // something this user may not even read (EACCES).
            if (error == EISDIR || error == ELOOP || error == ENXIO ||
                (error == EACCES && ourFolder)) {
                if (!clearLockPlace(folder.get(), path, ourFolder)) {
                    return Outcome::Failed;
                }
                continue;
            }
            fail(LockFileProblem(path, ErrorText(error)));
            return Outcome::Failed;
        }
        struct stat opened;
        if (::fstat(lock.get(), &opened) != 0) {
            fail(LockFileProblem(path, ErrorText(errno)));
            return Outcome::Failed;
        }
        if (!S_ISREG(opened.st_mode)) {
            // A pipe or a device node.
            lock.reset();
            if (!clearLockPlace(folder.get(), path, ourFolder)) {
                return Outcome::Failed;
            }
            continue;
        }
        // Two places that are one folder (a link between them): the lock
        // is held already, and a second flock of ours would only meet it.
        if (alreadyHeld(opened)) {
            return Outcome::Taken;
        }
        if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK) {
                return Outcome::HeldByAnother;
            }
            fail(LockFileProblem(path, ErrorText(errno)));
            return Outcome::Failed;
        }
        // Still the file of that name? One removed by hand while we opened
        // it would lock nothing another copy could see.
        struct stat named;
        if (::fstatat(folder.get(), name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
            named.st_dev != opened.st_dev || named.st_ino != opened.st_ino) {
            continue;
        }
        const QByteArray pid = QByteArray::number(static_cast<qint64>(::getpid())) + '\n';
        if (::ftruncate(lock.get(), 0) == 0) {
            [[maybe_unused]] const ssize_t written =
                ::pwrite(lock.get(), pid.constData(), static_cast<size_t>(pid.size()), 0);
        }
        fds_.push_back(lock.release());
        return Outcome::Taken;
    }
    fail(LockFileProblem(path, QStringLiteral("ロックファイルの場所が変わり続けています。")));
    return Outcome::Failed;
}

bool SingleInstance::clearLockPlace(int folder, const QString& path, bool ourFolder) {
    const QByteArray name = QFile::encodeName(QFileInfo(path).fileName());
    const FolderGuard guard(folder);
    if (!guard.held()) {
        fail(LockFileProblem(path, QStringLiteral("フォルダのロックが取れません。")));
        return false;
    }
    // Looked at again under the folder's lock: another copy may have
    // cleared it and made the lock file meanwhile, which must stay.
    struct stat status;
    if (::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return true;
    }
    if (S_ISREG(status.st_mode)) {
        // A lock file of a copy of ours opens. One that does not is not
        // ours: in a folder of the user's it goes.
        const UniqueFd opened(::openat(folder, name.constData(), O_RDONLY | kLockFileFlags));
        const int error = opened ? 0 : errno;
        if (error != EACCES || !ourFolder) {
            return true;
        }
    }
    const bool isFolder = S_ISDIR(status.st_mode);
    if (::unlinkat(folder, name.constData(), isFolder ? AT_REMOVEDIR : 0) == 0) {
        return true;
    }
    if (isFolder && (errno == ENOTEMPTY || errno == EEXIST)) {
        fail(QStringLiteral("二重起動の確認に使うロックファイルの場所にフォルダがあります。\r\n") +
             path + QStringLiteral("\r\nこのフォルダを取り除いてから起動し直してください。"));
    } else {
        fail(LockFileProblem(path, ErrorText(errno)));
    }
    return false;
}

}  // namespace tovix
