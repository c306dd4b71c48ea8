#pragma once

#include <QString>

namespace tovix {

// Typed text as an input method hands it over: with the input method on,
// "@" arrives as "＠", letters as full-width letters and the blank as the
// ideographic (full-width) blank U+3000. Where the engine compares a word
// (the "@" words, the registered command words) both widths are the same
// word, and a full-width blank separates a word from its arguments as a
// half-width one does. Arguments and paths are passed on exactly as typed.
// Pure: no failure case.

// The two blanks a typed text is cut at: U+0020 and U+3000.
bool IsTypedBlank(QChar c);

// The form a command word is compared in: compatibility forms folded
// (Unicode NFKC: full-width letters, digits and signs become their
// half-width forms, the full-width blank a blank, half-width katakana
// full-width); the letter case is left as it is. "＠ＨＥＬＰ" gives "@HELP",
// "ｍａｉｌ" gives "mail".
QString FoldedWidth(const QString& word);

// The options of a text cut at position: the rest of the text, with the
// full-width blanks of the blanks that begin it made half-width (they
// separate the word from its arguments); everything after them as typed.
QString OptionsFrom(const QString& text, qsizetype position);

}  // namespace tovix
