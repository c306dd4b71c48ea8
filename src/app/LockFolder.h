#pragma once

#include <sys/types.h>

#include <QString>

namespace tovix {

// The folder that holds the program's other-copy lock. It must be a folder
// no other user can write: in a folder others share, another user could
// plant a file that keeps this user's launcher from ever starting.
struct LockFolder {
    // The folder; empty when there is none the lock may use.
    QString path;
    // Why there is none, worded for the user; empty when path is set.
    QString problem;
};

// Whether the folder is a real folder (not a link to one) owned by user,
// with mode 0700: nobody else may list, enter or write it.
bool IsPrivateFolder(const QString& folder, uid_t user);

// Where the lock goes: the user's runtime folder when it is private (see
// IsPrivateFolder); otherwise a folder of our own, "tovixlanch-<uid>" in
// the temporary folder, made with mode 0700 when it is missing. A folder of
// that name that is not private (another user's, one that others may
// enter, a link, a file) is never used or changed: the answer then has no
// path and names the problem.
LockFolder ChooseLockFolder(const QString& runtimeFolder, const QString& temporaryFolder,
                            uid_t user);
// The same for this process: $XDG_RUNTIME_DIR, the temporary folder
// ($TMPDIR, else /tmp) and the real user.
LockFolder ChooseLockFolder();

}  // namespace tovix
