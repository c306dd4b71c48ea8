#include "windows/registration/AutoName.h"

#include "engine/PathSyntax.h"
#include "platform/FileSystem.h"

namespace tovix {

namespace {

bool CutsAutoName(QChar c) {
    static const QString cuts = QStringLiteral(" ><|\\./\"?*");
    return cuts.contains(c);
}

}  // namespace

QString MakeAutoName(const QString& runTarget, const FileSystem& files, const PathSyntax& syntax,
                     const QString& homeFolder) {
    // The end of the last prefix that names a folder.
    qsizetype start = 0;
    for (qsizetype i = 0; i < runTarget.size(); ++i) {
        if (!syntax.isFolderSeparator(runTarget[i])) {
            continue;
        }
        const QString prefix = syntax.expandHome(runTarget.left(i + 1), homeFolder);
        if (files.isDirectory(prefix)) {
            start = i + 1;
        }
    }
    // The name after it, up to the first character that ends a name.
    const QString rest = runTarget.mid(start);
    qsizetype end = 0;
    while (end < rest.size() && !CutsAutoName(rest[end])) {
        ++end;
    }
    return rest.left(end);
}

}  // namespace tovix
