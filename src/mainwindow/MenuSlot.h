#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace tovix {

// The slot the launcher's pop-up menu acts on: position PopupIndex (0 to 9)
// of the page LanchPage (1 to 20), the same in both launcher styles.
// Nothing for a position or page outside those ranges (no page shown yet),
// so that no item ever reads or writes a key of a slot that does not exist.
std::optional<int> LauncherMenuSlot(std::int16_t LanchPage, std::int16_t PopupIndex);

// What an "開く" item does with the slot: an empty slot (no title) opens
// the registration dialog; a titled slot with a run target runs it; a
// titled slot without one does nothing.
enum class LauncherOpenAction { Register, Run, Nothing };
LauncherOpenAction LauncherOpenActionOf(const QString& title, const QString& runTarget);

// The question of the menu's delete item for slot n.
QString LauncherDeleteQuestion(int n);

}  // namespace tovix
