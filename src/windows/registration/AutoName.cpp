/*
 * Makes a name from a run target, either by cutting the target's own text after its folder part or
 * by reading the desktop entry it points to. The entry way gives nothing when it does not apply,
 * so a caller can fall back on the text way.
 */
#include "windows/registration/AutoName.h"

#include "engine/PathSyntax.h"
#include "platform/DesktopEntries.h"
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
    // A prefix that fails the folder test does not end the scan, as a longer one may still pass.
    for (qsizetype i = 0; i < runTarget.size(); ++i) {
        if (!syntax.isFolderSeparator(runTarget[i])) {
            continue;
        }
        const QString prefix = syntax.expandHome(runTarget.left(i + 1), homeFolder);
        if (files.isDirectory(prefix)) {
            // With "/opt" and "/opt/tools" existing, "/opt/tools/edit -x" moves start to 1, 5 and
            // 11, which leaves "edit -x".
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

std::optional<QString> DesktopEntryAutoName(const QString& runTarget, AutoNameFor what,
                                            const DesktopEntries& entries, const PathSyntax& syntax,
                                            const QString& homeFolder) {
    const QString path = syntax.expandHome(runTarget.trimmed(), homeFolder);
    if (!path.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive)) {
        return std::nullopt;
    }
    const std::optional<DesktopApplication> application = entries.ReadApplication(path);
    if (!application) {
        return std::nullopt;
    }
    QString name;
    if (what == AutoNameFor::Title) {
        name = application->shownName();
    } else {
        // An entry without a plain name lends its shown name, cut the same way.
        const QString plain =
            application->name.isEmpty() ? application->shownName() : application->name;
        qsizetype end = 0;
        while (end < plain.size() && !CutsAutoName(plain[end])) {
            ++end;
        }
        name = plain.left(end);
    }
    // A name starting with a cut character ends up empty here and counts as none.
    if (name.isEmpty()) {
        return std::nullopt;
    }
    return name;
}

}  // namespace tovix
