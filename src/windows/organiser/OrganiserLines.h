#pragma once

#include <QString>
#include <optional>

namespace tovix {

// The lines of the registration list organiser: for each of the 20 pages a
// separator line followed by the page's ten slots, 220 lines in all
// (0-based). Line 0 is the separator of page 1, line 1 slot 1, line 11 the
// separator of page 2, line 12 slot 11, line 219 slot 200.
constexpr int kOrganiserLineCount = 220;

// The slot (1 to 200) on a line; nothing for a separator and for a line
// outside the list (no selection is line -1).
std::optional<int> SlotOfLine(int line);
// The line that shows a slot (1 to 200).
int LineOfSlot(int slot);

// The page whose separator a line is; nothing for any other line.
std::optional<int> SeparatorPage(int line);
// "----- p ページ -----".
QString SeparatorText(int page);

// A move of the record on one line: the two slots whose records swap and
// the line the moved record lands on (where the selection follows it).
struct OrganiserMove {
    int slot = 0;
    int otherSlot = 0;
    int newLine = 0;
    friend bool operator==(const OrganiserMove&, const OrganiserMove&) = default;
};

// Up: with the slot before it, across a separator for the first slot of a
// page. Nothing for a separator, for no selection and for slot 1.
std::optional<OrganiserMove> MoveUp(int line);
// Down: with the slot after it, across a separator for the last slot of a
// page. Nothing for a separator, for no selection and for slot 200.
std::optional<OrganiserMove> MoveDown(int line);

}  // namespace tovix
