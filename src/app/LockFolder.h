#pragma once

#include <sys/types.h>

#include <QString>
#include <QStringList>

#include "platform/linux/RuntimeFolder.h"

namespace tovix {

// The folders that hold the program's other-copy lock. Each must be a
// folder no other user can write: in a folder others share, another user
// could plant a file that keeps this user's launcher from ever starting.
struct LockFolder {
    // The folder; empty when there is none the lock may use.
    QString path;
    // Why there is none, worded for the user; empty when path is set.
    QString problem;
};

// Where the lock goes when the store's folder cannot hold it: the user's
// runtime folder when it is absolute and private (PrivateRuntimeFolder);
// otherwise a folder of our own, "tovixlanch-<uid>" in the temporary folder,
// made with mode 0700 when it is missing. A folder of that name that is not
// private (another user's, one that others may enter, a link, a file) is
// never used or changed: the answer then has no path and names the problem.
LockFolder ChooseLockFolder(const QString& runtimeFolder, const QString& temporaryFolder,
                            uid_t user);

// Whether the store's folder can hold the lock: a folder (the store's path
// may go through links, as the store itself does) owned by user, that
// nobody else may write and that this process may write (not on a
// read-only file system).
bool CanHoldTheLock(const QString& storeFolder, uid_t user);

// The folders of the lock of the store in storeFolder, in the order the
// lock is taken in them.
struct LockPlaces {
    // Empty when there is none the lock may use.
    QStringList folders;
    // Why there is none, worded for the user; empty when folders is set.
    QString problem;
};

// - The store's own folder, made (with mode 0700, as the store makes it)
//   when it is missing, when it can hold the lock (CanHoldTheLock): every
//   start of the user on that store finds the lock there, whatever its
//   environment says (a start from su, ssh, cron or a session script with
//   no runtime folder, or a relative one).
// - Then the private runtime folder, when there is one and it is another
//   folder: a start with another store in the same session is told too.
// A store folder that cannot hold the lock (it cannot be made, it is
// another user's or others may write it, a read-only file system) leaves
// the lock where ChooseLockFolder puts it, the one place then.
LockPlaces ChooseLockPlaces(const QString& storeFolder, const QString& runtimeFolder,
                            const QString& temporaryFolder, uid_t user);
// The same for this process: $XDG_RUNTIME_DIR, the temporary folder
// ($TMPDIR, else /tmp) and the real user.
LockPlaces ChooseLockPlaces(const QString& storeFolder);

}  // namespace tovix
