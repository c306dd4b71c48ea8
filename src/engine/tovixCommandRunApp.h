#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "engine/CommandCandidates.h"
#include "engine/FileSearch.h"
#include "engine/PathSyntax.h"
#include "engine/RegisteredWords.h"

namespace tovix {

class EngineUi;
class FoundPathCache;
class SettingsStore;
struct Platform;
struct SettingsRecords;

// The command engine: everything that runs a command text goes through
// RunCommand. The routines keep no state between calls apart from the one
// guard against a second folder search while one runs and the registered
// words as last read from the store; what lasts lives in the store
// (history, found-path cache) and in the process's current folder.
class tovixCommandRunApp {
  public:
    tovixCommandRunApp(SettingsStore& store, SettingsRecords& records, Platform& platform,
                       EngineUi& ui, PathSyntax syntax = PathSyntax::posix());
    tovixCommandRunApp(const tovixCommandRunApp&) = delete;
    tovixCommandRunApp& operator=(const tovixCommandRunApp&) = delete;

    // Dispatch. nWindowStyle: 0 normal, 1 minimised, 2 maximised.
    // nCallLevel: 0 for every caller outside the engine.
    std::int16_t RunCommand(const QString& lpszcommandname, std::int16_t nWindowStyle,
                            std::int16_t nCallLevel = 0);
    std::int16_t RunUserCommand(std::int16_t slot, const QString& commandWord,
                                const QString& options, std::int16_t nWindowStyle,
                                std::int16_t nCallLevel);
    void ShowNestedCommandError();

    // Resolution.
    std::int16_t CheckCommandName(const QString& lpszcommandname, QString& lpszCommand,
                                  QString& lpszoption);
    // The longest existing file at the start of a path-route text, or empty.
    // cutPosition (optional) receives where the options begin in the text.
    QString SearchFilePath(const QString& text, qsizetype* cutPosition = nullptr);
    std::int16_t SearchFileName(const QString& text, std::int16_t folderSearch,
                                std::int16_t checkCommandWords, QString& lpszCommand,
                                QString& lpszoption);
    std::int16_t CheckCommandNameLite(const QString& lpszRunCommand, QString& lpszRealRunCommand);

    // Launching.
    std::int16_t RunApplication(const QString& command, const QString& options,
                                std::int16_t nWindowStyle);
    // An absolute URI (see CommandUri.h) in the application registered for
    // its scheme; a file URI goes the way of its local path through
    // RunApplication. 0 started, 1 not started.
    std::int16_t RunUri(const QString& uri, std::int16_t nWindowStyle);
    void ShowRunError(const QString& passed, const QString& attempted);

    // An installed application chosen by name: launched as its desktop
    // entry says (through the launcher: its field codes, Path=, startup
    // notification), then recorded in the history as `name`. The
    // low-resource question comes first, as for any program. Status as
    // RunCommand's; a launch that fails is reported with the name as the
    // text passed and the entry as the command tried.
    std::int16_t RunInstalledApplication(const QString& desktopFile, const QString& name,
                                         std::int16_t nWindowStyle);

    // History.
    std::int16_t AddCommandHistory(const QString& text);

    // Built-in "@" commands.
    std::int16_t RunDefinedCommand(const QString& text);

    const PathSyntax& syntax() const { return syntax_; }

  private:
    // The low-resource question before a program starts: false when the
    // user declined.
    bool MayStartWithResourcesLeft();
    // The stages of SearchFileName, in their order.
    struct FolderSearchOutcome {
        std::int16_t result = FileSearch::kNotFound;
        QString path;   // with FileSearch::kFound
        QString names;  // the names searched for; empty when no folder was
    };
    int MatchRegisteredWord(const CommandCandidate& first, const QString& text,
                            QString& lpszCommand, QString& lpszoption);
    bool FindInProgramFolders(std::vector<CommandCandidate>& candidates, const QString& text,
                              QString& lpszCommand, QString& lpszoption);
    QString FindInFoundPathCache(const std::vector<CommandCandidate>& candidates,
                                 FoundPathCache& cache);
    FolderSearchOutcome SearchConfiguredFolders(const std::vector<CommandCandidate>& candidates);
    std::int16_t TakeFoundPath(const std::vector<CommandCandidate>& candidates, const QString& text,
                               const QString& foundPath, bool foundBySearch, FoundPathCache& cache,
                               QString& lpszCommand, QString& lpszoption);

    QString expandHome(const QString& text) const;

    SettingsStore& store_;
    SettingsRecords& records_;
    Platform& platform_;
    EngineUi& ui_;
    PathSyntax syntax_;
    bool searchRunning_ = false;
    RegisteredWords registeredWords_;
};

}  // namespace tovix
