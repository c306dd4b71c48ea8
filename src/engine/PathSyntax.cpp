#include "engine/PathSyntax.h"

#include "platform/FileSystem.h"

namespace tovix {

namespace {

// The size test comes first to keep both index reads in range. "C:" and "C:x" fail, "C:\" passes.
bool isDriveRoute(const QString& text) {
    return text.size() >= 3 && text[1] == u':' && text[2] == u'\\';
}

}  // namespace

QChar PathSyntax::separator() const {
    return isWindows() ? u'\\' : u'/';
}

bool PathSyntax::isPathRoute(const QString& text) const {
    if (isWindows()) {
        return text.startsWith(QStringLiteral("\\\\")) || isDriveRoute(text);
    }
    return text.startsWith(u'/') || text.startsWith(QStringLiteral("~/"));
}

bool PathSyntax::isAbsolute(const QString& path) const {
    if (isWindows()) {
        return path.startsWith(QStringLiteral("\\\\")) || isDriveRoute(path);
    }
    return path.startsWith(u'/');
}

QString PathSyntax::expandHome(const QString& text, const QString& homeFolder) const {
    if (isWindows() || !text.startsWith(QStringLiteral("~/")) || homeFolder.isEmpty()) {
        return text;
    }
    QString home = homeFolder;
    while (home.size() > 1 && home.endsWith(u'/')) {
        home.chop(1);
    }
    if (home == QStringLiteral("/")) {
        home.clear();
    }
    return home + text.mid(1);
}

QString PathSyntax::makeAbsolute(const QString& path, const QString& currentFolder) const {
    // Empty text stays empty; joining it would turn "no path" into the folder itself.
    if (path.isEmpty() || isAbsolute(path)) {
        return path;
    }
    return joinFolder(currentFolder, path);
}

QString PathSyntax::joinFolder(const QString& folder, const QString& name) const {
    if (isWindows()) {
        // "C:\" has three characters and takes the name directly, "C:\a" has four and gets a "\"
        // first. An empty folder leaves the name alone.
        const bool needsSeparator = folder.size() > 3 && !folder.endsWith(u'\\');
        return needsSeparator ? folder + u'\\' + name : folder + name;
    }
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

bool PathSyntax::endsFolderPrefixWalk(QChar c) const {
    return isWindows() && c == u'/';
}

bool PathSyntax::isFolderSeparator(QChar c) const {
    return c == separator();
}

bool PathSyntax::isInvalidInPath(QChar c) const {
    switch (c.unicode()) {
        case u'*':
        case u'?':
        case u'<':
        case u'>':
        case u'|':
            return true;
        // The colon of a drive prefix fails this test too, so a Windows caller has to be past it
        // before asking.
        case u':':
            return isWindows();
        case u'"':
            return !isWindows();
        default:
            return false;
    }
}

bool PathSyntax::cutsPathOptions(QChar c) const {
    return isWindows() && c == u'/';
}

bool PathSyntax::endsPathRoute(QChar c) const {
    return c == u'\\' || (!isWindows() && c == u'/');
}

// Shares no character with endsNameWalk in either style, so the two may be tested in any order.
// "/" belongs here on Windows and there on POSIX.
bool PathSyntax::recordsAndEndsNameWalk(QChar c) const {
    switch (c.unicode()) {
        case u'*':
        case u'?':
        case u'|':
        case u'<':
        case u'>':
        case u'"':
            return true;
        case u'/':
        case u':':
            return isWindows();
        default:
            return false;
    }
}

bool PathSyntax::endsNameWalk(QChar c) const {
    return c == u'\\' || (!isWindows() && c == u'/');
}

QString PathSyntax::addExeSuffix() const {
    return isWindows() ? QStringLiteral(".EXE") : QString();
}

QString PathSyntax::programSuffix() const {
    return isWindows() ? QStringLiteral(".exe") : QString();
}

bool PathSyntax::countsAsProgram(const FileSystem& files, const QString& path, bool hasDot) const {
    if (isWindows() || hasDot) {
        return files.isFile(path);
    }
    return files.isExecutableFile(path);
}

bool PathSyntax::listingNameMatches(const QString& listedName, const QString& wantedName) const {
    if (!isWindows()) {
        return listedName == wantedName;
    }
    if (listedName.compare(wantedName, Qt::CaseInsensitive) == 0) {
        return true;
    }
    // "name." asks for the file "name" without any extension.
    if (wantedName.endsWith(u'.') && !listedName.contains(u'.')) {
        // "readme." matches a listed "README" but not "readme.txt", since a listed name with a dot
        // never gets here.
        return listedName.compare(wantedName.chopped(1), Qt::CaseInsensitive) == 0;
    }
    return false;
}

QString PathSyntax::foundPathComparisonName(const QString& name) const {
    // A file matched by listingNameMatches through "name." has no dot in its path, so the dot must
    // go before the ends are compared.
    if (isWindows() && name.endsWith(u'.')) {
        return name.chopped(1);
    }
    return name;
}

// Text shorter than four characters comes back whole. Callers compare with upper-case suffixes.
QString PathSyntax::lastFourUpper(const QString& text) {
    return text.right(4).toUpper();
}

bool PathSyntax::goesStraightToLaunch(const FileSystem& files, const QString& command) const {
    if (isWindows()) {
        // Windows decides by the ending alone and does not ask whether the file exists.
        const QString tail = lastFourUpper(command);
        return tail == QStringLiteral(".EXE") || tail == QStringLiteral(".COM") ||
               tail == QStringLiteral(".CPL") || tail == QStringLiteral(".BAT") ||
               tail == QStringLiteral(".SCR") || tail == QStringLiteral(".LNK");
    }
    if (files.isExecutableFile(command)) {
        return true;
    }
    // Reached without execute permission, so a .desktop file needs only to exist.
    return command.endsWith(QStringLiteral(".desktop"), Qt::CaseInsensitive) &&
           files.isFile(command);
}

// ".CPL" also passes goesStraightToLaunch, which lets RunApplication reach this test when the item
// has no association.
bool PathSyntax::isControlPanelItem(const QString& command) const {
    return isWindows() && lastFourUpper(command) == QStringLiteral(".CPL");
}

// Tests the name as configured; RunApplication makes it absolute only afterwards. On Windows a
// ".BAT" editor is refused.
bool PathSyntax::editorUsable(const FileSystem& files, const QString& editor) const {
    if (editor.isEmpty()) {
        return false;
    }
    if (isWindows()) {
        return files.isFile(editor) && lastFourUpper(editor) == QStringLiteral(".EXE");
    }
    return files.isExecutableFile(editor);
}

QString PathSyntax::fileManagerCommandText(const QString& folder) const {
    if (isWindows()) {
        return QStringLiteral("explorer.exe /e,/n,") + folder;
    }
    return folder;
}

}  // namespace tovix
