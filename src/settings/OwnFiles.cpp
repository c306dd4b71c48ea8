/*
 * Opens folders one level at a time and reads, replaces, lists and removes files in them by name,
 * relative to an open folder descriptor. A caller first gets that descriptor from OpenOwnFolder
 * and then passes it to the other functions, so a path swapped afterwards does not redirect them.
 * Replacement writes a temporary file beside the target and renames it over the name. A process
 * that dies in between leaves the temporary behind, which RemoveLeftoverCopies later recognises by
 * name, owner and age. Failures come back as errno values, states or flags.
 */
#include "settings/OwnFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace tovix {

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
constexpr int kTemporaryNameAttempts = 100;
// Shared by RandomLetters, which makes the suffix, and IsTemporaryCopyName, which recognises it;
// the two must agree or leftovers are no longer found.
constexpr qsizetype kTemporarySuffixLetters = 6;

QString ErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Seconds are widened to 64 bits before the multiplication: 2 s and 5 ns give 2000000005.
std::int64_t Nanoseconds(const timespec& time) {
    return std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

bool IsLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Six letters, as QSaveFile's temporary names have.
QByteArray RandomLetters() {
    QByteArray letters(kTemporarySuffixLetters, 'x');
    for (char& c : letters) {
        // Picks 0 to 25 give A to Z and 26 to 51 give a to z, so 26 becomes 'a'.
        const int pick = int(QRandomGenerator::global()->bounded(52));
        c = pick < 26 ? char('A' + pick) : char('a' + pick - 26);
    }
    return letters;
}

// A write may take only part of the bytes, so the loop goes on from the count done so far. An
// interrupted call is repeated; any other error returns false with errno still set for the caller.
bool WriteAll(int fd, QByteArrayView bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t count =
            ::write(fd, bytes.data() + done, static_cast<std::size_t>(bytes.size() - done));
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += count;
    }
    return true;
}

// One failed level: the errno and its words.
struct LevelFailure {
    int error;
    QString problem;
};

// Why a level that would not open as a folder without following links
// cannot be used, from what stands at its name.
LevelFailure DescribeUnopened(int parent, const QByteArray& name, const QString& path,
                              int openError) {
    struct stat status;
    if (::fstatat(parent, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(status.st_mode)) {
            return {ELOOP,
                    QStringLiteral("%1 is a symbolic link, which is not followed").arg(path)};
        }
        if (!S_ISDIR(status.st_mode)) {
            return {ENOTDIR, QStringLiteral("%1 is not a folder").arg(path)};
        }
    }
    if (openError == ENOENT) {
        return {ENOENT, QStringLiteral("%1 does not exist").arg(path)};
    }
    return {openError, QStringLiteral("%1: %2").arg(path, ErrorText(openError))};
}

// Makes the level in the parent with mode 0700 whatever the umask, and
// opens it; the parent is flushed so that the new name lasts. Made by
// another at the same moment: opened as it is.
FileDescriptor MakeLevel(int parent, const QByteArray& name, int& error) {
    if (::mkdirat(parent, name.constData(), 0700) != 0) {
        error = errno;
        if (error != EEXIST) {
            return FileDescriptor();
        }
        // Whatever now stands at the name is opened without following links, and its mode is left
        // alone; OpenOwnFolder checks it afterwards like a folder that was there before.
        FileDescriptor existing(::openat(parent, name.constData(), kFolderFlags | O_NOFOLLOW));
        error = existing ? 0 : errno;
        return existing;
    }
    FileDescriptor made(::openat(parent, name.constData(), kFolderFlags | O_NOFOLLOW));
    // mkdirat lets the umask take bits away, so the mode is set once more on the open descriptor,
    // which cannot be redirected by a renamed folder.
    if (!made || ::fchmod(made.get(), 0700) != 0) {
        error = errno;
        return FileDescriptor();
    }
    ::fsync(parent);
    error = 0;
    return made;
}

// The base folder, links in it followed, its missing levels made.
FileDescriptor OpenBase(const QString& base, MissingFolder missing, LevelFailure& failure) {
    const QString clean = QDir::cleanPath(base);
    FileDescriptor folder(::open(QFile::encodeName(clean).constData(), kFolderFlags));
    // Only a missing base that may be made goes on to the walk below. Success, any other error,
    // and a missing base under Leave all end here.
    if (folder || errno != ENOENT || missing == MissingFolder::Leave) {
        if (!folder) {
            const int error = errno;
            failure = {error == ENOENT ? ENOENT : error,
                       QStringLiteral("%1: %2").arg(clean, ErrorText(error))};
        }
        return folder;
    }
    // Walked from the root, or from the current folder for a relative base.
    const bool absolute = clean.startsWith(u'/');
    FileDescriptor at(::open(absolute ? "/" : ".", kFolderFlags));
    // The path so far, for messages only: /a/b grows as /a, /a/b and the relative a/b as ./a,
    // ./a/b.
    QString walked = absolute ? QString() : QStringLiteral(".");
    for (const QString& part : clean.split(u'/', Qt::SkipEmptyParts)) {
        if (!at) {
            break;
        }
        walked += u'/' + part;
        const QByteArray name = QFile::encodeName(part);
        // Without O_NOFOLLOW, so links to existing folders work here. A link whose target is
        // missing gives ENOENT, then EEXIST in MakeLevel, whose open refuses links, and so ends as
        // a failure.
        FileDescriptor next(::openat(at.get(), name.constData(), kFolderFlags));
        int error = next ? 0 : errno;
        if (!next && error == ENOENT) {
            next = MakeLevel(at.get(), name, error);
        }
        if (!next) {
            failure = DescribeUnopened(at.get(), name, walked, error);
            return FileDescriptor();
        }
        at = std::move(next);
    }
    if (!at) {
        failure = {errno, QStringLiteral("%1: %2").arg(clean, ErrorText(errno))};
    }
    return at;
}

// Whether an open folder of ours passes the check; the failure when not.
bool PassesCheck(int folder, const QString& path, FolderCheck check, LevelFailure& failure) {
    struct stat status;
    // Looks at the open descriptor rather than the path, so the folder checked is the very one
    // used afterwards.
    if (::fstat(folder, &status) != 0) {
        failure = {errno, QStringLiteral("%1: %2").arg(path, ErrorText(errno))};
        return false;
    }
    if (status.st_uid != ::geteuid()) {
        failure = {EPERM, QStringLiteral("%1 belongs to another user").arg(path)};
        return false;
    }
    const mode_t mode = status.st_mode & 0777;
    // 022 are the write bits of group and others: 0755 passes, 0775 leaves 020 and fails.
    if (check == FolderCheck::NotWritableByOthers && (mode & 022) != 0) {
        failure = {EACCES, QStringLiteral("other users may write in %1").arg(path)};
        return false;
    }
    // Asks for exactly 0700, so 0750 fails, and so does a narrower mode such as 0500.
    if (check == FolderCheck::UserOnly && mode != 0700) {
        failure = {EACCES, QStringLiteral("%1 is open to other users (mode %2, not 0700)")
                               .arg(path, QString::number(mode, 8).rightJustified(4, u'0'))};
        return false;
    }
    return true;
}

}  // namespace

// Closes the descriptor held, if there is one, and takes over the new one. The new number must not
// be the one already held, as that would be closed first.
void FileDescriptor::reset(int fd) {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    fd_ = fd;
}

// The base may be reached through links and is not checked for owner or mode. Each level below it
// must be a real folder of this user that passes the check, whether found or just made. The walk
// stops at the first failure with the descriptor emptied, so the test after the loop covers a
// failed base and a failed level alike.
OwnFolder OpenOwnFolder(const QString& base, const QStringList& levels, FolderCheck check,
                        MissingFolder missing) {
    OwnFolder result;
    LevelFailure failure{0, QString()};
    FileDescriptor at = OpenBase(base, missing, failure);
    QString path = QDir::cleanPath(base);
    for (const QString& level : levels) {
        if (!at) {
            break;
        }
        path += u'/' + level;
        const QByteArray name = QFile::encodeName(level);
        FileDescriptor next(::openat(at.get(), name.constData(), kFolderFlags | O_NOFOLLOW));
        int error = next ? 0 : errno;
        if (!next && error == ENOENT && missing == MissingFolder::Make) {
            next = MakeLevel(at.get(), name, error);
        }
        if (!next) {
            failure = DescribeUnopened(at.get(), name, path, error);
            at.reset();
            break;
        }
        if (!PassesCheck(next.get(), path, check, failure)) {
            at.reset();
            break;
        }
        at = std::move(next);
    }
    if (!at) {
        // A failure never carries error 0; EIO stands in when no errno was recorded.
        result.error = failure.error != 0 ? failure.error : EIO;
        result.problem = failure.problem;
        return result;
    }
    result.fd = std::move(at);
    return result;
}

// Reads the whole file or reports why not; bytes are filled in only for the state Read. O_NONBLOCK
// keeps the open from waiting on a pipe that has no writer, and the type is checked on the open
// descriptor before anything is read.
OwnFileRead ReadOwnFile(int folder, const QByteArray& name, std::int64_t maxBytes) {
    OwnFileRead result;
    const FileDescriptor file(::openat(folder, name.constData(),
                                       O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status;
    if (!file) {
        // Saved at once, because the fstatat below may overwrite errno.
        const int error = errno;
        result.error = error;
        if (error == ENOENT) {
            result.state = OwnFileRead::State::Missing;
        } else if (::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                   (!S_ISREG(status.st_mode) || status.st_uid != ::geteuid())) {
            // A link (ELOOP), a socket (ENXIO), another user's file (EACCES).
            result.state = OwnFileRead::State::NotOurs;
        } else {
            result.state = OwnFileRead::State::Failed;
        }
        return result;
    }
    if (::fstat(file.get(), &status) != 0) {
        result.error = errno;
        result.state = OwnFileRead::State::Failed;
        return result;
    }
    if (!S_ISREG(status.st_mode) || status.st_uid != ::geteuid()) {
        result.state = OwnFileRead::State::NotOurs;
        return result;
    }
    if (status.st_size > maxBytes) {
        result.state = OwnFileRead::State::TooLarge;
        return result;
    }
    // One byte more than the limit tells a file that grew meanwhile.
    QByteArray bytes(qsizetype(status.st_size) + 1, Qt::Uninitialized);
    qsizetype total = 0;
    for (;;) {
        // A full buffer means the file is longer than fstat said. With a limit of 100, a 10-byte
        // file gets 11 bytes of room; if those fill up, the buffer grows to min(11 * 2 + 4096,
        // 101) = 101, and filling that too means TooLarge.
        if (total == bytes.size()) {
            if (total > maxBytes) {
                result.state = OwnFileRead::State::TooLarge;
                return result;
            }
            bytes.resize(qMin<qsizetype>(total * 2 + 4096, qsizetype(maxBytes) + 1));
        }
        const ssize_t count =
            ::read(file.get(), bytes.data() + total, std::size_t(bytes.size() - total));
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            result.error = errno;
            result.state = OwnFileRead::State::Failed;
            return result;
        }
        if (count == 0) {
            break;
        }
        total += count;
    }
    if (total > maxBytes) {
        result.state = OwnFileRead::State::TooLarge;
        return result;
    }
    bytes.resize(total);
    result.bytes = std::move(bytes);
    result.state = OwnFileRead::State::Read;
    return result;
}

// True when nothing stands at the name afterwards, including when nothing did before. A link is
// removed itself, not its target; a folder goes only if it is empty, otherwise the result is
// false.
bool ClearName(int folder, const QByteArray& name) {
    struct stat status;
    if (::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT;
    }
    const int flags = S_ISDIR(status.st_mode) ? AT_REMOVEDIR : 0;
    return ::unlinkat(folder, name.constData(), flags) == 0 || errno == ENOENT;
}

OwnFileWrite ReplaceOwnFile(int folder, const QByteArray& name, QByteArrayView bytes,
                            FolderSync sync) {
    OwnFileWrite result;
    // The temporary file, a new one of ours: never a name that was there.
    QByteArray temporary;
    FileDescriptor file;
    // O_EXCL makes the open fail if the name is taken, even by a link. Only that case draws new
    // letters; any other error ends the attempt at once.
    for (int attempt = 0; attempt < kTemporaryNameAttempts && !file; ++attempt) {
        temporary = name + '.' + RandomLetters();
        file.reset(::openat(folder, temporary.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600));
        if (!file && errno != EEXIST) {
            result.error = errno;
            return result;
        }
    }
    if (!file) {
        result.error = EEXIST;
        return result;
    }
    // Written whole and on disk before it gets the name.
    struct stat written;
    // The order matters: the mode is set before content goes in, and the data is flushed before
    // the rename, so the name never stands for a half-written file. fstat comes last, while the
    // descriptor is open; device and inode stay the same through the rename.
    bool ok = ::fchmod(file.get(), 0600) == 0 && WriteAll(file.get(), bytes) &&
              ::fdatasync(file.get()) == 0 && ::fstat(file.get(), &written) == 0;
    int error = ok ? 0 : errno;
    // release gives the descriptor up first, so the destructor does not close it a second time. An
    // error from close counts only if nothing failed earlier, which keeps the first cause.
    if (::close(file.release()) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok || ::renameat(folder, temporary.constData(), folder, name.constData()) != 0) {
        // errno is read before the unlink can change it. The file that had the name is still
        // untouched at this point.
        result.error = ok ? errno : error;
        ::unlinkat(folder, temporary.constData(), 0);
        return result;
    }
    // A new name lasts through a power loss only once the folder that
    // records it is on disk too. The rename has happened either way, so a
    // folder that cannot be flushed (a file system that does not support
    // it) changes nothing about the result.
    if (sync == FolderSync::Sync) {
        ::fsync(folder);
    }
    result.ok = true;
    result.device = written.st_dev;
    result.inode = written.st_ino;
    return result;
}

bool IsTemporaryCopyName(QByteArrayView name,
                         const std::function<bool(QByteArrayView)>& isFileName) {
    // For "app.ini.QxTrBz", 14 bytes long, base is 14 - 6 - 1 = 7: name[7] is the dot and the
    // first 7 bytes, "app.ini", go to isFileName. Names too short give base <= 0 and are refused
    // before any indexing.
    const qsizetype base = name.size() - kTemporarySuffixLetters - 1;
    if (base <= 0 || name[base] != '.') {
        return false;
    }
    for (qsizetype i = base + 1; i < name.size(); ++i) {
        if (!IsLetterOrDigit(name[i])) {
            return false;
        }
    }
    return isFileName(name.first(base));
}

// Returns how many copies were really removed. The time limit is strict, so a temporary file
// stamped at or after beforeNs, perhaps still being written by another process, stays. The list is
// complete before the first unlink, so removing does not disturb the listing.
int RemoveLeftoverCopies(int folder, const std::function<bool(QByteArrayView)>& isFileName,
                         std::int64_t beforeNs) {
    int removed = 0;
    for (const FolderEntry& entry : ListFolder(folder)) {
        if (S_ISREG(entry.status.st_mode) && entry.status.st_uid == ::geteuid() &&
            LatestStampNs(entry.status) < beforeNs && IsTemporaryCopyName(entry.name, isFileName) &&
            ::unlinkat(folder, entry.name.constData(), 0) == 0) {
            ++removed;
        }
    }
    return removed;
}

std::vector<FolderEntry> ListFolder(int folder) {
    std::vector<FolderEntry> entries;
    // A descriptor of its own: reading the names moves its position.
    const int listing = ::openat(folder, ".", kFolderFlags);
    if (listing < 0) {
        return entries;
    }
    // On success the stream owns the descriptor and closedir closes it; only on failure must it be
    // closed here.
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return entries;
    }
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
            continue;
        }
        FolderEntry found;
        found.name = QByteArray(entry->d_name);
        // An entry that vanished since readdir named it is left out. Links are described
        // themselves, not their targets.
        if (::fstatat(folder, entry->d_name, &found.status, AT_SYMLINK_NOFOLLOW) == 0) {
            entries.push_back(std::move(found));
        }
    }
    ::closedir(dir);
    return entries;
}

// Linux usually stamps files from this coarse clock. A finer clock runs slightly ahead of it, so a
// file written just after such a reading could carry an earlier stamp.
std::int64_t FileClockNowNs() {
    timespec now;
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return Nanoseconds(now);
}

// The modification time can be set back by a program, the change time moves to the present when
// that happens; taking the later one keeps a fresh file from looking old.
std::int64_t LatestStampNs(const struct stat& status) {
    const std::int64_t modified = Nanoseconds(status.st_mtim);
    const std::int64_t changed = Nanoseconds(status.st_ctim);
    return modified > changed ? modified : changed;
}

}  // namespace tovix
