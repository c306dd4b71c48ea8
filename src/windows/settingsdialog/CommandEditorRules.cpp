/*
 * Maps the editor's list entries, pages and rows to slots, and decides what becomes of the edited
 * copy when it is stored. Slots and pages count from 1, entries and rows from 0. CheckCommandTable
 * judges the whole table; CommandWriteBackOf then picks one slot's action, and StoredCommand gives
 * the texts for a Write. Nothing here keeps state or touches the store.
 */
#include "windows/settingsdialog/CommandEditorRules.h"

#include "forms/CommandWordRule.h"

namespace tovix {

QString CommandListEntry(int slot, const QString& title) {
    return QStringLiteral("No.") + QString::number(slot) + QStringLiteral("  ") +
           (title.isEmpty() ? EmptySlotCaption : title);
}

// Page 1 shows slots 1 and 2, page 100 slots 199 and 200. The arguments are not range-checked.
int EditorRowSlot(int page, int row) {
    return 2 * page + row - 1;
}

// Entry 5 (slot 6) gives page 5 / 2 + 1 = 3 and row 1, which EditorRowSlot turns back into 6. An
// entry of -1 would give row -1, so callers need a real selection.
int EditorPageOfEntry(int entry) {
    return entry / 2 + 1;
}

int EditorRowOfEntry(int entry) {
    return entry % 2;
}

std::optional<CommandCheckFault> CheckCommandTable(const std::vector<UserCommand>& slots) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const UserCommand& c = slots[i];
        const int n = static_cast<int>(i) + 1;
        const QString number = QString::number(n);
        if (c.Title.isEmpty() && c.CommandWord.isEmpty() && c.RunTarget.isEmpty()) {
            continue;
        }
        if (c.RunTarget.isEmpty()) {
            return CommandCheckFault{
                n,
                QStringLiteral("User Command ") + number +
                    QStringLiteral(" にアプリケーションが割り当てられていません。"),
                MessageIcon::Exclamation};
        }
        if (c.CommandWord.isEmpty()) {
            return CommandCheckFault{n,
                                     QStringLiteral("User Command ") + number +
                                         QStringLiteral(" のコマンドが設定されていません。"),
                                     MessageIcon::Exclamation};
        }
        if (!IsValidCommandWord(c.CommandWord)) {
            return CommandCheckFault{n, InvalidCommandWordMessage(n), MessageIcon::None};
        }
        // CommandListEntry shows this caption for an empty title, so a slot really titled so would
        // look free in the list.
        if (c.Title == EmptySlotCaption) {
            return CommandCheckFault{n,
                                     QStringLiteral("アプリケーション名に ( none ) は使えません。"),
                                     MessageIcon::Exclamation};
        }
    }
    return std::nullopt;
}

CommandWriteBack CommandWriteBackOf(const UserCommand& now, bool titledAtLoad) {
    if (!now.Title.isEmpty()) {
        return CommandWriteBack::Write;
    }
    // Clearing needs all three texts gone: a slot that lost only its title is skipped, even if it
    // had one at load.
    if (titledAtLoad && now.CommandWord.isEmpty() && now.RunTarget.isEmpty()) {
        return CommandWriteBack::Clear;
    }
    return CommandWriteBack::Skip;
}

UserCommand StoredCommand(const UserCommand& now) {
    return UserCommand{now.Title, now.CommandWord.toUpper(), now.RunTarget};
}

}  // namespace tovix
