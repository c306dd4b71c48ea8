#pragma once

#include <QString>
#include <cstdint>

namespace tovix {

// What assistive technology says of the main window and its launcher
// positions (their accessible names and descriptions). Display texts,
// never stored.

// A position's name: the slot's title as the user wrote it, "( none )"
// for an empty slot (as the large style's buttons show it).
QString PositionAccessibleName(const QString& title);
// A position's description: its page, its place on the page (1 to 10)
// and its slot number, e.g. "ページ 3、4 番目、No.24".
QString PositionAccessibleDescription(int page, int index);
// The main window's name: the program, its type and, in the launcher
// type, its style (LanchMode 0 large, else compact), e.g.
// "トヴィクスランチ（ランチャーモード・コンパクトモード）".
QString MainWindowAccessibleName(const QString& title, std::int16_t windowMode,
                                 std::int16_t lanchMode);

}  // namespace tovix
