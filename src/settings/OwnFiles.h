#pragma once
// The files the program writes are its own. Where a name may be planted
// (a symbolic link, a FIFO, a device node, a folder of another user), the
// program neither follows it nor writes through it: its folders are opened
// without following links and checked before they are used, everything
// below goes through the folder's descriptor (so nothing can be swapped
// between a check and its use), a file is read only after fstat has shown
// a regular file of ours, and a write gives the NAME a new file, never the
// target of what stood there.
//
// Used by the settings store's writer (AtomicFileWrite.h), the icon store
// (mainwindow/icons/IconPictureStore.h) and the autostart entry (app/Autostart.h).

#include <sys/stat.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace tovix {

// Owns one file descriptor and closes it when it goes.
class FileDescriptor {
  public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        reset(other.release());
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int release() { return std::exchange(fd_, -1); }
    void reset(int fd = -1);

  private:
    int fd_ = -1;
};

// What an existing folder of the program's must be besides a real folder
// (not a link to one) owned by the effective user.
enum class FolderCheck {
    // Nobody else may write in it (0755 passes): what a folder shared with
    // other programs of the user's needs, such as autostart/.
    NotWritableByOthers,
    // Mode 0700 exactly: the user's alone, as the program's own cache.
    UserOnly,
};

enum class MissingFolder { Make, Leave };

struct OwnFolder {
    // Open on the folder (O_DIRECTORY); not open when the folder is missing
    // (and was left so) or may not be used.
    FileDescriptor fd;
    // Why not: ENOENT missing; ELOOP a symbolic link in its place; ENOTDIR
    // not a folder; EPERM another user's; EACCES others may use it; any
    // other errno of the system call that failed.
    int error = 0;
    // The same in words for a message, naming the folder; empty when open.
    QString problem;

    bool missing() const { return error == ENOENT; }
};

// Opens the folder base/levels[0]/levels[1]/... .
//
// base is the user's place for it ($XDG_CONFIG_HOME, $XDG_CACHE_HOME) and
// is taken as it is: links in it are followed, its levels are not checked,
// and where it is missing (with Make) each missing level is made with mode
// 0700. Each of levels is the program's own: opened with O_NOFOLLOW from
// the folder above, made with mode 0700 when missing (with Make), and an
// existing one must pass the check. A level in whose place stands anything
// else (a link, a file, another user's folder, one with a wider mode) is
// never used, followed or changed: the answer then has no descriptor and
// says why. A folder that is made is flushed into its parent.
OwnFolder OpenOwnFolder(const QString& base, const QStringList& levels, FolderCheck check,
                        MissingFolder missing);

struct OwnFileRead {
    enum class State {
        Read,      // bytes hold the whole file
        Missing,   // nothing of that name
        NotOurs,   // something else stands there: a link (not followed), a
                   // FIFO, a device node, a socket, a folder, or a file of
                   // another user; nothing was read
        TooLarge,  // a file of ours, larger than the limit; not read
        Failed,    // it could not be opened or read (error holds errno)
    };
    State state = State::Missing;
    int error = 0;
    QByteArray bytes;
};

// Reads the file of that name in the folder: opened with O_NOFOLLOW and
// O_NONBLOCK (a FIFO never blocks the program), and read only once fstat
// has shown a regular file of the effective user's of at most maxBytes.
OwnFileRead ReadOwnFile(int folder, const QByteArray& name, std::int64_t maxBytes);

// Removes whatever stands at the name in the folder, never following it: a
// link (not what it leads to), a FIFO, a device node, a socket or a file is
// unlinked, an empty folder removed. True when nothing stands there now;
// false when something still does (a folder with contents) or the removal
// failed.
bool ClearName(int folder, const QByteArray& name);

enum class FolderSync { Sync, Skip };

struct OwnFileWrite {
    bool ok = false;
    int error = 0;  // errno of the step that failed
    // The written file's identity (from fstat before the rename).
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};

// Gives the name in the folder a new file holding exactly the bytes, in
// one step: a temporary file "<name>.XXXXXX" is made beside it (O_CREAT |
// O_EXCL | O_NOFOLLOW, mode 0600 whatever the umask), written, flushed to
// disk and renamed over the name, and then (with Sync) the folder is
// flushed too, so the rename survives a power loss. What stood at the name
// (a file, a link, a FIFO, a device node) is replaced, never written
// through; a folder there makes the write fail. On failure the temporary
// file is removed and the name is left as it was.
OwnFileWrite ReplaceOwnFile(int folder, const QByteArray& name, QByteArrayView bytes,
                            FolderSync sync);

// Whether name is that of a temporary file ReplaceOwnFile (or QSaveFile,
// which older versions wrote with) makes for a file whose name isFileName
// accepts: that name, a dot and six letters or digits.
bool IsTemporaryCopyName(QByteArrayView name,
                         const std::function<bool(QByteArrayView)>& isFileName);

// Removes what writes cut short (a kill, a power loss) left in the folder:
// the regular files of the effective user's with a temporary copy's name
// (IsTemporaryCopyName) last changed before beforeNs (the file clock's
// time, FileClockNowNs). Only for a folder no copy of the program writes
// in meanwhile. Returns how many were removed.
int RemoveLeftoverCopies(int folder, const std::function<bool(QByteArrayView)>& isFileName,
                         std::int64_t beforeNs);

struct FolderEntry {
    QByteArray name;
    struct stat status;  // of the name itself, not followed
};
// The names in the folder with what each of them is; "." and ".." left out.
// Empty when the folder cannot be read.
std::vector<FolderEntry> ListFolder(int folder);

// Now, by the clock the file system stamps files with (the coarse realtime
// clock), in nanoseconds: a file made after this moment is never stamped
// before it.
std::int64_t FileClockNowNs();

// The later of a status's modification and change times, in nanoseconds.
std::int64_t LatestStampNs(const struct stat& status);

}  // namespace tovix
