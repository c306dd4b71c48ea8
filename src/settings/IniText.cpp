/*
 * Decides whether a name or value can stand plain in the settings file, spells it, and reads the
 * quoted form back. IniSpelling asks IniNeedsQuotes and, if quotes are needed, escapes each
 * character that NeedsEscape names; ReadIniQuoted undoes those escapes. The two sides must change
 * together, or a written text no longer reads back the same.
 */
#include "settings/IniText.h"

namespace tovix {

namespace {

// Characters that never appear raw in the file: control characters (they
// break lines or are invisible), the Unicode line and paragraph separators
// (some editors break lines there), the byte order mark, and halves of
// surrogate pairs that stand alone (they have no UTF-8 form).
bool NeedsEscape(const QString& text, qsizetype i) {
    const char16_t c = text[i].unicode();
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || c == 0xFEFF) {
        return true;
    }
    if (QChar::isHighSurrogate(c)) {
        return i + 1 >= text.size() || !text[i + 1].isLowSurrogate();
    }
    if (QChar::isLowSurrogate(c)) {
        return i == 0 || !text[i - 1].isHighSurrogate();
    }
    return false;
}

// Wider than IsIniBlank: a no-break space at an edge also brings quotes, though the reader would
// not trim it.
bool IsEdgeSpace(QChar c) {
    return c.isSpace();
}

int HexValue(QChar c) {
    if (c >= u'0' && c <= u'9') {
        return c.unicode() - u'0';
    }
    if (c >= u'a' && c <= u'f') {
        return c.unicode() - u'a' + 10;
    }
    if (c >= u'A' && c <= u'F') {
        return c.unicode() - u'A' + 10;
    }
    return -1;
}

}  // namespace

bool IniNeedsQuotes(const QString& text, IniTextRole role) {
    if (text.isEmpty()) {
        // An empty value reads back from nothing after '=', but an empty plain name is refused by
        // the reader and needs "".
        return role != IniTextRole::Value;
    }
    const QChar first = text.front();
    if (IsEdgeSpace(first) || IsEdgeSpace(text.back()) || first == u'"') {
        return true;
    }
    // A plain key starting like this would be read as a header or a comment, and '=' would end it
    // early.
    if (role == IniTextRole::Key &&
        (first == u'[' || first == u';' || first == u'#' || text.contains(u'='))) {
        return true;
    }
    if (role == IniTextRole::SectionName && text.contains(u']')) {
        return true;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (NeedsEscape(text, i)) {
            return true;
        }
    }
    return false;
}

QString IniSpelling(const QString& text, IniTextRole role) {
    if (!IniNeedsQuotes(text, role)) {
        return text;
    }
    QString out;
    out.reserve(text.size() + 8);
    out += u'"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
            case u'"':
                out += u"\\\"";
                continue;
            case u'\\':
                out += u"\\\\";
                continue;
            case u'\n':
                out += u"\\n";
                continue;
            case u'\r':
                out += u"\\r";
                continue;
            case u'\t':
                out += u"\\t";
                continue;
            default:
                break;
        }
        if (NeedsEscape(text, i)) {
            out += u"\\u";
            out += QString::number(c.unicode(), 16).rightJustified(4, u'0').toUpper();
        } else {
            out += c;
        }
    }
    out += u'"';
    return out;
}

// On failure pos is unchanged, but text may hold the part read so far.
bool ReadIniQuoted(QStringView line, qsizetype& pos, QString& text) {
    text.clear();
    qsizetype i = pos + 1;  // past the opening quote
    while (i < line.size()) {
        const QChar c = line[i];
        if (c == u'"') {
            pos = i + 1;
            return true;
        }
        if (c != u'\\') {
            text += c;
            ++i;
            continue;
        }
        if (i + 1 >= line.size()) {
            return false;
        }
        const QChar escaped = line[i + 1];
        i += 2;
        switch (escaped.unicode()) {
            case u'"':
                text += u'"';
                break;
            case u'\\':
                text += u'\\';
                break;
            case u'n':
                text += u'\n';
                break;
            case u'r':
                text += u'\r';
                break;
            case u't':
                text += u'\t';
                break;
            case u'u': {
                // i is at the first hex digit here, so i + 4 may equal the size but not pass it.
                if (i + 4 > line.size()) {
                    return false;
                }
                int code = 0;
                for (int k = 0; k < 4; ++k) {
                    const int digit = HexValue(line[i + k]);
                    if (digit < 0) {
                        return false;
                    }
                    // For 00E9 code goes 0, 0, 14, 233.
                    code = code * 16 + digit;
                }
                // One escape is one UTF-16 unit, which lets a lone surrogate survive writing and
                // reading.
                text += QChar(static_cast<char16_t>(code));
                i += 4;
                break;
            }
            default:
                return false;
        }
    }
    return false;
}

}  // namespace tovix
