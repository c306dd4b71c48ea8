#include "app/SingleInstance.h"

#include <QDir>
#include <QStandardPaths>

namespace tovix {

QString SingleInstance::defaultLockPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) {
        folder = QDir::tempPath();
    }
    return folder + QStringLiteral("/TovixLanch.lock");
}

SingleInstance::SingleInstance(QString lockPath) : path_(std::move(lockPath)) {}

bool SingleInstance::anotherCopyRuns() {
    if (checked_) {
        return another_;
    }
    checked_ = true;
    lock_ = std::make_unique<QLockFile>(path_);
    // A lock whose owner process is gone counts as stale at once.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) {
        another_ = false;
    } else {
        another_ = lock_->error() == QLockFile::LockFailedError;
    }
    return another_;
}

}  // namespace tovix
