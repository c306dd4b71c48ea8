#pragma once

#include <QString>

namespace tovix {

// The caption that makes a button or a menu item show a stored or outside
// text (a title, a mount path) as written: both take a single "&" for the
// mark of a shortcut key and show a doubled one as itself.
inline QString LiteralCaption(QString text) {
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace tovix
