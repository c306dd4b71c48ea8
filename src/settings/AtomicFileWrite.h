#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "settings/FileSnapshot.h"

namespace tovix {

// Creates the folder with mode 0700, and any missing parent. The folder
// itself is the program's own (OwnFiles.h): an existing one must be a real
// folder of the user's (a link in its place is not followed) that nobody
// else may write in; its parents are the user's and taken as they are.
// False when it cannot be made or may not be used.
bool EnsurePrivateFolder(const QString& folder);

struct AtomicWriteResult {
    bool ok = false;
    QString error;
    // The written file as it stands after the replacement. If another
    // program replaced it again at once, this describes our file, so that
    // the next check sees the difference.
    FileFingerprint fingerprint;
};

// Replaces the file with the bytes as one step (ReplaceOwnFile): a
// temporary file "<name>.XXXXXX" beside it is written, flushed to disk and
// renamed over the name, and then the folder is flushed to disk as well,
// so the rename survives a power loss. A reader sees either the old file
// or the new one, never a part. The file gets mode 0600 and its folder is
// made with 0700 when missing (EnsurePrivateFolder's rule).
//
// Whatever stands at the name is replaced, never written through: a
// symbolic link there (to a file kept elsewhere, say) becomes a file of
// its own, and what it led to stays as it was. A folder there, or a folder
// that may not be used (a link in its place, another user's, one others may
// write in), fails the write with the reason and changes nothing.
AtomicWriteResult ReplaceFileAtomically(const QString& path, const QByteArray& bytes);

// Removes the temporary files of writes of the file that were cut short (a
// kill just before the rename): regular files of the user's beside it named
// "<name>.XXXXXX", last changed before beforeNs (FileClockNowNs). Only for
// the copy of the program that holds the other-copy lock: no other one
// writes the file meanwhile. A folder that is missing or may not be used is
// left alone. Returns how many were removed.
int RemoveLeftoverCopies(const QString& path, std::int64_t beforeNs);

}  // namespace tovix
