#pragma once

#include <QString>
#include <optional>

namespace tovix {

// The scheme, in lower case, of a command text that is an absolute URI:
// a scheme of two characters or more (a letter, then letters, digits, "+",
// "-" or "."), a colon, and a rest that makes a well-formed URI without
// blanks ("https://example.org/a?b", "mailto:someone@example.org").
// Nothing for any other text; a single letter before the colon is a drive
// ("C:\TOOLS"), not a scheme.
std::optional<QString> AbsoluteUriScheme(const QString& text);

// The schemes whose URIs always go to their handler, whether one is
// registered or not (the run fails when none is): http, https, ftp, mailto
// and file.
bool IsWellKnownUriScheme(const QString& scheme);

}  // namespace tovix
