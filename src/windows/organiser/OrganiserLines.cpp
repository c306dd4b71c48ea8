#include "windows/organiser/OrganiserLines.h"

#include "settings/UserCommandTable.h"

namespace tovix {

namespace {
constexpr int kLinesPerPage = kButtonsPerPage + 1;
}  // namespace

std::optional<int> SlotOfLine(int line) {
    if (line < 0 || line >= kOrganiserLineCount || line % kLinesPerPage == 0) {
        return std::nullopt;
    }
    return line / kLinesPerPage * kButtonsPerPage + line % kLinesPerPage;
}

int LineOfSlot(int slot) {
    return (slot - 1) / kButtonsPerPage * kLinesPerPage + (slot - 1) % kButtonsPerPage + 1;
}

std::optional<int> SeparatorPage(int line) {
    if (line < 0 || line >= kOrganiserLineCount || line % kLinesPerPage != 0) {
        return std::nullopt;
    }
    return line / kLinesPerPage + 1;
}

QString SeparatorText(int page) {
    return QStringLiteral("----- ") + QString::number(page) + QStringLiteral(" ページ -----");
}

std::optional<OrganiserMove> MoveUp(int line) {
    const std::optional<int> slot = SlotOfLine(line);
    if (!slot || *slot == 1) {
        return std::nullopt;
    }
    return OrganiserMove{*slot, *slot - 1, LineOfSlot(*slot - 1)};
}

std::optional<OrganiserMove> MoveDown(int line) {
    const std::optional<int> slot = SlotOfLine(line);
    if (!slot || *slot == kUserCommandCount) {
        return std::nullopt;
    }
    return OrganiserMove{*slot, *slot + 1, LineOfSlot(*slot + 1)};
}

}  // namespace tovix
