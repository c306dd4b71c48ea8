#pragma once

#include <QString>
#include <QStringView>

namespace tovix {

// How one section name, key or value is spelled in the settings file.
//
// A text is written plain when the reader gives it back unchanged from the
// plain spelling; otherwise it is written in double quotes with backslash
// escapes (\" \\ \n \r \t \uXXXX). Plain text is taken literally: a
// backslash in it is just a backslash.
enum class IniTextRole { SectionName, Key, Value };

// Blanks are what the reader trims around names and plain values.
inline bool IsIniBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

bool IniNeedsQuotes(const QString& text, IniTextRole role);
// The text as it goes into the file.
QString IniSpelling(const QString& text, IniTextRole role);

// Reads a quoted text that starts at line[pos] (a '"'). On success pos is
// just after the closing quote; false for a missing closing quote or an
// unknown escape.
bool ReadIniQuoted(QStringView line, qsizetype& pos, QString& text);

}  // namespace tovix
