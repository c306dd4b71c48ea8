#pragma once

#include <QByteArray>
#include <QString>

#include "settings/FileSnapshot.h"

namespace tovix {

// Creates the folder, and any missing parent, with mode 0700. Folders that
// exist already are left as they are.
bool EnsurePrivateFolder(const QString& folder);

struct AtomicWriteResult {
    bool ok = false;
    QString error;
    // The written file as it stands after the replacement. If another
    // program replaced it again at once, this describes our file, so that
    // the next check sees the difference.
    FileFingerprint fingerprint;
};

// Replaces the file with the bytes as one step: a temporary file beside it
// is written, flushed to disk and renamed over it (QSaveFile), and then the
// folder is flushed to disk as well, so the rename survives a power loss. A
// reader sees either the old file or the new one, never a part. The file
// gets mode 0600 and its folder is made with 0700 when missing.
AtomicWriteResult ReplaceFileAtomically(const QString& path, const QByteArray& bytes);

}  // namespace tovix
