// RunApplication, RunUri and ShowRunError.
#include <QStringList>
#include <QUrl>

#include "engine/CommandStatus.h"
#include "engine/EngineUi.h"
#include "engine/tovixCommandRunApp.h"
#include "platform/Platform.h"
#include "settings/SettingsRecords.h"

namespace tovix {

namespace {

// The style index of the callers plus one.
ShowState showStateOf(std::int16_t nWindowStyle) {
    switch (nWindowStyle) {
        case 1:
            return ShowState::Minimized;
        case 2:
            return ShowState::Maximized;
        default:
            return ShowState::Normal;
    }
}

}  // namespace

std::int16_t tovixCommandRunApp::RunApplication(const QString& command, const QString& options,
                                                std::int16_t nWindowStyle) {
    FileSystem& files = platform_.files;
    Launcher& launcher = platform_.launcher;
    const ShowState state = showStateOf(nWindowStyle);

    // A folder opens in the file manager (the options are not passed); when
    // that fails it goes on as a file.
    if (files.setCurrentFolder(command) &&
        platform_.fileManager.showFolder(files.currentFolder())) {
        return LaunchStatus::kStarted;
    }

    const bool associated = launcher.hasAssociation(command);

    // A document no program is associated with may open in the editor: the
    // editor that passed the test, made absolute, with exactly one argument,
    // the document (made absolute as well).
    if (!syntax_.goesStraightToLaunch(files, command) && !associated) {
        const RunSettings& run = records_.run;
        if (run.UseEditor == 1 && syntax_.editorUsable(files, run.EditorName)) {
            const QString folder = files.currentFolder();
            // A current folder without a name (gone, or not UTF-8) makes
            // nothing absolute: joined to it, a relative name would become
            // another file.
            if (folder.isEmpty() &&
                !(syntax_.isAbsolute(run.EditorName) && syntax_.isAbsolute(command))) {
                return LaunchStatus::kNotStarted;
            }
            const QString editor = syntax_.makeAbsolute(run.EditorName, folder);
            // Absolute, so a document name can never read as an option.
            const QString document = syntax_.makeAbsolute(command, folder);
            return launcher.startProgram(editor, QStringList{document}, state)
                       ? LaunchStatus::kStarted
                       : LaunchStatus::kNotStarted;
        }
        return LaunchStatus::kNotStarted;
    }

    bool started = false;
    if (syntax_.isControlPanelItem(command)) {
        started =
            launcher.open(PathSyntax::controlPanelProgram(), command + options, ShowState::Normal);
    } else {
        started = launcher.open(command, options, state);
    }
    return started ? LaunchStatus::kStarted : LaunchStatus::kNotStarted;
}

std::int16_t tovixCommandRunApp::RunUri(const QString& uri, std::int16_t nWindowStyle) {
    const QUrl url(uri, QUrl::StrictMode);
    if (url.isLocalFile()) {
        const QString path = url.toLocalFile();
        return path.isEmpty() ? LaunchStatus::kNotStarted
                              : RunApplication(path, QString(), nWindowStyle);
    }
    return platform_.launcher.openUri(uri, showStateOf(nWindowStyle)) ? LaunchStatus::kStarted
                                                                      : LaunchStatus::kNotStarted;
}

void tovixCommandRunApp::ShowRunError(const QString& passed, const QString& attempted) {
    if (SettingIsOne(records_.run.UseSound)) {
        ui_.beep();
    }
    if (SettingIsOne(records_.run.UseMessage)) {
        ui_.messageBox(
            QStringLiteral("アプリケーションの実行に失敗しました。\r\n\r\n渡されたコマンド:") +
                passed + QStringLiteral("\r\n\r\n実行しようとしたコマンド:") + attempted,
            MessageIcon::Stop, kApplicationTitle);
    }
}

}  // namespace tovix
