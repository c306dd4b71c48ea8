#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tovix {

// The file picker's size label: "SIZE :" and the size of the selected file,
// in bytes up to 102400 ("SIZE :102400byte"), above that in kilobytes
// rounded to the nearest whole number, halves to even ("SIZE :100Kb").
// "SIZE :" alone when no size is known (nothing selected, or the file could
// not be read).
QString SizeLabelText(std::optional<qint64> bytes);

// The longest texts of each form the label can show: the largest size in
// bytes and the largest file size there can be in kilobytes; whatever
// font the label has, none of its texts is wider than the wider of these
// (digits are as wide as each other in the fonts a desktop uses).
QStringList LongestSizeLabelTexts();

}  // namespace tovix
