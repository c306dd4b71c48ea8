// The program-name candidates of a typed text.
#include <gtest/gtest.h>

#include <QStringList>

#include "engine/CommandCandidates.h"

namespace tovix {
namespace {

// Runs CommandCandidates over texts in Windows and POSIX path style and compares the candidates in
// order, shortest first. names and dots run in parallel: "my prog.exe -a" gives "my", "my
// prog.exe" and the whole text, with dots false, true, true. Two empty lists mean that the text
// yields no candidate.
struct Case {
    PathSyntax::Style style;
    const char* text;
    QStringList names;
    std::vector<bool> dots;
};

TEST(Candidates, Table) {
    using S = PathSyntax::Style;
    // A run of blanks makes one cut and stays inside the longer name, so "a  b" gives "a" and "a
    // b". A trailing blank adds no second candidate, and a leading one leaves none. The style
    // decides about other characters: "x:y" stops at "x" on Windows, while the colon is part of
    // the name on POSIX.
    const Case cases[] = {
        {S::Windows,
         "my prog.exe -a",
         {"my", "my prog.exe", "my prog.exe -a"},
         {false, true, true}},
        {S::Windows, "a  b", {"a", "a  b"}, {false, false}},
        {S::Windows, "a ", {"a"}, {false}},
        {S::Windows, " x", {}, {}},
        {S::Windows, "notepad/p", {"notepad"}, {false}},
        {S::Windows, "x:y", {"x"}, {false}},
        {S::Windows, "..\\notepad", {}, {}},
        {S::Windows, "a b\\c d", {"a"}, {false}},
        {S::Windows, "say \"hi\"", {"say"}, {false}},
        {S::Posix, "gedit/p", {}, {}},
        {S::Posix, "x:y z", {"x:y", "x:y z"}, {false, false}},
        {S::Posix, "run *.txt", {"run"}, {false}},
        {S::Posix, "ファイル 開く", {"ファイル", "ファイル 開く"}, {false, false}},
        // An input method's blank cuts as the half-width one does.
        {S::Posix, "ファイル　開く", {"ファイル", "ファイル　開く"}, {false, false}},
        {S::Posix, "a　 　b", {"a", "a　 　b"}, {false, false}},
        {S::Posix, "　x", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        const auto candidates = CommandCandidates(text, PathSyntax(c.style));
        QStringList names;
        std::vector<bool> dots;
        for (const CommandCandidate& candidate : candidates) {
            names.append(candidate.name);
            dots.push_back(candidate.hasDot);
            // end counts UTF-16 units from the start of the text, as QString does: 4 for "ファイル",
            // not its 12 bytes in UTF-8. It equals the size of the name because a candidate begins
            // at the first character.
            EXPECT_EQ(candidate.end, candidate.name.size());
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(dots, c.dots);
    }
}

}  // namespace
}  // namespace tovix
