#pragma once
// A folder nothing can be created in, renamed into or removed from for as
// long as the guard says so: what a store meets on a read-only disk. The
// files in it stay readable.
//
// Mode 0500 stops a normal user; root passes over modes, so for root the
// folder is also made immutable (the file system's flag, which root obeys
// too). protect() answers whether the folder really refuses a new file.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace tovix {

// Why a test that needs a write-protected folder is skipped when protect()
// fails.
inline constexpr const char* kCannotProtect =
    "this file system lets the test's user write a folder whatever its mode "
    "(root, with no immutable flag)";

class WriteProtectedFolder {
  public:
    explicit WriteProtectedFolder(QString folder) : folder_(std::move(folder)) {}
    ~WriteProtectedFolder() { release(); }
    WriteProtectedFolder(const WriteProtectedFolder&) = delete;
    WriteProtectedFolder& operator=(const WriteProtectedFolder&) = delete;

    // True when the folder now refuses a new file.
    bool protect() {
        const QByteArray path = QFile::encodeName(folder_);
        ::chmod(path.constData(), 0500);
        if (::geteuid() == 0) {
            setImmutable(true);
        }
        protected_ = true;
        const QByteArray probe = path + "/.write-probe";
        const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            return true;
        }
        ::close(fd);
        ::unlink(probe.constData());
        return false;
    }

    // Writable again, with the store folder's own mode.
    void release() {
        if (!protected_) {
            return;
        }
        if (::geteuid() == 0) {
            setImmutable(false);
        }
        ::chmod(QFile::encodeName(folder_).constData(), 0700);
        protected_ = false;
    }

  private:
    void setImmutable(bool on) const {
        const int fd =
            ::open(QFile::encodeName(folder_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            return;
        }
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }

    QString folder_;
    bool protected_ = false;
};

}  // namespace tovix
