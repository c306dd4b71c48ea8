// CheckCommandName, SearchFilePath, SearchFileName and CheckCommandNameLite.
#include <QStringList>
#include <memory>
#include <vector>

#include "engine/CommandCandidates.h"
#include "engine/CommandStatus.h"
#include "engine/EngineUi.h"
#include "engine/FileSearch.h"
#include "engine/FoundPathCache.h"
#include "engine/TypedWidth.h"
#include "engine/tovixCommandRunApp.h"
#include "platform/Platform.h"
#include "settings/SettingsRecords.h"
#include "settings/SettingsStore.h"
#include "settings/UserCommandTable.h"

namespace tovix {

// Chooses between two routes: text that syntax_ takes for a path goes to SearchFilePath, anything
// else to SearchFileName with registered words and the folder search both switched on. A result
// from 1 to kUserCommandCount is the slot of a registered word, which RunCommand tells apart from
// a file by that range. Empty text returns before the outputs are cleared.
std::int16_t tovixCommandRunApp::CheckCommandName(const QString& lpszcommandname,
                                                  QString& lpszCommand, QString& lpszoption) {
    if (lpszcommandname.isEmpty()) {
        return ResolveStatus::kUnresolved;
    }
    lpszCommand.clear();
    lpszoption.clear();
    if (syntax_.isPathRoute(lpszcommandname)) {
        qsizetype cut = 0;
        lpszCommand = SearchFilePath(lpszcommandname, &cut);
        if (lpszCommand.isEmpty()) {
            lpszCommand = lpszcommandname;
            return ResolveStatus::kUnresolved;
        }
        // The options begin where the text was cut, whatever was appended
        // to the name for the existence test.
        lpszoption = lpszcommandname.mid(cut);
        return ResolveStatus::kFile;
    }
    return SearchFileName(lpszcommandname, 1, 1, lpszCommand, lpszoption);
}

// Works in two walks: the first finds how much of the text is an existing folder, the second tries
// file names from there on. With "/opt/my tools/run -v" and an existing folder "/opt/my tools/",
// the prefix ends at 14, the blank at 17 gives the candidate "/opt/my tools/run", and the options
// are " -v". The returned path has the home folder expanded, but cutPosition counts characters of
// the text as typed.
QString tovixCommandRunApp::SearchFilePath(const QString& text, qsizetype* cutPosition) {
    const FileSystem& files = platform_.files;
    const qsizetype n = text.size();

    // The longest existing folder prefix; blanks inside folder names do not
    // cut because folders are found first.
    qsizetype prefixEnd = 0;
    // The last character is not tested, since a separator there would leave no file name behind
    // it.
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const QChar c = text[i];
        if (syntax_.endsFolderPrefixWalk(c)) {
            break;
        }
        if (syntax_.isFolderSeparator(c) && files.isDirectory(expandHome(text.left(i + 1)))) {
            // A beginning that is no folder does not end the walk, so a longer one that exists
            // still replaces a shorter one.
            prefixEnd = i + 1;
        }
    }

    // The file part: every blank (once per run of blanks), option marker and
    // the end is a cut; the first cut that names an existing file wins.
    bool hasDot = false;
    // hasDot covers the file part only: a dot in the folder prefix, as in "/opt/v1.2/run", does
    // not keep the suffix from being added.
    bool afterBlank = false;
    for (qsizetype p = prefixEnd; p <= n; ++p) {
        const bool atEnd = p == n;
        const QChar c = atEnd ? QChar() : text[p];
        if (!atEnd && syntax_.isInvalidInPath(c)) {
            return QString();
        }
        if (atEnd || c == u' ' || syntax_.cutsPathOptions(c)) {
            // This also passes over an option marker or the end of the text right after a blank,
            // where the candidate would differ from the one just tried only by its trailing
            // blanks.
            if (afterBlank) {
                continue;
            }
            if (c == u' ') {
                afterBlank = true;
            }
            QString candidate = text.left(p);
            if (!hasDot && records_.run.AddExe == 1) {
                candidate += syntax_.addExeSuffix();
            }
            candidate = expandHome(candidate);
            if (files.isFile(candidate)) {
                if (cutPosition) {
                    *cutPosition = p;
                }
                return candidate;
            }
            continue;
        }
        if (syntax_.endsPathRoute(c)) {
            return QString();  // a folder part that does not exist
        }
        afterBlank = false;
        if (c == u'.') {
            hasDot = true;
        }
    }
    return QString();
}

// Tries the sources in a fixed order and stops at the first hit: registered words, program
// folders, remembered paths, then the configured folders. checkCommandWords and folderSearch
// switch the first and the last stage on with 1; CheckCommandNameLite turns both off. Registered
// words must come first, because FindInProgramFolders adds the program suffix to the candidates
// and a word would no longer match.
std::int16_t tovixCommandRunApp::SearchFileName(const QString& text, std::int16_t folderSearch,
                                                std::int16_t checkCommandWords,
                                                QString& lpszCommand, QString& lpszoption) {
    std::vector<CommandCandidate> candidates = CommandCandidates(text, syntax_);
    if (candidates.empty()) {
        return ResolveStatus::kUnresolved;
    }
    if (checkCommandWords == 1) {
        // A registered word may hold a full-width blank: the word up to the
        // first half-width blank is tried before the one up to the first
        // blank of either width.
        const std::vector<CommandCandidate> halfWidthCut =
            CommandCandidates(text, syntax_, CandidateBlanks::kHalfWidthOnly);
        if (!halfWidthCut.empty() && halfWidthCut.front().end != candidates.front().end) {
            if (const int slot =
                    MatchRegisteredWord(halfWidthCut.front(), text, lpszCommand, lpszoption);
                slot > 0) {
                return static_cast<std::int16_t>(slot);
            }
        }
        if (const int slot = MatchRegisteredWord(candidates.front(), text, lpszCommand, lpszoption);
            slot > 0) {
            return static_cast<std::int16_t>(slot);
        }
    }
    if (FindInProgramFolders(candidates, text, lpszCommand, lpszoption)) {
        return ResolveStatus::kFile;
    }
    FoundPathCache cache(store_);
    QString foundPath = FindInFoundPathCache(candidates, cache);
    bool foundBySearch = false;
    if (foundPath.isEmpty()) {
        if (folderSearch != 1) {
            return ResolveStatus::kNotFound;
        }
        const FolderSearchOutcome search = SearchConfiguredFolders(candidates);
        switch (search.result) {
            case FileSearch::kFound:
                // A find without a path cannot be started, so it falls through and is treated as
                // not found.
                if (!search.path.isEmpty()) {
                    foundPath = search.path;
                    foundBySearch = true;
                    break;
                }
                [[fallthrough]];
            default:
                // The names searched for, or nothing when no configured
                // folder could be searched.
                lpszCommand = search.names;
                return ResolveStatus::kUnresolved;
            case FileSearch::kCancelled:
                lpszCommand = search.names;
                return ResolveStatus::kSearchCancelled;
            case FileSearch::kStartFailed:
                // Unlike the other failed searches, this one hands back neither names nor options;
                // the program folder stage had already set lpszoption.
                lpszCommand.clear();
                lpszoption.clear();
                return ResolveStatus::kUnresolved;
        }
    }
    return TakeFoundPath(candidates, text, foundPath, foundBySearch, cache, lpszCommand,
                         lpszoption);
}

// Gets only the shortest candidate, so a registered word is the first word of the text and
// everything after it becomes options. On a miss both outputs stay as they were, and the caller
// can try the other cut.
int tovixCommandRunApp::MatchRegisteredWord(const CommandCandidate& first, const QString& text,
                                            QString& lpszCommand, QString& lpszoption) {
    // Compared in both widths; the first slot wins.
    const QString word = first.name.toUpper();
    const int slot = registeredWords_.FirstSlotOf(word);
    if (slot > 0) {
        lpszCommand = word;
        lpszoption = OptionsFrom(text, first.end);
    }
    return slot;
}

// The candidates are the outer loop: a shorter name in the last folder wins over a longer name in
// the first one. The options are set along with each candidate, so on a hit they belong to the
// name that was found.
bool tovixCommandRunApp::FindInProgramFolders(std::vector<CommandCandidate>& candidates,
                                              const QString& text, QString& lpszCommand,
                                              QString& lpszoption) {
    // The program folder, then the PATH folders (standing in for the
    // Windows and System folders). A candidate without a dot gets the
    // program suffix here, and keeps it for the stages after this one.
    QStringList folders{platform_.folders.programFolder()};
    folders.append(platform_.folders.pathFolders());
    for (CommandCandidate& candidate : candidates) {
        lpszoption = OptionsFrom(text, candidate.end);
        // hasDot keeps describing the typed name even after the suffix is added, and
        // countsAsProgram is given it here and again for remembered paths.
        if (!candidate.hasDot) {
            candidate.name += syntax_.programSuffix();
        }
        for (const QString& folder : folders) {
            if (folder.isEmpty()) {
                continue;
            }
            const QString path = syntax_.joinFolder(folder, candidate.name);
            if (syntax_.countsAsProgram(platform_.files, path, candidate.hasDot)) {
                lpszCommand = path;
                return true;
            }
        }
        // CheckCommandNameLite takes an empty path as its sign of failure.
        lpszCommand.clear();
    }
    return false;
}

// Looks up the names as FindInProgramFolders left them, suffix included; TakeFoundPath writes its
// entries under the same form.
QString tovixCommandRunApp::FindInFoundPathCache(const std::vector<CommandCandidate>& candidates,
                                                 FoundPathCache& cache) {
    // Entries whose file has gone are dropped.
    for (const CommandCandidate& candidate : candidates) {
        const QString cached = cache.read(candidate.name);
        if (cached.isEmpty()) {
            continue;
        }
        if (syntax_.countsAsProgram(platform_.files, cached, candidate.hasDot)) {
            return cached;
        }
        cache.remove(candidate.name);
    }
    return QString();
}

// Searches for all candidate names at once, joined with semicolons, one configured folder after
// another, until a folder gives a find, a cancel or a failed start. names is filled in only when a
// folder is really searched, so it stays empty if none of them exists.
tovixCommandRunApp::FolderSearchOutcome tovixCommandRunApp::SearchConfiguredFolders(
    const std::vector<CommandCandidate>& candidates) {
    FolderSearchOutcome outcome;
    // One folder search at a time: the search lets events run, and a
    // second one started from there would tear the first apart.
    if (searchRunning_) {
        outcome.result = FileSearch::kCancelled;
        return outcome;
    }
    QStringList names;
    for (const CommandCandidate& candidate : candidates) {
        names.append(candidate.name);
    }
    const QString joinedNames = names.join(u';');
    const SearchSettings& search = records_.search;
    const std::int16_t depth = search.SearchSubFolder == 1 ? search.SearchRank : 0;

    // Resets the flag on every way out of the function. Were it left set, each later search would
    // be answered as cancelled. The window is declared after the guard and so destroyed before it:
    // the flag falls only once the window is gone.
    struct RunningGuard {
        bool& flag;
        explicit RunningGuard(bool& f) : flag(f) { flag = true; }
        ~RunningGuard() { flag = false; }
    } guard(searchRunning_);

    std::unique_ptr<SearchWindow> window;
    for (const QString& configured : search.SearchFolderName) {
        const QString folder = expandHome(configured);
        if (folder.isEmpty() || !platform_.files.isDirectory(folder)) {
            continue;
        }
        // Loaded at the first usable folder and kept for the rest, so no window is made when there
        // is nothing to search.
        if (!window) {
            window = ui_.loadSearchWindow();
        }
        outcome.names = joinedNames;
        outcome.result = window->SearchFile(joinedNames, folder, depth, outcome.path);
        if (outcome.result == FileSearch::kFound || outcome.result == FileSearch::kCancelled ||
            outcome.result == FileSearch::kStartFailed) {
            return outcome;
        }
    }
    // Replaces whatever the last folder answered, and covers the case where every folder was
    // skipped.
    outcome.result = FileSearch::kNotFound;
    return outcome;
}

// Finds out which candidate a path stands for by comparing the end of the path without regard to
// letter case. The separator in front of the name keeps "edit" from claiming a path that ends in
// "myedit". The first match in candidate order wins, and a path that fits no candidate is not
// used.
std::int16_t tovixCommandRunApp::TakeFoundPath(const std::vector<CommandCandidate>& candidates,
                                               const QString& text, const QString& foundPath,
                                               bool foundBySearch, FoundPathCache& cache,
                                               QString& lpszCommand, QString& lpszoption) {
    // The candidate the found path belongs to decides where the options
    // begin.
    const QString foundUpper = foundPath.toUpper();
    for (const CommandCandidate& candidate : candidates) {
        const QString tail =
            (syntax_.separator() + syntax_.foundPathComparisonName(candidate.name)).toUpper();
        if (foundUpper.endsWith(tail)) {
            lpszoption = OptionsFrom(text, candidate.end);
            lpszCommand = foundPath;
            // A path that came from the cache is already stored there, so only a fresh find is
            // written.
            if (foundBySearch) {
                cache.write(candidate.name, foundPath);
            }
            return ResolveStatus::kFile;
        }
    }
    return ResolveStatus::kUnresolved;
}

// Resolves a text without registered words and without the folder search, so no search window
// appears. The options are dropped; the caller gets only the path and a status, which is 0 for a
// path that was found and 1 when the path is empty.
std::int16_t tovixCommandRunApp::CheckCommandNameLite(const QString& lpszRunCommand,
                                                      QString& lpszRealRunCommand) {
    if (syntax_.isPathRoute(lpszRunCommand)) {
        lpszRealRunCommand = SearchFilePath(lpszRunCommand);
        return lpszRealRunCommand.isEmpty() ? 1 : 0;
    }
    QString droppedOptions;
    const std::int16_t status =
        SearchFileName(lpszRunCommand, 0, 0, lpszRealRunCommand, droppedOptions);
    return lpszRealRunCommand.isEmpty() ? 1 : status;
}

}  // namespace tovix
