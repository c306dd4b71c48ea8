/*
 * Maps a key and the list's state to one step without changing anything, so the caller carries out
 * the move itself.
 */
#include "forms/CompletionKeys.h"

namespace tovix {

CompletionMove CompletionKeyMove(CompletionKey key, int rows, int chosen, bool composing) {
    if (composing || rows <= 0) {
        return {};
    }
    // A chosen row outside the rows counts as none chosen.
    const bool inList = chosen >= 0 && chosen < rows;
    switch (key) {
        case CompletionKey::Down:
            // With three rows, -1 goes to 0, 1 goes to 2, and 2 stays 2.
            return {CompletionStep::Choose, inList ? (chosen + 1 < rows ? chosen + 1 : chosen) : 0};
        case CompletionKey::Up:
            if (!inList) {
                return {CompletionStep::Nothing, -1};
            }
            return {CompletionStep::Choose, chosen - 1};
        case CompletionKey::Enter:
            if (!inList) {
                return {};
            }
            return {CompletionStep::Take, chosen};
        case CompletionKey::Tab:
            return {CompletionStep::Complete, inList ? chosen : 0};
        case CompletionKey::Escape:
            return {CompletionStep::Close, -1};
    }
    return {};
}

}  // namespace tovix
