/*
 * Walks the text once and records its beginnings as possible program names, each with the position
 * where its options would start. Once a dot is met, hasDot stays true for all longer beginnings.
 * For "edit  a.txt b" the result is "edit" (no dot, end 4), "edit  a.txt" (dot, end 11) and the
 * whole text (dot, end 13).
 */
#include "engine/CommandCandidates.h"

#include "engine/TypedWidth.h"

namespace tovix {

std::vector<CommandCandidate> CommandCandidates(const QString& text, const PathSyntax& syntax,
                                                CandidateBlanks blanks) {
    const auto isBlank = [blanks](QChar c) {
        return blanks == CandidateBlanks::kEitherWidth ? IsTypedBlank(c) : c == u' ';
    };
    std::vector<CommandCandidate> candidates;
    bool hasDot = false;
    bool inWord = false;
    bool recorded = false;
    const auto record = [&](qsizetype position) {
        candidates.push_back({text.left(position), hasDot, position});
    };
    for (qsizetype p = 0; p <= text.size(); ++p) {
        if (p == text.size()) {
            if (inWord && !recorded) {
                record(p);
            }
            break;
        }
        const QChar c = text[p];
        if (c == u'.') {
            hasDot = true;
        } else if (syntax.recordsAndEndsNameWalk(c)) {
            if (inWord && !recorded) {
                record(p);
            }
            break;
        } else if (syntax.endsNameWalk(c)) {
            // The word being walked is dropped here, while beginnings recorded at earlier blanks
            // stay.
            break;
        } else if (isBlank(c)) {
            if (!inWord) {
                break;
            }
            if (!recorded) {
                recorded = true;
                record(p);
                if (candidates.size() == kMaxCommandCandidates) {
                    break;
                }
            }
        } else {
            inWord = true;
            // A new word re-arms recording, so its end becomes the next cut.
            recorded = false;
        }
    }
    return candidates;
}

}  // namespace tovix
