/*
 * Forms the paths the two pickers open at and answer with. Joins and endings follow the given
 * syntax, while the ancestor list and the start folder split on "/" alone.
 */
#include "windows/pickers/PickerPaths.h"

#include <QDir>

#include "platform/FileSystem.h"

namespace tovix {

QString PickedFilePath(const PathSyntax& syntax, const QString& folder, const QString& name) {
    return syntax.joinFolder(folder, name);
}

QString PickedFolderPath(const PathSyntax& syntax, const QString& folder) {
    // "/home/u" gains a slash; "/home/u/" comes back unchanged.
    return folder.endsWith(syntax.separator()) ? folder : folder + syntax.separator();
}

std::optional<QString> NewFolderPath(const PathSyntax& syntax, const QString& base,
                                     const QString& name) {
    static const QString kWindowsInvalid = QStringLiteral("\\/:*?\"<>|");
    if (name.isEmpty()) {
        return std::nullopt;
    }
    for (const QChar c : name) {
        const bool invalid =
            c == QChar(u'\0') || c == u'/' || (syntax.isWindows() && kWindowsInvalid.contains(c));
        // One such character refuses the whole name; nothing is stripped or replaced.
        if (invalid) {
            return std::nullopt;
        }
    }
    return syntax.joinFolder(base, name);
}

std::vector<QString> FolderAncestors(const QString& folder) {
    if (!folder.startsWith(u'/')) {
        return {};
    }
    std::vector<QString> ancestors{QStringLiteral("/")};
    QString path;
    for (const QString& part : QDir::cleanPath(folder).split(u'/', Qt::SkipEmptyParts)) {
        // path grows by one part each round, so each entry extends the one before it.
        path += u'/' + part;
        ancestors.push_back(path);
    }
    return ancestors;
}

QString PickerStartFolder(const FileSystem& files) {
    QString folder = QDir::cleanPath(files.currentFolder());
    // Each round drops the last part: "/a/b/.." cleans to "/a". The root ends the loop untested,
    // and an empty folder skips it.
    while (!folder.isEmpty() && folder != QStringLiteral("/") && !files.isDirectory(folder)) {
        folder = QDir::cleanPath(folder + QStringLiteral("/.."));
    }
    return folder.startsWith(u'/') ? folder : QStringLiteral("/");
}

}  // namespace tovix
