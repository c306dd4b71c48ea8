/*
 * Saves a damaged file under a fresh dated name. BackUpBrokenFile tries one candidate name after
 * another, and for each either writes out the snapshot's bytes or links the existing file. Both
 * ways create the name in a single step that fails if it exists, so no separate check is needed,
 * and both report through Attempt whether the next name is worth trying.
 */
#include "settings/BrokenFileBackup.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <ctime>

namespace tovix {

namespace {

constexpr int kMaxNameAttempts = 1000;

QString DatedSuffix() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return QStringLiteral(".broken-") + QLatin1StringView(stamp);
}

bool WriteAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t count =
            ::write(fd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done));
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += count;
    }
    // The copy counts as made only once its bytes have been synced to disk.
    return ::fsync(fd) == 0;
}

enum class Attempt { Made, NameTaken, Failed };

Attempt MakeCopy(const QByteArray& target, const QByteArray& bytes) {
    const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return errno == EEXIST ? Attempt::NameTaken : Attempt::Failed;
    }
    const bool written = WriteAll(fd, bytes);
    // close stands first in the condition so that it runs even after a failed write. The partial
    // copy is then removed, leaving no incomplete backup behind.
    if (::close(fd) != 0 || !written) {
        ::unlink(target.constData());
        return Attempt::Failed;
    }
    return Attempt::Made;
}

Attempt MakeLink(const QByteArray& source, const QByteArray& target) {
    if (::link(source.constData(), target.constData()) == 0) {
        return Attempt::Made;
    }
    return errno == EEXIST ? Attempt::NameTaken : Attempt::Failed;
}

}  // namespace

std::optional<QString> BackUpBrokenFile(const QString& path, const FileSnapshot& snapshot) {
    const QString base = path + DatedSuffix();
    const QByteArray source = QFile::encodeName(path);
    for (int n = 1; n <= kMaxNameAttempts; ++n) {
        // The first try has the bare name, the second ends in "-2", the last in "-1000". Only a
        // taken name leads to another try; other failures end the search.
        const QString candidate = n == 1 ? base : base + u'-' + QString::number(n);
        const QByteArray target = QFile::encodeName(candidate);
        const Attempt attempt = snapshot.state == FileSnapshot::State::Read
                                    ? MakeCopy(target, snapshot.bytes)
                                    : MakeLink(source, target);
        if (attempt == Attempt::Made) {
            return candidate;
        }
        if (attempt == Attempt::Failed) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace tovix
