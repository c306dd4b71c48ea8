#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace tovix {

// Tells whether another copy of the program already runs for this user: a
// lock file in the user's runtime folder, held for as long as this copy
// runs. A lock left behind by a copy that died is taken over.
class SingleInstance {
  public:
    // $XDG_RUNTIME_DIR/TovixLanch.lock (the temporary folder without one).
    static QString defaultLockPath();

    explicit SingleInstance(QString lockPath = defaultLockPath());
    // True when another running copy holds the lock. The first call takes
    // the lock when it is free; later calls repeat the first answer.
    bool anotherCopyRuns();

  private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
    bool checked_ = false;
    bool another_ = false;
};

}  // namespace tovix
