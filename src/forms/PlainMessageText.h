#pragma once

#include <QString>

namespace tovix {

// Message texts are built with CR LF line breaks; a message box wants "\n".
// A NUL (a refused command may hold one) shows as the symbol for it, so the
// user sees where it was.
inline QString PlainMessageText(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar(u'\0'), QChar(0x2400));
    return text;
}

}  // namespace tovix
