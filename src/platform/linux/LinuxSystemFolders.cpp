/*
 * Finds the folders the launcher works with: its own, those on PATH and the user's home. The split
 * PATH is cached next to the raw value it came from, and the two are replaced together.
 */
#include "platform/linux/LinuxSystemFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tovix {

// For example, "/usr/bin/::bin:/usr/./bin:/opt" gives /usr/bin and /opt. Cleaning has to come
// before the duplicate test, or the two spellings of /usr/bin would both stay.
QStringList absoluteSearchFolders(const QString& pathVariable) {
    QStringList folders;
    for (const QString& entry : pathVariable.split(QLatin1Char(':'))) {
        if (!entry.startsWith(QLatin1Char('/'))) {
            continue;
        }
        const QString folder = QDir::cleanPath(entry);
        if (!folders.contains(folder)) {
            folders.push_back(folder);
        }
    }
    return folders;
}

QString ExecutableRealPath() {
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString LinuxSystemFolders::programFolder() const {
    // Qt reads the same /proc link, and falls back to argv[0] without /proc.
    if (QCoreApplication::instance() != nullptr) {
        return QCoreApplication::applicationDirPath();
    }
    // Before the application object exists the kernel still knows.
    const QString executable = ExecutableRealPath();
    return executable.isEmpty() ? QString() : QFileInfo(executable).absolutePath();
}

QStringList LinuxSystemFolders::pathFolders() const {
    const QByteArray value = qgetenv("PATH");
    // Both cached members start empty, so an unset or empty PATH matches at the first look and
    // gives an empty list.
    if (value != pathValue_) {
        pathFolders_ = absoluteSearchFolders(QString::fromLocal8Bit(value));
        pathValue_ = value;
    }
    return pathFolders_;
}

QString LinuxSystemFolders::homeFolder() const {
    return QDir::homePath();
}

}  // namespace tovix
