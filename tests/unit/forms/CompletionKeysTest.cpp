// What a key does to the completion list under a text box.
#include <gtest/gtest.h>

#include "forms/CompletionKeys.h"

namespace tovix {
namespace {

// Runs CompletionKeyMove over a table of keys and list states and compares the step and row it
// returns. The answer depends on four inputs alone: the key, the number of rows, the chosen row
// and whether an input method is composing. PassOn leaves the key to whoever would have had it
// without the list.
TEST(CompletionKeys, TheRule) {
    using K = CompletionKey;
    using S = CompletionStep;
    struct Case {
        const char* name;
        K key;
        int rows;
        // Counted from 0, with -1 for the text line itself. Up from row 0 therefore gives -1, and
        // Down from -1 gives 0.
        int chosen;
        bool composing;
        CompletionMove move;
    };
    // With 3 rows the last is 2, where Down stays instead of wrapping round. Composing outranks a
    // chosen row, and a stale row such as 5 of 2 is treated as -1, so Enter goes to the line.
    const Case cases[] = {
        {"no list: Down is the line's", K::Down, 0, -1, false, {S::PassOn, -1}},
        {"no list: Enter is the line's", K::Enter, 0, -1, false, {S::PassOn, -1}},
        {"no list: Escape is the window's", K::Escape, 0, -1, false, {S::PassOn, -1}},
        {"no list: Tab is the line's", K::Tab, 0, -1, false, {S::PassOn, -1}},
        {"Down from the line: the first row", K::Down, 3, -1, false, {S::Choose, 0}},
        {"Down: the next row", K::Down, 3, 0, false, {S::Choose, 1}},
        {"Down on the last row stays", K::Down, 3, 2, false, {S::Choose, 2}},
        {"Up: the row before", K::Up, 3, 2, false, {S::Choose, 1}},
        {"Up from the first row: back in the line", K::Up, 3, 0, false, {S::Choose, -1}},
        {"Up in the line: nothing", K::Up, 3, -1, false, {S::Nothing, -1}},
        {"Enter on a typed line is the line's", K::Enter, 3, -1, false, {S::PassOn, -1}},
        {"Enter on a chosen row takes it", K::Enter, 3, 1, false, {S::Take, 1}},
        {"Tab on a chosen row", K::Tab, 3, 2, false, {S::Complete, 2}},
        {"Tab in the line: the first row", K::Tab, 3, -1, false, {S::Complete, 0}},
        {"Escape closes the list", K::Escape, 3, -1, false, {S::Close, -1}},
        {"Escape on a chosen row closes the list", K::Escape, 3, 1, false, {S::Close, -1}},
        {"a chosen row past the end counts as none", K::Enter, 2, 5, false, {S::PassOn, -1}},
        {"composing: Down is the input method's", K::Down, 3, -1, true, {S::PassOn, -1}},
        {"composing: Enter is the input method's", K::Enter, 3, 1, true, {S::PassOn, -1}},
        {"composing: Escape is the input method's", K::Escape, 3, 1, true, {S::PassOn, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CompletionKeyMove(c.key, c.rows, c.chosen, c.composing), c.move);
    }
}

}  // namespace
}  // namespace tovix
