#pragma once

#include <QString>
#include <optional>

namespace tovix {

class CommandRunner;
struct FindItem;

// The start styles of the command input window, in the order of its list
// (the index is RunCommand's nWindowStyle). Each load selects the first.
namespace StartStyle {
inline constexpr int Normal = 0;     // "通常"
inline constexpr int Minimized = 1;  // "最小"
inline constexpr int Maximized = 2;  // "最大"
}  // namespace StartStyle

// The run step of the command input window for one text as typed: an
// empty text runs nothing (nothing is answered); any other text goes to
// RunCommand unchanged, with the start style and nesting level 0, and its
// status is answered. The engine reports failures and keeps the history
// itself. Shared by the window's run button and the requests that bring a
// text from outside, so both run alike.
std::optional<int> RunTypedText(CommandRunner& runner, const QString& text, int startStyle);

}  // namespace tovix

namespace tovix {

// The run step for a row chosen in the completion list: an installed
// application is launched as its desktop entry says (and recorded by its
// name); any other row's command text goes the way of a typed text.
std::optional<int> RunFoundItem(CommandRunner& runner, const FindItem& item, int startStyle);

}  // namespace tovix
