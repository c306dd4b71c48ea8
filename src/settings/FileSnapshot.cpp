#include "settings/FileSnapshot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace tovix {

namespace {

std::int64_t Nanoseconds(const timespec& time) {
    return std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

FileFingerprint FromStat(const struct stat& status) {
    FileFingerprint fingerprint;
    fingerprint.kind = FileFingerprint::Kind::Present;
    fingerprint.device = status.st_dev;
    fingerprint.inode = status.st_ino;
    fingerprint.size = status.st_size;
    fingerprint.modifiedNs = Nanoseconds(status.st_mtim);
    fingerprint.changedNs = Nanoseconds(status.st_ctim);
    fingerprint.regularFile = S_ISREG(status.st_mode);
    return fingerprint;
}

FileFingerprint FromError(int error) {
    FileFingerprint fingerprint;
    if (error == ENOENT || error == ENOTDIR) {
        fingerprint.kind = FileFingerprint::Kind::Missing;
    } else {
        fingerprint.kind = FileFingerprint::Kind::Error;
        fingerprint.error = error;
    }
    return fingerprint;
}

FileSnapshot Failure(const FileFingerprint& fingerprint, int error) {
    FileSnapshot snapshot;
    snapshot.fingerprint = fingerprint;
    snapshot.error = error;
    snapshot.state = fingerprint.kind == FileFingerprint::Kind::Missing
                         ? FileSnapshot::State::Missing
                         : FileSnapshot::State::Unreadable;
    return snapshot;
}

// Reads from the open file until its end; false on a read error.
bool ReadAll(int fd, std::int64_t expected, QByteArray& bytes) {
    bytes.resize(expected + 1);  // one more byte tells whether the file grew
    std::int64_t total = 0;
    for (;;) {
        if (total == bytes.size()) {
            bytes.resize(bytes.size() * 2 + 4096);
        }
        const ssize_t count = ::read(fd, bytes.data() + total, std::size_t(bytes.size() - total));
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (count == 0) {
            break;
        }
        total += count;
    }
    bytes.resize(total);
    return true;
}

// Opens the file for reading, but nothing that is not a regular file: the
// name is first looked up without opening what it names (O_PATH), and only
// a regular file is then opened, as exactly the file looked at (through its
// /proc/self/fd name). So a FIFO, a device node or a socket in the file's
// place, or a link to one, is never opened: it could block, or its driver
// could act on being opened. A link to a regular file is followed: a store
// kept as a link into another folder (a folder of dotfiles, say) reads as
// that file, and the next write replaces the link by a file of its own
// (AtomicFileWrite.h). -1 with errno set when it cannot be opened; EINVAL
// (EISDIR for a folder) when it is not a regular file.
int OpenRegularFile(const QByteArray& nativePath) {
    constexpr int kReadFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    const int place = ::open(nativePath.constData(), O_PATH | O_CLOEXEC);
    if (place < 0) {
        return -1;
    }
    struct stat status;
    if (::fstat(place, &status) != 0) {
        const int error = errno;
        ::close(place);
        errno = error;
        return -1;
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(place);
        errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    const QByteArray procName = "/proc/self/fd/" + QByteArray::number(place);
    int fd = ::open(procName.constData(), kReadFlags);
    if (fd < 0 && errno == ENOENT) {
        // No /proc: opened by its name again, still without blocking.
        fd = ::open(nativePath.constData(), kReadFlags);
    }
    const int error = errno;
    ::close(place);
    errno = error;
    return fd;
}

}  // namespace

FileFingerprint StatFingerprint(const QByteArray& nativePath) {
    struct stat status;
    if (::stat(nativePath.constData(), &status) != 0) {
        return FromError(errno);
    }
    return FromStat(status);
}

FileSnapshot ReadFileSnapshot(const QByteArray& nativePath, std::int64_t maxBytes) {
    const int fd = OpenRegularFile(nativePath);
    if (fd < 0) {
        const int error = errno;
        // A file that is there but may not be opened is described by its
        // stat, so that the next check does not take it for a new change.
        FileFingerprint fingerprint = StatFingerprint(nativePath);
        if (!fingerprint.present()) {
            fingerprint = FromError(error);
        }
        return Failure(fingerprint, error);
    }
    FileSnapshot snapshot;
    struct stat status;
    // A file changed in place while it is being read is read again, a few
    // times at most; the last attempt is kept whatever it holds.
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (::fstat(fd, &status) != 0) {
            const int error = errno;
            ::close(fd);
            return Failure(FromError(error), error);
        }
        snapshot.fingerprint = FromStat(status);
        if (!S_ISREG(status.st_mode)) {
            ::close(fd);
            snapshot.state = FileSnapshot::State::Unreadable;
            snapshot.error = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
            return snapshot;
        }
        if (status.st_size > maxBytes) {
            ::close(fd);
            snapshot.state = FileSnapshot::State::TooLarge;
            return snapshot;
        }
        if (::lseek(fd, 0, SEEK_SET) != 0 || !ReadAll(fd, status.st_size, snapshot.bytes)) {
            const int error = errno;
            ::close(fd);
            snapshot.bytes.clear();
            snapshot.state = FileSnapshot::State::Unreadable;
            snapshot.error = error;
            return snapshot;
        }
        struct stat after;
        if (::fstat(fd, &after) == 0 && FromStat(after) == snapshot.fingerprint &&
            snapshot.bytes.size() == after.st_size) {
            break;
        }
    }
    ::close(fd);
    if (snapshot.bytes.size() > maxBytes) {
        snapshot.bytes.clear();
        snapshot.state = FileSnapshot::State::TooLarge;
        return snapshot;
    }
    snapshot.state = FileSnapshot::State::Read;
    return snapshot;
}

std::int64_t RealtimeNowNs() {
    timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now);
}

}  // namespace tovix
