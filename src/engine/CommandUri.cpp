/*
 * Recognises command texts that are absolute URIs and names the schemes that need no registered
 * handler. RunCommand asks both before it tries the text as a path or program name.
 */
#include "engine/CommandUri.h"

#include <QUrl>

namespace tovix {

namespace {

bool IsSchemeStart(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool IsSchemeCharacter(QChar c) {
    return IsSchemeStart(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
}

}  // namespace

std::optional<QString> AbsoluteUriScheme(const QString& text) {
    const qsizetype colon = text.indexOf(u':');
    // The colon test comes first, so front() is not reached on an empty text.
    if (colon < 2 || !IsSchemeStart(text.front())) {
        return std::nullopt;
    }
    for (qsizetype i = 1; i < colon; ++i) {
        if (!IsSchemeCharacter(text[i])) {
            return std::nullopt;
        }
    }
    for (QChar c : text) {
        if (c.isSpace() || c.category() == QChar::Other_Control) {
            return std::nullopt;
        }
    }
    if (!QUrl(text, QUrl::StrictMode).isValid()) {
        return std::nullopt;
    }
    // IsWellKnownUriScheme compares case-sensitively, so "HTTP:" must become "http" here.
    return text.left(colon).toLower();
}

bool IsWellKnownUriScheme(const QString& scheme) {
    for (const char* known : {"http", "https", "ftp", "mailto", "file"}) {
        if (scheme == QLatin1String(known)) {
            return true;
        }
    }
    return false;
}

}  // namespace tovix
