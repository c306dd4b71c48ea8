#pragma once

namespace tovix {

// What a key does to a completion list under a text box (LineCompletion):
// the list shows rows found for what was typed, and nothing is chosen until
// the user moves into it, so Enter on a typed line is the line's own.
enum class CompletionKey { Up, Down, Enter, Tab, Escape };

enum class CompletionStep {
    PassOn,    // the key is the text box's, as without a list
    Nothing,   // the key is taken and changes nothing
    Choose,    // `row` becomes the chosen row (-1: none, back in the line)
    Take,      // the chosen `row` is taken (run, filled in)
    Complete,  // `row`'s text goes into the line
    Close,     // the list closes
};

struct CompletionMove {
    CompletionStep step = CompletionStep::PassOn;
    int row = -1;
    friend bool operator==(const CompletionMove&, const CompletionMove&) = default;
};

// `rows` shown (0: no list), `chosen` the chosen row or -1. While an input
// method is composing every key is the input method's. With a list:
//   Down   the next row (from the line the first; the last stays);
//   Up     the row before (from the first back to the line; in the line
//          nothing);
//   Enter  takes the chosen row; with none chosen it is the line's;
//   Tab    puts the chosen row's text into the line, the first row's when
//          none is chosen;
//   Escape closes the list (a second Escape is the window's).
CompletionMove CompletionKeyMove(CompletionKey key, int rows, int chosen, bool composing);

}  // namespace tovix
