#pragma once

#include <QString>

namespace tovix {

// Message texts are built with CR LF line breaks; a message box wants "\n".
inline QString PlainMessageText(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

}  // namespace tovix
