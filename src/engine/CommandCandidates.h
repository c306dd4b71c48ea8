#pragma once

#include <QString>
#include <vector>

#include "engine/PathSyntax.h"

namespace tovix {

// One blank-separated beginning of a typed command text, tried as a program
// name.
struct CommandCandidate {
    QString name;
    bool hasDot = false;
    qsizetype end = 0;  // characters of the text the name covers
};

constexpr int kMaxCommandCandidates = 32;

// The blanks a text is cut at: both the half-width and the full-width one
// (an input method's blank), or the half-width one only (a registered word
// may hold a full-width blank).
enum class CandidateBlanks { kEitherWidth, kHalfWidthOnly };

// The text's beginnings, shortest first: cut at every blank (a run of
// blanks cuts once) and before a character no name may contain; at most
// 32. A text that begins with a blank, or reaches a folder separator before
// its first blank, names nothing.
std::vector<CommandCandidate> CommandCandidates(
    const QString& text, const PathSyntax& syntax,
    CandidateBlanks blanks = CandidateBlanks::kEitherWidth);

}  // namespace tovix
