#pragma once

#include <QByteArray>
#include <cstdint>

namespace tovix {

// What one stat of a file tells: enough to notice that it was changed or
// replaced (file identity, size and both time stamps to the nanosecond).
struct FileFingerprint {
    enum class Kind : unsigned char { Missing, Present, Error };
    Kind kind = Kind::Missing;
    int error = 0;  // errno for Error
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    bool regularFile = false;

    bool present() const { return kind == Kind::Present; }
    // The later of the two time stamps.
    std::int64_t latestStampNs() const { return modifiedNs > changedNs ? modifiedNs : changedNs; }
    friend bool operator==(const FileFingerprint&, const FileFingerprint&) = default;
};

FileFingerprint StatFingerprint(const QByteArray& nativePath);

// The bytes of a file together with the fingerprint they belong to.
struct FileSnapshot {
    enum class State : unsigned char {
        Missing,     // no file
        Read,        // bytes hold the whole file
        Unreadable,  // it exists but cannot be read (error holds errno)
        TooLarge,    // larger than the reader's limit; not read
    };
    State state = State::Missing;
    int error = 0;
    FileFingerprint fingerprint;
    QByteArray bytes;
};

// Reads the whole file. The fingerprint is taken from the open file, so it
// belongs to exactly the bytes read, even if the file is replaced meanwhile.
// Nothing but a regular file is ever opened: a FIFO, a device node or a
// socket in its place (or a link to one) is Unreadable without being
// opened, so it can neither block nor be acted on. A link to a regular
// file is read as that file (the writer then replaces the link by a file
// of its own, AtomicFileWrite.h).
FileSnapshot ReadFileSnapshot(const QByteArray& nativePath, std::int64_t maxBytes);

// The realtime clock in nanoseconds, the clock file time stamps come from.
std::int64_t RealtimeNowNs();

}  // namespace tovix
