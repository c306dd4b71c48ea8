#include "app/EarlyCommandLine.h"

#include <QStringList>
#include <cstdio>

#include "app/Autostart.h"
#include "app/CommandLine.h"
#include "app/DesktopKeysCommand.h"
#include "app/RemoteClient.h"
#include "platform/NativeName.h"
#include "platform/linux/LinuxSystemFolders.h"
#include "settings/LatinInputSetting.h"
#include "settings/SettingsStore.h"

namespace tovix {
namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

void print(std::FILE* stream, const QString& text) {
    // Text goes out in the locale's encoding, as the arguments came in. The flush leaves nothing
    // in the stream's buffer, however the process ends afterwards.
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

// Why an autostart entry cannot be written for the program at executable
// (the bytes of its real path): a name in the entry or in the place it goes
// that is not UTF-8 would be written as another name. Nothing when it can.
std::optional<QString> AutostartNameProblem(const QByteArray& executable) {
    const QString unusable = QStringLiteral(
        " is not valid UTF-8, so an entry would name another file; nothing was "
        "written");
    if (!DecodeNativeName(executable)) {
        return QStringLiteral("cannot set autostart: the program's path ") +
               PrintableNativeName(executable) + unusable;
    }
    // Where the entry goes: $XDG_CONFIG_HOME, else $HOME/.config.
    for (const char* variable : {"XDG_CONFIG_HOME", "HOME"}) {
        const QByteArray folder = qgetenv(variable);
        if (folder.isEmpty()) {
            continue;
        }
        if (!DecodeNativeName(folder)) {
            return QStringLiteral("cannot set autostart: $") + QLatin1String(variable) +
                   QStringLiteral(" (") + PrintableNativeName(folder) + u')' + unusable;
        }
        break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> HandleCommandLine(int argc, char** argv) {
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.push_back(QByteArray(argv[i]));
    }
    const CommandLineRequest request = ParseNativeCommandLine(arguments);
    switch (request.action) {
        case CommandLineAction::Start:
            return std::nullopt;
        case CommandLineAction::ShowHelp:
            print(stdout, UsageText());
            return 0;
        case CommandLineAction::ShowVersion:
            print(stdout, VersionText());
            return 0;
        case CommandLineAction::UsageError:
            print(stderr, UsageErrorText(request.error));
            return kExitUsage;
        case CommandLineAction::SendRequest: {
            const RemoteOutcome outcome = SendRemoteRequest(request.remote, request.runText);
            if (!outcome.taken) {
                print(stderr,
                      QLatin1String(kProgramName) + QStringLiteral(": ") + outcome.problem + u'\n');
                return kExitFailure;
            }
            return 0;
        }
        case CommandLineAction::SetDesktopKeys:
            return BindDesktopKeys(request.desktopKeysOn);
        case CommandLineAction::SetAutostart: {
            const QByteArray executableBytes = ExecutableRealPathBytes();
            if (executableBytes.isEmpty()) {
                print(stderr, QLatin1String(kProgramName) +
                                  QStringLiteral(": cannot tell where the program itself is\n"));
                return kExitFailure;
            }
            // Both ways write an entry that names the program (off, one that
            // switches a system entry off), so both are refused.
            if (const std::optional<QString> problem = AutostartNameProblem(executableBytes)) {
                print(stderr,
                      QLatin1String(kProgramName) + QStringLiteral(": ") + *problem + u'\n');
                return kExitFailure;
            }
            const QString executable = ExecutableRealPath();
            const AutostartOutcome outcome =
                SetAutostart(request.autostartOn, AutostartProgramPath(executable),
                             AutostartFolders::FromEnvironment());
            print(outcome.succeeded ? stdout : stderr,
                  QLatin1String(kProgramName) + QStringLiteral(": ") + outcome.message + u'\n');
            return outcome.succeeded ? 0 : kExitFailure;
        }
        case CommandLineAction::SetLatinInput: {
            // Read again each time the command input window opens, so a
            // launcher that runs takes it up at the next opening.
            SettingsStore store(SettingsStore::defaultFilePath());
            if (!WriteLatinInput(store, request.latinInputOn)) {
                print(stderr, QLatin1String(kProgramName) + QStringLiteral(": cannot write ") +
                                  store.filePath() + u'\n');
                return kExitFailure;
            }
            print(stdout,
                  QLatin1String(kProgramName) +
                      QStringLiteral(": Latin input in the command input window: ") +
                      (request.latinInputOn ? QStringLiteral("on") : QStringLiteral("off")) +
                      u'\n');
            return 0;
        }
    }
    return std::nullopt;
}

}  // namespace tovix
