#pragma once

#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "engine/CommandRunner.h"

namespace tovix {

// Records every command the forms run and answers with result, or with
// forward (the real engine, when a test sets it). Run targets resolve for
// icons only through resolvable.
class FakeCommandRunner final : public CommandRunner {
  public:
    struct Run {
        QString command;
        int style;
        int level;
        bool operator==(const Run&) const = default;
    };

    std::vector<Run> runs;
    int result = 0;
    std::function<int(const QString& command, int style)> forward;
    // Called before a run returns (to look at the windows mid-run, or to
    // unload one under the running handler).
    std::function<void()> duringRun;

    // The installed applications launched: their entries and names.
    struct Launch {
        QString desktopFile;
        QString name;
        int style;
        bool operator==(const Launch&) const = default;
    };
    std::vector<Launch> launches;

    std::vector<QString> liteQueries;
    // Bare names that resolve, and to what.
    std::map<QString, QString> resolvable;

    int RunCommand(const QString& command, int style, int level) override {
        runs.push_back({command, style, level});
        if (duringRun) {
            duringRun();
        }
        return forward ? forward(command, style) : result;
    }
    int RunInstalledApplication(const QString& desktopFile, const QString& name,
                                int style) override {
        launches.push_back({desktopFile, name, style});
        if (duringRun) {
            duringRun();
        }
        return result;
    }
    int CheckCommandNameLite(const QString& command, QString& real) override {
        liteQueries.push_back(command);
        const auto it = resolvable.find(command);
        if (it == resolvable.end()) {
            return 1;
        }
        real = it->second;
        return 0;
    }
};

}  // namespace tovix
