// RunDefinedCommand: the "@" words.
#include "engine/BuiltInVocabulary.h"
#include "engine/CommandStatus.h"
#include "engine/EngineUi.h"
#include "engine/TypedWidth.h"
#include "engine/tovixCommandRunApp.h"
#include "platform/Platform.h"

namespace tovix {

namespace {

// The figure as the probe gave it; -1 also when the probe cannot be called
// at all.
QString resourceFigure(const std::optional<int>& figure) {
    return QString::number(figure.value_or(-1));
}

}  // namespace

std::int16_t tovixCommandRunApp::RunDefinedCommand(const QString& text) {
    // "＠ＨＥＬＰ", as an input method types it, is "@HELP".
    const QString word = FoldedWidth(text.toUpper());
    if (word == BuiltInWords::kStandby) {
        // Recognised; the callers switch the main window to standby.
        return BuiltInStatus::kRan;
    }
    if (word == BuiltInWords::kHelp) {
        ui_.openHelp();
        return BuiltInStatus::kRan;
    }
    if (word == BuiltInWords::kSetup) {
        ui_.openSettings();
        return BuiltInStatus::kRan;
    }
    if (word == BuiltInWords::kExitWin) {
        // The desktop's own leave dialog confirms; nothing when no session
        // manager answers.
        platform_.session.requestLeaveDialog();
        return BuiltInStatus::kRan;
    }
    if (word == BuiltInWords::kSystem) {
        const std::optional<int> gdi = platform_.probe.GetUserGdiResource(0);
        const std::optional<int> user = platform_.probe.GetUserGdiResource(1);
        ui_.messageBox(QStringLiteral("現在の残りシステムリソースメモリー\r\n\r\nGDIリソース :") +
                           resourceFigure(gdi) + QStringLiteral(" ％\r\nUSER リソース :") +
                           resourceFigure(user) + QStringLiteral(" ％"),
                       MessageIcon::Information, kApplicationTitle);
        return BuiltInStatus::kRan;
    }
    if (word == BuiltInWords::kExit) {
        // Ends the program only once the main window has really unloaded
        // (and so saved the settings); a refused close leaves it running.
        if (ui_.unloadForExit()) {
            ui_.endProgram();
        }
        return BuiltInStatus::kRan;
    }
    return BuiltInStatus::kNotBuiltIn;
}

}  // namespace tovix
