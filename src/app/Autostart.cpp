/*
 * Switches starting at login on or off through a desktop entry in the user's autostart folder, and
 * builds the text of that entry. SetAutostart() decides between writing an entry, writing one
 * marked hidden and removing the file. The program path passes through two layers of escaping on
 * its way into the Exec line, and their order matters. File errors are not thrown but come back as
 * an outcome with a message naming the path.
 */
#include "app/Autostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace tovix {
namespace {

constexpr char16_t kReservedInExec[] = u" \t\n\"'\\><~|&;$*?#()`";

bool reservedInExec(QChar c) {
    // The array also holds the literal's closing zero, which is skipped so that it does not count
    // as a reserved character.
    for (char16_t reserved : kReservedInExec) {
        if (reserved != 0 && c == QChar(reserved)) {
            return true;
        }
    }
    return false;
}

// User and system entries share one file name, which is what lets the user's entry override the
// system's.
QString entryPath(const QString& folder) {
    return QDir(folder).filePath(QLatin1String(kAutostartEntryName));
}

bool systemEntryExists(const AutostartFolders& folders) {
    for (const QString& folder : folders.system) {
        if (QFileInfo(entryPath(folder)).isFile()) {
            return true;
        }
    }
    return false;
}

AutostartOutcome failed(const QString& what, const QString& path, const QString& reason) {
    return {false, what + QStringLiteral(" ") + path + QStringLiteral(": ") + reason};
}

AutostartOutcome writeEntry(const QString& folder, const QString& text, const QString& done) {
    const QString path = entryPath(folder);
    if (!QDir().mkpath(folder)) {
        return failed(QStringLiteral("cannot make the folder"), folder, QStringLiteral("refused"));
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return failed(QStringLiteral("cannot write"), path, file.errorString());
    }
    // The result needs no check here: QSaveFile remembers a failed write and commit() then fails,
    // leaving any earlier entry as it was.
    file.write(text.toUtf8());
    if (!file.commit()) {
        return failed(QStringLiteral("cannot write"), path, file.errorString());
    }
    return {true, done + QStringLiteral(" ") + path};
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
        // The user's own folder is among the standard locations too. Kept in the list, it would
        // make the user's entry look like a system one, and switching off would hide it instead of
        // removing it.
        if (folder != userConfig) {
            folders.system.push_back(QDir(folder).filePath(QStringLiteral("autostart")));
        }
    }
    return folders;
}

// Quotes one argument for an Exec line. An empty one becomes "" so that it still counts as an
// argument, and a percent sign is doubled because a single one starts a field code: /opt/My
// App/50% becomes "/opt/My App/50%%".
QString DesktopExecArgument(const QString& argument) {
    QString escaped;
    bool quote = argument.isEmpty();
    for (const QChar c : argument) {
        if (reservedInExec(c)) {
            quote = true;
        }
        // These four are all in the reserved set, so a backslash is only ever added to an argument
        // that also gets its quotes.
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
            // Only a space at the very start is escaped, as readers drop blanks after the equals
            // sign; later ones stay as they are.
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
    // Argument quoting comes first and value escaping second, since a reader undoes them in
    // reverse. For /opt/a$b the line is Exec="/opt/a\\$b", while TryExec takes the plain path
    // without quotes.
    text += QStringLiteral("Exec=") + EscapedDesktopValue(DesktopExecArgument(program)) + u'\n';
    text += QStringLiteral("Terminal=false\n");
    if (hidden) {
        text += QStringLiteral("Hidden=true\n");
    }
    return text;
}

// Prefers the link in a bin folder two levels up: /usr/lib/x/prog gives /usr/bin/prog, but only if
// that resolves to the same file. A missing file resolves to an empty path, so the emptiness check
// keeps two missing files from counting as equal.
QString AutostartProgramPath(const QString& executable) {
    const QFileInfo program(executable);
    const QString link = QDir::cleanPath(program.absolutePath() + QStringLiteral("/../../bin/") +
                                         program.fileName());
    const QString target = QFileInfo(link).canonicalFilePath();
    return !target.isEmpty() && target == program.canonicalFilePath() ? link : executable;
}

AutostartOutcome SetAutostart(bool on, const QString& program, const AutostartFolders& folders) {
    const QString path = entryPath(folders.user);
    if (on) {
        // This also replaces a hidden entry left by switching off earlier.
        return writeEntry(folders.user, AutostartEntryText(program, false),
                          QStringLiteral("autostart entry written:"));
    }
    // Must come before the removal: deleting the user's entry would let the system's take effect
    // again.
    if (systemEntryExists(folders)) {
        return writeEntry(folders.user, AutostartEntryText(program, true),
                          QStringLiteral("system autostart entry switched off for you by"));
    }
    // exists() follows links and is false for a dangling one, so the link test makes sure such a
    // link is still removed. Nothing to remove counts as success.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        return {true, QStringLiteral("no autostart entry to remove:") + u' ' + path};
    }
    QFile file(path);
    if (!file.remove()) {
        return failed(QStringLiteral("cannot remove"), path, file.errorString());
    }
    return {true, QStringLiteral("autostart entry removed:") + u' ' + path};
}

}  // namespace tovix
