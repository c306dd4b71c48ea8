#pragma once

#include <QString>
#include <QStringList>

namespace tovix {

// A file list's pattern: file-name patterns separated by ";" ("*.txt;
// *.md"). Matching is globbing only, nothing is ever handed to a shell:
// "*" any run of characters, "?" any one, "[...]" one of a set ("[!...]"
// or "[^...]" one not in it, "a-z" a range; a "[" without its "]" is
// itself). Letter case is ignored, as file lists of this kind always have.

// The patterns of a pattern text, blanks around each one and empty pieces
// left out ("*.txt; ;*.md " gives "*.txt", "*.md").
QStringList SplitPatterns(const QString& text);

// Whether the text can be a file list's pattern: no pattern holds "/" or
// "\0", which no file name does. A text without any pattern is usable and
// lists every file.
bool IsUsablePattern(const QString& text);

// Whether a file name matches one of the patterns; every name matches an
// empty list.
bool MatchesPatterns(const QString& name, const QStringList& patterns);

}  // namespace tovix
