#include "windows/commandinput/CommandInputRun.h"

#include "engine/CommandRunner.h"

namespace tovix {

std::optional<int> RunTypedText(CommandRunner& runner, const QString& text, int startStyle) {
    if (text.isEmpty()) {
        return std::nullopt;
    }
    return runner.RunCommand(text, startStyle, 0);
}

}  // namespace tovix
