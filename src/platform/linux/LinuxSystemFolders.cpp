/*
 * Finds the folders the program works with: its own, the home folder and those of PATH. Paths are
 * handled as raw bytes first and become text only through DecodeNativeName, so a name that does
 * not survive as text is dropped and not altered. UnusableFolderNotes goes through the same three
 * sources and puts into words what was dropped. LinuxSystemFolders adds caches on top of the free
 * functions.
 */
#include "platform/linux/LinuxSystemFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cstdlib>
#include <memory>

#include "platform/NativeName.h"

namespace tovix {

namespace {

// The folder part of an absolute path's bytes ("/" for a file in the root).
QByteArray FolderOf(const QByteArray& path) {
    // For "/usr/bin/x" the last slash is at 8, which leaves "/usr/bin"; for "/x" it is at 0, and
    // cutting there would leave nothing, hence the "/".
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QString ProgramFolderOf(const QByteArray& executable) {
    if (executable.isEmpty()) {
        return QString();
    }
    return DecodeNativeName(FolderOf(executable)).value_or(QString());
}

}  // namespace

// Keeps the order of PATH, which decides which of two programs of the same name is found. Empty
// and relative entries are skipped, as they would depend on the current folder. Cleaning comes
// before the duplicate test: "/usr/bin/:bin::/usr/bin:/opt" gives "/usr/bin" and "/opt".
QStringList absoluteSearchFolders(const QByteArray& pathVariable) {
    QStringList folders;
    for (const QByteArray& bytes : pathVariable.split(':')) {
        if (!bytes.startsWith('/')) {
            continue;
        }
        const std::optional<QString> entry = DecodeNativeName(bytes);
        if (!entry) {
            continue;
        }
        const QString folder = QDir::cleanPath(*entry);
        if (!folders.contains(folder)) {
            folders.push_back(folder);
        }
    }
    return folders;
}

QString FindProgramOnPath(const QString& name) {
    // A slash would let the name lead out of the folders searched, so only plain names are looked
    // up.
    if (name.isEmpty() || name.contains(u'/') || !SurvivesAsNativeName(name)) {
        return QString();
    }
    for (const QString& folder : absoluteSearchFolders(qgetenv("PATH"))) {
        const QString path = QDir(folder).filePath(name);
        const QByteArray native = QFile::encodeName(path);
        struct stat status {};
        // The regular-file test is needed because folders usually carry the execute bit too and
        // would pass access().
        if (::stat(native.constData(), &status) == 0 && S_ISREG(status.st_mode) &&
            ::access(native.constData(), X_OK) == 0) {
            return path;
        }
    }
    return QString();
}

QByteArray ExecutableRealPathBytes() {
    // With a null buffer realpath allocates the result with malloc, so it has to be released with
    // free. A failure gives null and thus an empty array.
    const std::unique_ptr<char, decltype(&std::free)> path(::realpath("/proc/self/exe", nullptr),
                                                           &std::free);
    return path ? QByteArray(path.get()) : QByteArray();
}

QString ExecutableRealPath() {
    return DecodeNativeName(ExecutableRealPathBytes()).value_or(QString());
}

// Only an unset or empty HOME falls back to Qt's home path. One that cannot be decoded gives an
// empty string, so callers must be ready for having no home folder.
QString HomeFolderFromEnvironment() {
    const QByteArray home = qgetenv("HOME");
    if (home.isEmpty()) {
        return QDir::homePath();
    }
    const std::optional<QString> folder = DecodeNativeName(home);
    return folder ? QDir::cleanPath(*folder) : QString();
}

QStringList UnusableFolderNotes() {
    const QString unusable = QStringLiteral(" is not valid UTF-8, so no name can reach it: ");
    QStringList notes;
    const QByteArray executable = ExecutableRealPathBytes();
    // Works on the bytes, because ExecutableRealPath() returns the same empty text for a failed
    // lookup and for an undecodable path, and only the latter deserves a note.
    if (!executable.isEmpty() && !DecodeNativeName(FolderOf(executable))) {
        notes.push_back(QStringLiteral("the program folder ") +
                        PrintableNativeName(FolderOf(executable)) + unusable +
                        QStringLiteral("no program or document is looked for there, heapgauge is "
                                       "looked for on the system's library path only, and a "
                                       "first start registers the two documents without a "
                                       "folder"));
    }
    const QByteArray home = qgetenv("HOME");
    if (!home.isEmpty() && !DecodeNativeName(home)) {
        notes.push_back(QStringLiteral("$HOME (") + PrintableNativeName(home) + u')' + unusable +
                        QStringLiteral("\"~\" is not expanded and the home folder is not opened"));
    }
    // Relative entries get no note, since absoluteSearchFolders skips them whatever their bytes.
    // Duplicates are not merged here, so a repeated entry is noted each time.
    for (const QByteArray& entry : qgetenv("PATH").split(':')) {
        if (entry.startsWith('/') && !DecodeNativeName(entry)) {
            notes.push_back(QStringLiteral("the PATH entry ") + PrintableNativeName(entry) +
                            unusable + QStringLiteral("programs are not looked for there"));
        }
    }
    return notes;
}

QString LinuxSystemFolders::programFolder() const {
    // The executable stays where it is for the run; the kernel is asked once.
    if (!programFolder_) {
        // An empty result is stored as well, so a failed lookup is not repeated.
        programFolder_ = ProgramFolderOf(ExecutableRealPathBytes());
    }
    return *programFolder_;
}

QStringList LinuxSystemFolders::pathFolders() const {
    const QByteArray value = qgetenv("PATH");
    // The list is rebuilt only when the bytes of PATH differ from those it was made from, so a
    // change during the run is still picked up.
    if (value != pathValue_) {
        pathFolders_ = absoluteSearchFolders(value);
        pathValue_ = value;
    }
    return pathFolders_;
}

QString LinuxSystemFolders::homeFolder() const {
    return HomeFolderFromEnvironment();
}

}  // namespace tovix
