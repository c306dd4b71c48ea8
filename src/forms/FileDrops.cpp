#include "forms/FileDrops.h"

#include <QMimeData>
#include <QUrl>

#include "platform/NativeName.h"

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

// The path of a file: URL line as it was written, for a message: the
// escapes decoded, the scheme and the host left out.
QByteArray RawLinePath(const QByteArray& line) {
    QByteArray text = QByteArray::fromPercentEncoding(line);
    if (text.left(7).toLower() == "file://") {
        const qsizetype slash = text.indexOf('/', 7);
        return slash < 0 ? QByteArray() : text.mid(slash);
    }
    return text.left(5).toLower() == "file:" ? text.mid(5) : text;
}

}  // namespace

std::optional<DropFile> FirstDroppedFile(const QMimeData& data, const QString& localHostName) {
    if (!data.hasUrls()) {
        return std::nullopt;
    }
    // The list's own bytes, one URL to a line, comments left out: a byte
    // that is not UTF-8 written as it is would be gone in a QUrl already.
    for (QByteArray line : data.data(QStringLiteral("text/uri-list")).split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#')) {
            continue;
        }
        const QUrl url = QUrl::fromEncoded(line);
        if (!IsFileOfThisMachine(url, localHostName)) {
            continue;
        }
        // A host names this machine here; the path alone is the file, its
        // bytes as the URL escapes them.
        const QByteArray path =
            QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        if (path.isEmpty() || !path.startsWith('/')) {
            continue;
        }
        // Bytes that are not UTF-8, escaped or written as they are (QUrl
        // has made U+FFFD of the latter already).
        const std::optional<QString> text = DecodeNativeName(path);
        if (!text || !DecodeNativeName(line)) {
            return DropFile{PrintableNativeName(text ? RawLinePath(line) : path), false};
        }
        return DropFile{*text, true};
    }
    return std::nullopt;
}

std::optional<QString> DroppedFile(const QMimeData& data, const QString& localHostName) {
    const std::optional<DropFile> file = FirstDroppedFile(data, localHostName);
    if (!file || !file->usable) {
        return std::nullopt;
    }
    return file->path;
}

QString UnusableDropMessage(const QString& shown) {
    return QStringLiteral(
               "名前に UTF-8 "
               "の文字として読めないバイトがあるため、このファイルは使えません。\r\n") +
           shown;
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
