#pragma once

#include <QString>
#include <optional>

namespace tovix {

// Tells whether another copy of the program already runs for this user.
//
// The lock is the kernel's (flock) on the file TovixLanch.lock in a folder
// only this user can write (LockFolder.h), held for as long as this copy
// runs. The kernel drops it when the process ends, however it ends, so
// nothing a killed copy leaves behind (an empty or half-written file, a
// ".rmlock" of older versions) blocks a later start, and of copies started
// at the same moment exactly one gets it. The file itself is never removed;
// it holds the process id of the copy that runs, for anyone who looks.
//
// Something else in the file's place (a folder, a link, a pipe) is cleared
// away, one copy at a time: an empty folder is removed, a link or a pipe
// unlinked (never followed). A folder with contents is left alone and
// reported.
class SingleInstance {
  public:
    static constexpr const char* kLockFileName = "TovixLanch.lock";

    // The lock in the folder ChooseLockFolder() picks when it is first
    // asked for.
    SingleInstance();
    // The lock at the given path; its folder must exist.
    explicit SingleInstance(QString lockPath);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when another running copy holds the lock. The first call takes
    // the lock when it is free; later calls repeat the first answer.
    //
    // Also true when the lock cannot be had at all (no private folder, a
    // folder with contents in its place, a file that cannot be opened):
    // then this copy could not tell a second one, so it must not run.
    // takeProblem() says why; the text is written to standard error as well.
    bool anotherCopyRuns();
    // Why the lock could not be had, once; nothing when it was taken or
    // another copy holds it.
    std::optional<QString> takeProblem();
    // Whether the first answer was true because another copy holds the
    // lock (not because the lock could not be had).
    bool heldByAnother() const { return checked_ && another_ && problem_.isEmpty(); }

    // The lock file's path; empty before the first question, and when no
    // folder could be had for it.
    const QString& lockPath() const { return path_; }

  private:
    enum class Outcome { Taken, HeldByAnother, Failed };
    Outcome takeLock();
    // Clears what stands in the lock file's place. False (with problem_
    // set) when it must stay.
    bool clearLockPlace(int folder);
    void fail(const QString& problem);

    QString path_;
    bool pathGiven_ = false;
    int fd_ = -1;
    bool checked_ = false;
    bool another_ = false;
    QString problem_;
    bool problemTaken_ = false;
};

}  // namespace tovix
