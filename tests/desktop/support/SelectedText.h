#pragma once
// What a text box of the program under test holds, read as a user sees it
// selected: Ctrl+A selects the focused box's whole text, and X's primary
// selection then holds it (the test's own Qt client reads it).

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

#include "RunTool.h"
#include "WaitUntil.h"

namespace tovix {

// True once the focused box holds expected; a failure names what it held.
inline bool FocusedBoxHolds(const QString& expected, int milliseconds = 5000) {
    if (!RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+a")})) {
        ADD_FAILURE() << "xdotool did not press Ctrl+A";
        return false;
    }
    QString seen;
    const bool ok = WaitUntil(
        [&] {
            seen = QGuiApplication::clipboard()->text(QClipboard::Selection);
            return seen == expected;
        },
        milliseconds);
    if (!ok) {
        ADD_FAILURE() << "the box holds \"" << seen.toStdString() << "\", not \""
                      << expected.toStdString() << "\"";
    }
    return ok;
}

}  // namespace tovix
