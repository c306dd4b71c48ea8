#include "forms/FileDrops.h"

#include <QDir>
#include <QMimeData>
#include <QUrl>

namespace tovix {

namespace {

bool IsFileOfThisMachine(const QUrl& url, const QString& localHostName) {
    if (!url.isLocalFile()) {
        return false;
    }
    const QString host = url.host();
    return host.isEmpty() || host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0 ||
           (!localHostName.isEmpty() && host.compare(localHostName, Qt::CaseInsensitive) == 0);
}

}  // namespace

std::optional<QString> DroppedFile(const QMimeData& data, const QString& localHostName) {
    if (!data.hasUrls()) {
        return std::nullopt;
    }
    for (const QUrl& url : data.urls()) {
        if (!IsFileOfThisMachine(url, localHostName)) {
            continue;
        }
        // A host names this machine here; the path alone is the file.
        const QString path = url.path(QUrl::FullyDecoded);
        if (!path.isEmpty() && QDir::isAbsolutePath(path)) {
            return path;
        }
    }
    return std::nullopt;
}

std::optional<Qt::DropAction> FileDropAction(Qt::DropActions possible) {
    if (possible.testFlag(Qt::LinkAction)) {
        return Qt::LinkAction;
    }
    if (possible.testFlag(Qt::CopyAction)) {
        return Qt::CopyAction;
    }
    return std::nullopt;
}

QString DropCommandLine(const QString& commandWord, const QString& file) {
    if (commandWord.isEmpty()) {
        return u' ' + file;
    }
    QString quoted = file;
    quoted.replace(u'"', QStringLiteral("\"\"\""));
    return commandWord + QStringLiteral(" \"") + quoted + u'"';
}

}  // namespace tovix
