#pragma once

#include <QString>
#include <optional>

namespace tovix {

// The file picker's size label: "SIZE :" and the size of the selected file,
// in bytes up to 102400 ("SIZE :102400byte"), above that in kilobytes
// rounded to the nearest whole number, halves to even ("SIZE :100Kb").
// "SIZE :" alone when no size is known (nothing selected, or the file could
// not be read).
QString SizeLabelText(std::optional<qint64> bytes);

}  // namespace tovix
