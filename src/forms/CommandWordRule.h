#pragma once

#include <QString>

namespace tovix {

// The one rule for registered command words, applied by the registration
// dialog and by the settings dialog's command editor: a word is valid when
// it holds none of the ten characters \ / . ? * ; < > | and the half-width
// blank. Full-width characters (the full-width blank too), the double quote
// and ":" are allowed; the empty word passes the rule (the dialogs ask for
// a word before they apply it). Nothing else is checked: two slots may share
// a word.
bool IsValidCommandWord(const QString& word);

// The message for slot n's invalid word, with its CR LF line break.
QString InvalidCommandWordMessage(int n);

}  // namespace tovix
