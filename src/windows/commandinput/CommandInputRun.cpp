/*
 * Hands a typed text or a chosen row to the command runner and returns its status; rows that are
 * not applications take the typed text's path, so an empty runText also gives no status.
 */
#include "windows/commandinput/CommandInputRun.h"

#include "engine/CommandRunner.h"
#include "engine/find/FindItem.h"

namespace tovix {

std::optional<int> RunTypedText(CommandRunner& runner, const QString& text, int startStyle) {
    if (text.isEmpty()) {
        return std::nullopt;
    }
    return runner.RunCommand(text, startStyle, 0);
}

std::optional<int> RunFoundItem(CommandRunner& runner, const FindItem& item, int startStyle) {
    if (item.kind == FindKind::Application) {
        return runner.RunInstalledApplication(item.desktopFile, item.name, startStyle);
    }
    return RunTypedText(runner, item.runText, startStyle);
}

}  // namespace tovix
