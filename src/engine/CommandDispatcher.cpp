// RunCommand, RunUserCommand and ShowNestedCommandError.
#include "engine/CommandStatus.h"
#include "engine/CommandUri.h"
#include "engine/EngineUi.h"
#include "engine/TypedWidth.h"
#include "engine/tovixCommandRunApp.h"
#include "platform/Platform.h"
#include "settings/SettingsRecords.h"
#include "settings/SettingsStore.h"
#include "settings/UserCommandTable.h"

namespace tovix {

namespace {

QString lowResourceQuestion(int figure) {
    return QStringLiteral("システムリソースの残りが ") + QString::number(figure) +
           QStringLiteral(" ％になっています。\r\nアプリケーションの実行を継続しますか？");
}

}  // namespace

tovixCommandRunApp::tovixCommandRunApp(SettingsStore& store, SettingsRecords& records,
                                       Platform& platform, EngineUi& ui, PathSyntax syntax)
    : store_(store),
      records_(records),
      platform_(platform),
      ui_(ui),
      syntax_(syntax),
      registeredWords_(store) {}

QString tovixCommandRunApp::expandHome(const QString& text) const {
    return syntax_.expandHome(text, platform_.folders.homeFolder());
}

std::int16_t tovixCommandRunApp::RunCommand(const QString& lpszcommandname,
                                            std::int16_t nWindowStyle, std::int16_t nCallLevel) {
    // A registered command reached from inside a registered command.
    if (nCallLevel == 2) {
        ShowNestedCommandError();
        return RunStatus::kRefused;
    }
    if (lpszcommandname.isEmpty()) {
        return RunStatus::kNothingToRun;
    }
    qsizetype firstNonBlank = 0;
    while (firstNonBlank < lpszcommandname.size() && IsTypedBlank(lpszcommandname[firstNonBlank])) {
        ++firstNonBlank;
    }
    const QString text = lpszcommandname.mid(firstNonBlank);
    if (text.isEmpty()) {
        return RunStatus::kNothingToRun;
    }
    // No file name or argument can carry a NUL (a stored run target may
    // hold one): the text is refused as a failed run, never cut short there.
    if (text.contains(QChar(u'\0'))) {
        ShowRunError(text, text);
        return RunStatus::kFailed;
    }

    QString command;
    QString options;
    QString reportedText = text;
    std::int16_t status = RunStatus::kHandled;

    if (RunDefinedCommand(text) == BuiltInStatus::kRan) {
        command = text;
    } else if (platform_.files.setCurrentFolder(expandHome(text))) {
        // A folder (the whole text, so a folder followed by anything is
        // none) opens in a normal file-manager window whatever style was
        // asked for. The current folder now is that folder, in absolute form.
        command = text;
        reportedText = syntax_.fileManagerCommandText(text);
        status = platform_.fileManager.showFolder(platform_.files.currentFolder())
                     ? RunStatus::kHandled
                     : RunStatus::kFailed;
    } else {
        if (!MayStartWithResourcesLeft()) {
            return RunStatus::kDeclined;
        }
        // An absolute URI of a scheme something handles (a web or mail
        // address) opens there, before the text is taken apart as a path or
        // a name.
        const QString uri = text.trimmed();
        const std::optional<QString> scheme = AbsoluteUriScheme(uri);
        if (scheme &&
            (IsWellKnownUriScheme(*scheme) || platform_.launcher.hasUriHandler(*scheme))) {
            command = uri;
            status = RunUri(uri, nWindowStyle) == LaunchStatus::kStarted ? RunStatus::kHandled
                                                                         : RunStatus::kFailed;
        } else {
            status = CheckCommandName(text, command, options);
            if (status >= 0) {
                if (!options.isEmpty() && !options.startsWith(u' ')) {
                    options.prepend(u' ');
                }
                if (status >= 1 && status <= kUserCommandCount) {
                    status = RunUserCommand(status, command, options, nWindowStyle, nCallLevel);
                } else {
                    // A start the platform refused is a failure the user is
                    // told about, not a success.
                    status =
                        RunApplication(command, options, nWindowStyle) == LaunchStatus::kStarted
                            ? RunStatus::kHandled
                            : RunStatus::kFailed;
                }
            }
        }
    }

    if (status == RunStatus::kHandled && nCallLevel == 0) {
        return AddCommandHistory(command + options) != 0 ? RunStatus::kHistoryNotWritten
                                                         : RunStatus::kHandled;
    }
    if (status == RunStatus::kFailed) {
        ShowRunError(reportedText, command + options);
        return RunStatus::kFailed;
    }
    return RunStatus::kHandled;
}

bool tovixCommandRunApp::MayStartWithResourcesLeft() {
    if (records_.resourceWarn.WarnSystemResource != 1) {
        return true;
    }
    const std::optional<int> figure = platform_.probe.GetUserGdiResource(2);
    return !figure || *figure > records_.resourceWarn.WarnValueSystemResource ||
           ui_.askYesNo(lowResourceQuestion(*figure), MessageIcon::Exclamation, kApplicationTitle);
}

std::int16_t tovixCommandRunApp::RunInstalledApplication(const QString& desktopFile,
                                                         const QString& name,
                                                         std::int16_t nWindowStyle) {
    if (desktopFile.isEmpty() || name.isEmpty()) {
        return RunStatus::kNothingToRun;
    }
    if (desktopFile.contains(QChar(u'\0')) || name.contains(QChar(u'\0'))) {
        ShowRunError(name, desktopFile);
        return RunStatus::kFailed;
    }
    if (!MayStartWithResourcesLeft()) {
        return RunStatus::kDeclined;
    }
    if (RunApplication(desktopFile, QString(), nWindowStyle) != LaunchStatus::kStarted) {
        ShowRunError(name, desktopFile);
        return RunStatus::kFailed;
    }
    return AddCommandHistory(name) != 0 ? RunStatus::kHistoryNotWritten : RunStatus::kHandled;
}

std::int16_t tovixCommandRunApp::RunUserCommand(std::int16_t slot, const QString& commandWord,
                                                const QString& options, std::int16_t nWindowStyle,
                                                std::int16_t nCallLevel) {
    Q_UNUSED(commandWord);
    const QString target =
        store_.ReadSetting(UserCommandSection(slot), UserCommandRunKey(slot), QString());
    return RunCommand(target + options, nWindowStyle, static_cast<std::int16_t>(nCallLevel + 1));
}

void tovixCommandRunApp::ShowNestedCommandError() {
    if (SettingIsOne(records_.run.UseSound)) {
        ui_.beep();
    }
    if (SettingIsOne(records_.run.UseMessage)) {
        ui_.messageBox(
            QStringLiteral("ユーザー定義コマンドからユーザー定義コマンドは呼び出せません。"),
            MessageIcon::Stop, kApplicationTitle);
    }
}

}  // namespace tovix
