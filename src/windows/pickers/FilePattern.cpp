#include "windows/pickers/FilePattern.h"

#include <algorithm>
#include <optional>

namespace tovix {

namespace {

QChar folded(QChar c) {
    return c.toCaseFolded();
}

// The index of the "]" that closes the set opening at pattern[open]; nothing
// when the set is never closed. A "]" right after the opening (or after its
// "!" or "^") belongs to the set.
std::optional<qsizetype> setClose(const QString& pattern, qsizetype open) {
    qsizetype i = open + 1;
    if (i < pattern.size() && (pattern[i] == u'!' || pattern[i] == u'^')) {
        ++i;
    }
    if (i < pattern.size() && pattern[i] == u']') {
        ++i;
    }
    while (i < pattern.size() && pattern[i] != u']') {
        ++i;
    }
    return i < pattern.size() ? std::optional<qsizetype>(i) : std::nullopt;
}

// Whether c (folded) is in the set between pattern[open] and pattern[close].
bool inSet(const QString& pattern, qsizetype open, qsizetype close, QChar c) {
    qsizetype i = open + 1;
    const bool negated = pattern[i] == u'!' || pattern[i] == u'^';
    if (negated) {
        ++i;
    }
    bool found = false;
    while (i < close) {
        const QChar low = folded(pattern[i]);
        if (i + 2 < close && pattern[i + 1] == u'-') {
            const QChar high = folded(pattern[i + 2]);
            found = found || (low <= c && c <= high);
            i += 3;
        } else {
            found = found || c == low;
            ++i;
        }
    }
    return found != negated;
}

bool globMatches(const QString& pattern, const QString& name) {
    qsizetype p = 0;
    qsizetype n = 0;
    // Where the last "*" was and how much of the name it has taken so far.
    qsizetype starPattern = -1;
    qsizetype starName = 0;
    while (n < name.size()) {
        if (p < pattern.size()) {
            const QChar wanted = pattern[p];
            const QChar c = folded(name[n]);
            if (wanted == u'*') {
                starPattern = ++p;
                starName = n;
                continue;
            }
            if (wanted == u'?') {
                ++p;
                ++n;
                continue;
            }
            if (wanted == u'[') {
                if (const std::optional<qsizetype> close = setClose(pattern, p)) {
                    if (inSet(pattern, p, *close, c)) {
                        p = *close + 1;
                        ++n;
                        continue;
                    }
                } else if (c == u'[') {
                    ++p;
                    ++n;
                    continue;
                }
            } else if (folded(wanted) == c) {
                ++p;
                ++n;
                continue;
            }
        }
        // A mismatch: the last "*" takes one character more, if there is one.
        if (starPattern < 0) {
            return false;
        }
        p = starPattern;
        n = ++starName;
    }
    while (p < pattern.size() && pattern[p] == u'*') {
        ++p;
    }
    return p == pattern.size();
}

}  // namespace

QStringList SplitPatterns(const QString& text) {
    QStringList patterns;
    for (const QString& piece : text.split(u';')) {
        const QString pattern = piece.trimmed();
        if (!pattern.isEmpty()) {
            patterns.append(pattern);
        }
    }
    return patterns;
}

bool IsUsablePattern(const QString& text) {
    return !text.contains(u'/') && !text.contains(QChar(u'\0'));
}

bool MatchesPatterns(const QString& name, const QStringList& patterns) {
    return patterns.isEmpty() ||
           std::any_of(patterns.begin(), patterns.end(),
                       [&name](const QString& pattern) { return globMatches(pattern, name); });
}

}  // namespace tovix
