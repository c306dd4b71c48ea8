#include "engine/FileSearch.h"

#include <utility>

#include "engine/FolderQueue.h"
#include "platform/FileSystem.h"

namespace tovix {

FileSearch::FileSearch(const FileSystem& files, PathSyntax syntax, Hooks hooks)
    : files_(files), syntax_(syntax), hooks_(std::move(hooks)) {}

QString FileSearch::SearchedNamesText(const QString& lpszAppName) {
    return QStringLiteral("ファイル:") + lpszAppName + QStringLiteral(" を検索しています");
}

QString FileSearch::StartFailureMessage(const QString& errorText) {
    return QStringLiteral(
               "予期しないエラーが発生しました。\r\n\r\nプログラムの実行位置\r\n     "
               "SearchFile()\r\n\r\nエラーの内容:\r\n") +
           errorText;
}

void FileSearch::letEventsRun() {
    if (hooks_.letEventsRun) {
        hooks_.letEventsRun();
    }
}

FileSearch::Listing FileSearch::list(const QString& folder, const QStringList& wanted) const {
    Listing listing;
    for (const FileSystem::Entry& entry : files_.listDirectory(folder)) {
        if (entry.isDirectory) {
            listing.subfolders.append(entry.name);
            continue;
        }
        if (!listing.match.isEmpty()) {
            continue;
        }
        for (const QString& name : wanted) {
            if (syntax_.listingNameMatches(entry.name, name) &&
                syntax_.countsAsProgram(files_, syntax_.joinFolder(folder, entry.name),
                                        name.contains(u'.'))) {
                listing.match = entry.name;
                break;
            }
        }
    }
    return listing;
}

std::int16_t FileSearch::SearchFile(const QString& lpszAppName, const QString& lpszSearchFolder,
                                    std::int16_t nSearchRank, QString& lpszFullPathAppName) {
    // A fresh start.
    cancelFlag_ = 0;
    if (hooks_.showSearchedNames) {
        hooks_.showSearchedNames(SearchedNamesText(lpszAppName));
    }

    // The start folder and the name list.
    QStringList wanted;
    for (const QString& name : lpszAppName.split(u';')) {
        if (!name.isEmpty()) {
            wanted.append(name);
        }
    }
    if (wanted.isEmpty() || !files_.isDirectory(lpszSearchFolder)) {
        if (hooks_.showStartFailure) {
            const QString error =
                wanted.isEmpty() ? QStringLiteral("検索するファイル名がありません。")
                                 : QStringLiteral("フォルダーを開けません: ") + lpszSearchFolder;
            hooks_.showStartFailure(StartFailureMessage(error));
        }
        return kStartFailed;
    }

    // The start folder itself.
    Listing current = list(lpszSearchFolder, wanted);
    if (!current.match.isEmpty()) {
        lpszFullPathAppName = syntax_.joinFolder(lpszSearchFolder, current.match);
        return kFound;
    }

    // Level by level, each level in listing order. The queue keeps each
    // folder as its name and the place of the folder it was listed in.
    FolderQueue queue(lpszSearchFolder, syntax_);
    int depth = 0;
    qsizetype leftOnLevel = 0;
    qsizetype nextLevelCount = current.subfolders.size();
    qsizetype k = 0;
    QStringList lastListedSubfolders = current.subfolders;
    qsizetype lastListedIn = FolderQueue::kStart;
    while (true) {
        if (leftOnLevel == 0) {
            ++depth;
            leftOnLevel = nextLevelCount;
            nextLevelCount = 0;
            if (depth > nSearchRank) {
                return kNotFound;
            }
        }
        for (const QString& name : std::as_const(lastListedSubfolders)) {
            queue.append(lastListedIn, name);
        }
        lastListedSubfolders.clear();

        if (k >= queue.size()) {
            // One past the end: the last visited folder had no subfolders.
            letEventsRun();
            return cancelled() ? kCancelled : kNotFound;
        }
        const QString folder = queue.path(k);
        if (hooks_.showFolder) {
            hooks_.showFolder(folder);
        }
        letEventsRun();
        if (cancelled()) {
            return kCancelled;
        }
        current = list(folder, wanted);
        nextLevelCount += current.subfolders.size();
        lastListedSubfolders = current.subfolders;
        lastListedIn = k;
        letEventsRun();
        if (!current.match.isEmpty()) {
            lpszFullPathAppName = folder + current.match;
            return kFound;
        }
        ++k;
        --leftOnLevel;
        if (k > queue.size()) {
            return kNotFound;
        }
    }
}

}  // namespace tovix
