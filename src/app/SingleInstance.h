#pragma once

#include <sys/stat.h>

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace tovix {

// Tells whether another copy of the program already runs for this user.
//
// The lock is the kernel's (flock) on the file TovixLanch.lock, held for as
// long as this copy runs, beside the store it protects and in the private
// runtime folder as well (ChooseLockPlaces in LockFolder.h: folders only
// this user can write), so that every start of the user on that store finds
// it, whatever its environment. The kernel drops it when the process ends,
// however it ends, so nothing a killed copy leaves behind (an empty or
// half-written file, a ".rmlock" of older versions) blocks a later start,
// and of copies started at the same moment exactly one gets it (each takes
// its places in the same order, the runtime folder's last). The file itself
// is never removed; it holds the process id of the copy that runs, for
// anyone who looks.
//
// Something else in the file's place (a folder, a link, a pipe, a socket) is
// cleared away, one copy at a time: an empty folder is removed, anything
// else but a folder unlinked (never followed), and so is a name this user
// may not open at all (another user's file, one of mode 0000, root's
// socket) in a folder that is the user's (owned by them, nobody else may
// write it). A folder with contents is left alone and reported.
class SingleInstance {
  public:
    static constexpr const char* kLockFileName = "TovixLanch.lock";

    // The store whose copies the lock keeps apart: the folder of its file.
    struct BesideStore {
        QString storeFolder;
    };

    // The lock of the program's own store (SettingsStore::defaultFilePath).
    SingleInstance();
    // The lock in the places ChooseLockPlaces picks for that store, when it
    // is first asked for.
    explicit SingleInstance(BesideStore store);
    // The lock at the given path; its folder must exist.
    explicit SingleInstance(QString lockPath);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when another running copy holds the lock (in any of its places).
    // The first call takes the lock when it is free; later calls repeat the
    // first answer. A copy that is told holds no lock afterwards.
    //
    // Also true when the lock cannot be had at all (no private folder, a
    // folder with contents in its place, a file that cannot be opened):
    // then this copy could not tell a second one, so it must not run.
    // takeProblem() says why; the text is written to standard error as well.
    bool anotherCopyRuns();
    // Why the lock could not be had, once; nothing when it was taken or
    // another copy holds it.
    std::optional<QString> takeProblem();

    // The first lock file's path (the one beside the store where it can
    // hold it); empty before the first question, and when no folder could
    // be had for it.
    QString lockPath() const { return paths_.isEmpty() ? QString() : paths_.front(); }
    // Every lock file's path, in the order they are taken.
    const QStringList& lockPaths() const { return paths_; }

  private:
    enum class Outcome { Taken, HeldByAnother, Failed };
    Outcome takeLock(const QString& path);
    // Clears what stands in the lock file's place. False (with problem_
    // set) when it must stay.
    bool clearLockPlace(int folder, const QString& path, bool ourFolder);
    // Whether the file is one this copy holds already (two places that
    // are one folder).
    bool alreadyHeld(const struct stat& file) const;
    void releaseAll();
    void fail(const QString& problem);

    std::optional<QString> storeFolder_;
    QStringList paths_;
    std::vector<int> fds_;
    bool checked_ = false;
    bool another_ = false;
    QString problem_;
    bool problemTaken_ = false;
};

}  // namespace tovix
