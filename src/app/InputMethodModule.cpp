/*
 * Compares the input method module asked for in the environment with the names found in Qt's
 * plugin folders, and warns on standard error when none matches. The comparison takes both as
 * arguments, so it can be tried without plugins or environment.
 */
#include "app/InputMethodModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <cstdio>

namespace tovix {

std::optional<QString> MissingInputMethodModuleWarning(const QString& requested,
                                                       const QStringList& installedKeys) {
    const QString name = requested.trimmed();
    // For example, " Fcitx " matches an installed "fcitx": the blanks are trimmed and case is
    // ignored.
    if (name.isEmpty() || installedKeys.contains(name, Qt::CaseInsensitive)) {
        return std::nullopt;
    }
    return QStringLiteral("tovixlanch: the input method module \"") + name +
           QStringLiteral(
               "\" (QT_IM_MODULE) is not installed: the text boxes take no "
               "Japanese input. fcitx5 needs the package fcitx5-frontend-qt6 "
               "(QT_IM_MODULE=fcitx); IBus needs ibus (QT_IM_MODULE=ibus).");
}

QStringList InstalledInputMethodModules() {
    QStringList keys;
    for (const QString& path : QCoreApplication::libraryPaths()) {
        const QDir folder(path + QStringLiteral("/platforminputcontexts"));
        // A library path without this subfolder gives an empty list and adds nothing.
        for (const QString& file : folder.entryList(QDir::Files)) {
            // metaData() reads the file without running its code. A file that is no Qt plugin
            // gives an empty object, hence no keys.
            const QJsonObject metaData = QPluginLoader(folder.filePath(file))
                                             .metaData()
                                             .value(QStringLiteral("MetaData"))
                                             .toObject();
            for (const QJsonValue& key : metaData.value(QStringLiteral("Keys")).toArray()) {
                keys.append(key.toString());
            }
        }
    }
    return keys;
}

void WarnOfMissingInputMethodModule() {
    const QString requested = qEnvironmentVariable("QT_IM_MODULE");
    // A value of blanks only counts as unset, which also spares the folder scan.
    if (requested.trimmed().isEmpty()) {
        return;
    }
    if (const std::optional<QString> warning =
            MissingInputMethodModuleWarning(requested, InstalledInputMethodModules())) {
        std::fprintf(stderr, "%s\n", warning->toLocal8Bit().constData());
        std::fflush(stderr);
    }
}

}  // namespace tovix
