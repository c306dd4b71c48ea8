#pragma once

#include <optional>

namespace tovix {

constexpr int kFirstLanchPage = 1;
constexpr int kLastLanchPage = 20;

// The compact style's page label turns pages on a release inside it (edges
// included): the left button goes to the next page, the right button to
// the previous one, within pages 1 to 20. The new scroll-bar value, or
// nothing when the release changes nothing.
enum class MouseButtonCode { Left = 1, Right = 2, Middle = 4 };
std::optional<int> PageAfterLabelRelease(MouseButtonCode button, int x, int y, int labelWidth,
                                         int labelHeight, int LanchPage, int scrollValue);

}  // namespace tovix
