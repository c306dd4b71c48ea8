#pragma once

#include <QByteArray>
#include <functional>
#include <optional>

#include "settings/FileSnapshot.h"

namespace tovix {

// How a FileWatch looks at the file and the time: the real ones unless a
// test stands in for them.
struct FileWatchProbes {
    std::function<FileFingerprint(const QByteArray& path)> stat = StatFingerprint;
    std::function<FileSnapshot(const QByteArray& path, std::int64_t maxBytes)> read =
        ReadFileSnapshot;
    std::function<std::int64_t()> now = RealtimeNowNs;
};

// Tells whether the file on disk still is the state the store holds.
//
// One stat per check compares identity, size and both time stamps. File
// time stamps come from a coarse clock, though: an edit made within the
// same clock tick as the state we know, that keeps the size and writes in
// place, leaves all of them alike. So while the known stamps are that
// recent, a check also compares the file's contents with the known bytes
// (as git does with "racily clean" entries); once a check has seen the file
// unchanged safely after its stamps, the stat alone decides.
class FileWatch {
  public:
    using Probes = FileWatchProbes;

    FileWatch(QByteArray nativePath, std::int64_t maxBytes, Probes probes = Probes());

    // The store now holds this state of the file.
    void accept(const FileSnapshot& snapshot);
    // The store has just written these bytes; fingerprint is of that file.
    void acceptWritten(const FileFingerprint& fingerprint, const QByteArray& bytes);

    // Nothing when the file is still the accepted state; otherwise the file
    // as it is now.
    std::optional<FileSnapshot> check();

  private:
    QByteArray path_;
    std::int64_t maxBytes_;
    Probes probes_;
    FileFingerprint known_;
    QByteArray knownBytes_;
    bool trusted_ = true;
};

}  // namespace tovix
