#include "app/EarlyCommandLine.h"

#include <QStringList>
#include <cstdio>

#include "app/Autostart.h"
#include "app/CommandLine.h"
#include "app/RemoteClient.h"
#include "platform/linux/LinuxSystemFolders.h"
#include "settings/LatinInputSetting.h"
#include "settings/SettingsStore.h"

namespace tovix {
namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

void print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

}  // namespace

std::optional<int> HandleCommandLine(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.push_back(QString::fromLocal8Bit(argv[i]));
    }
    const CommandLineRequest request = ParseCommandLine(arguments);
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
        case CommandLineAction::SetAutostart: {
            const QString executable = ExecutableRealPath();
            if (executable.isEmpty()) {
                print(stderr, QLatin1String(kProgramName) +
                                  QStringLiteral(": cannot tell where the program itself is\n"));
                return kExitFailure;
            }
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
