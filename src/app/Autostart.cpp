/*
 * Switches the program's start at login on or off by writing, replacing or removing a desktop
 * entry in the user's autostart folder. SetAutostart chooses the action from the wish and from
 * whether a system folder holds an entry of the same name. Both writing and removing open the
 * folder first, look at what stands at the name, and then act through that same descriptor, so the
 * path is not resolved a second time between the steps. The outcome carries success and a sentence
 * to show, including what a link or special file at the name was.
 */
#include "app/Autostart.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <climits>
#include <cstring>

#include "settings/OwnFiles.h"

namespace tovix {
namespace {

constexpr char16_t kReservedInExec[] = u" \t\n\"'\\><~|&;$*?#()`";

bool reservedInExec(QChar c) {
    for (char16_t reserved : kReservedInExec) {
        // The array ends in the literal's zero, which is skipped so that a null character in an
        // argument does not count as reserved.
        if (reserved != 0 && c == QChar(reserved)) {
            return true;
        }
    }
    return false;
}

QString entryPath(const QString& folder) {
    return QDir(folder).filePath(QLatin1String(kAutostartEntryName));
}

bool systemEntryExists(const AutostartFolders& folders) {
    for (const QString& folder : folders.system) {
        // isFile follows links, so a system entry that is a link to a file counts, while a folder
        // of that name does not.
        if (QFileInfo(entryPath(folder)).isFile()) {
            return true;
        }
    }
    return false;
}

AutostartOutcome failed(const QString& what, const QString& path, const QString& reason) {
    return {false, what + QStringLiteral(" ") + path + QStringLiteral(": ") + reason};
}

QString ErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The user's autostart folder, one of the program's own below the user's
// config folder: a link in its place is not followed, and it must be the
// user's with nobody else writing in it (desktops make it 0755 or 0700).
OwnFolder OpenAutostartFolder(const QString& folder, MissingFolder missing) {
    // Cleaning drops a trailing slash, which would leave fileName() empty:
    // "/home/u/.config/autostart/" must give the parent "/home/u/.config" and the name
    // "autostart".
    const QFileInfo info(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    return OpenOwnFolder(info.absolutePath(), {info.fileName()}, FolderCheck::NotWritableByOthers,
                         missing);
}

AutostartOutcome folderFailed(const QString& folder, const OwnFolder& opened) {
    struct stat status;
    // Only picks the wording. lstat does not follow a link, so even a dangling one counts as there
    // and reads "cannot use" rather than "cannot make".
    const bool there = ::lstat(QFile::encodeName(folder).constData(), &status) == 0;
    return failed(
        there ? QStringLiteral("cannot use the folder") : QStringLiteral("cannot make the folder"),
        folder, opened.problem + QStringLiteral("; nothing is written through it"));
}

// What stands at the entry's name.
struct Occupant {
    bool exists = false;
    bool folder = false;
    // In words, for what is not a plain file: the link and where it leads,
    // a FIFO, a device node, a socket.
    QString notAFile;
    QString linkTarget;
};

Occupant LookAt(int folder, const QByteArray& name) {
    Occupant found;
    struct stat status;
    if (::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return found;
    }
    found.exists = true;
    found.folder = S_ISDIR(status.st_mode);
    if (S_ISLNK(status.st_mode)) {
        QByteArray target(PATH_MAX, '\0');
        const ssize_t length =
            ::readlinkat(folder, name.constData(), target.data(), std::size_t(target.size()));
        // readlinkat returns a length and writes no closing zero, so the buffer is cut to it. A
        // failure, -1, leaves the target empty, and OccupantNote then falls back to its general
        // wording.
        target.resize(length > 0 ? length : 0);
        found.linkTarget = QFile::decodeName(target);
        found.notAFile = QStringLiteral("a symbolic link");
    } else if (S_ISFIFO(status.st_mode)) {
        found.notAFile = QStringLiteral("a FIFO");
    } else if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) {
        found.notAFile = QStringLiteral("a device node");
    } else if (S_ISSOCK(status.st_mode)) {
        found.notAFile = QStringLiteral("a socket");
    }
    return found;
}

// Said after the path when the name was not a plain file: what was done to
// it instead of following it.
QString OccupantNote(const Occupant& occupant, const QString& done) {
    if (occupant.notAFile.isEmpty()) {
        return QString();
    }
    if (!occupant.linkTarget.isEmpty()) {
        // Both values go in through one arg call: with chained calls, a "%2" inside the link's
        // target would itself be replaced.
        return QStringLiteral(
                   " (it was a symbolic link to %1: the link is %2, %1 is left as it was)")
            .arg(occupant.linkTarget, done);
    }
    return QStringLiteral(" (it was %1, not a file: %2 without being opened)")
        .arg(occupant.notAFile, done);
}

AutostartOutcome writeEntry(const QString& folder, const QString& text, const QString& done) {
    const QString path = entryPath(folder);
    const OwnFolder opened = OpenAutostartFolder(folder, MissingFolder::Make);
    if (!opened.fd) {
        return folderFailed(folder, opened);
    }
    const QByteArray name(kAutostartEntryName);
    // Must come before the replacement, after which the name holds the new file and the note could
    // no longer tell what was there.
    const Occupant before = LookAt(opened.fd.get(), name);
    // The name gets a new file; what stood there is replaced, never
    // written through.
    const OwnFileWrite written =
        ReplaceOwnFile(opened.fd.get(), name, text.toUtf8(), FolderSync::Sync);
    if (!written.ok) {
        return failed(QStringLiteral("cannot write"), path, ErrorText(written.error));
    }
    return {true,
            done + QStringLiteral(" ") + path + OccupantNote(before, QStringLiteral("replaced"))};
}

}  // namespace

AutostartFolders AutostartFolders::FromEnvironment() {
    AutostartFolders folders;
    const QStringList config =
        QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    const QString userConfig =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    folders.user = QDir(userConfig).filePath(QStringLiteral("autostart"));
    for (const QString& folder : config) {
        // standardLocations lists the user's own folder too. Kept in, it would make the user's
        // entry pass for a system one, and switching off would write a hidden entry instead of
        // removing it.
        if (folder != userConfig) {
            folders.system.push_back(QDir(folder).filePath(QStringLiteral("autostart")));
        }
    }
    return folders;
}

// Quotes one argument by the Exec key's rules. A percent sign is doubled, since a single one
// starts a field code, but does not itself call for quotes: /opt/my app/50% becomes "/opt/my
// app/50%%", quoted because of the space. An empty argument becomes a pair of quotes, so that it
// still counts as an argument.
QString DesktopExecArgument(const QString& argument) {
    QString escaped;
    bool quote = argument.isEmpty();
    for (const QChar c : argument) {
        if (reservedInExec(c)) {
            quote = true;
        }
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') {
            escaped += u'\\';
        }
        escaped += c;
        if (c == u'%') {
            escaped += u'%';
        }
    }
    return quote ? u'"' + escaped + u'"' : escaped;
}

QString EscapedDesktopValue(const QString& value) {
    QString escaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u'\\') {
            escaped += QStringLiteral("\\\\");
        } else if (c == u'\n') {
            escaped += QStringLiteral("\\n");
        } else if (c == u'\t') {
            escaped += QStringLiteral("\\t");
        } else if (c == u'\r') {
            // Only a space at the very start needs this, because readers drop blanks after the
            // equals sign; later spaces stay as they are.
            escaped += QStringLiteral("\\r");
        } else if (c == u' ' && i == 0) {
            escaped += QStringLiteral("\\s");
        } else {
            escaped += c;
        }
    }
    return escaped;
}

QString AutostartEntryText(const QString& program, bool hidden) {
    QString text = QStringLiteral(
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=tovixLanch\n"
        "Name[ja]=トヴィクスランチ\n"
        "Comment=Start the application launcher when you log in\n"
        "Comment[ja]=ログインしたときにランチャーを起動します\n"
        "Icon=tovixlanch\n");
    text += QStringLiteral("TryExec=") + EscapedDesktopValue(program) + u'\n';
    // Two layers, in this order: the argument's quoting, then the file's own string escaping,
    // which a reader undoes first. For /opt/a$b the first gives "/opt/a\$b" and the second
    // "/opt/a\\$b". TryExec is a plain path and takes only the second.
    text += QStringLiteral("Exec=") + EscapedDesktopValue(DesktopExecArgument(program)) + u'\n';
    text += QStringLiteral("Terminal=false\n");
    if (hidden) {
        text += QStringLiteral("Hidden=true\n");
    }
    return text;
}

QString AutostartProgramPath(const QString& executable) {
    const QFileInfo program(executable);
    // For /usr/lib/tovix/app this gives /usr/bin/app: two folders up from the executable's own,
    // then bin.
    const QString link = QDir::cleanPath(program.absolutePath() + QStringLiteral("/../../bin/") +
                                         program.fileName());
    const QString target = QFileInfo(link).canonicalFilePath();
    // The link is used only if it leads to this very executable. The empty check matters because
    // canonicalFilePath is empty for a missing file, and two missing files would otherwise compare
    // equal.
    return !target.isEmpty() && target == program.canonicalFilePath() ? link : executable;
}

AutostartOutcome SetAutostart(bool on, const QString& program, const AutostartFolders& folders) {
    const QString path = entryPath(folders.user);
    if (on) {
        return writeEntry(folders.user, AutostartEntryText(program, false),
                          QStringLiteral("autostart entry written:"));
    }
    // Removing the user's entry would not be enough here, as the system's would still start the
    // program. An entry of the same name in the user's folder takes precedence, and Hidden=true
    // makes desktops treat it as deleted.
    if (systemEntryExists(folders)) {
        return writeEntry(folders.user, AutostartEntryText(program, true),
                          QStringLiteral("system autostart entry switched off for you by"));
    }
    const AutostartOutcome nothingToRemove{
        true, QStringLiteral("no autostart entry to remove:") + u' ' + path};
    const OwnFolder opened = OpenAutostartFolder(folders.user, MissingFolder::Leave);
    if (!opened.fd) {
        // Switching off makes no folder, and a missing one counts as success, since there is no
        // entry to remove.
        return opened.missing() ? nothingToRemove : folderFailed(folders.user, opened);
    }
    const QByteArray name(kAutostartEntryName);
    const Occupant entry = LookAt(opened.fd.get(), name);
    if (!entry.exists) {
        return nothingToRemove;
    }
    // The name itself goes: a link, never what it leads to.
    if (::unlinkat(opened.fd.get(), name.constData(), 0) != 0) {
        // With flags of 0 unlinkat refuses a directory, so a folder standing at the name is left
        // alone and reported here.
        return failed(QStringLiteral("cannot remove"), path, ErrorText(errno));
    }
    ::fsync(opened.fd.get());
    return {true, QStringLiteral("autostart entry removed:") + u' ' + path +
                      OccupantNote(entry, QStringLiteral("removed"))};
}

}  // namespace tovix
