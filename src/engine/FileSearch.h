#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "engine/PathSyntax.h"

namespace tovix {

class FileSystem;

// The breadth-first folder search behind the search window: one call looks
// through one folder tree, to a fixed depth, for any of several file names
// and reports the first hit. Listings come sorted by name, so results are
// reproducible. The window supplies the hooks: what it shows, how pending
// events run (which is when a Cancel is seen) and how a start failure is
// shown.
class FileSearch {
  public:
    static constexpr std::int16_t kFound = 0;
    static constexpr std::int16_t kNotFound = 1;
    static constexpr std::int16_t kCancelled = 2;
    static constexpr std::int16_t kStartFailed = -2;

    struct Hooks {
        // "ファイル:<names> を検索しています"
        std::function<void(const QString&)> showSearchedNames;
        // The folder being visited, ending in a separator.
        std::function<void(const QString&)> showFolder;
        std::function<void()> letEventsRun;
        // The message of a search that could not start.
        std::function<void(const QString&)> showStartFailure;
    };

    FileSearch(const FileSystem& files, PathSyntax syntax, Hooks hooks);

    // lpszAppName: exact file names separated by ";". lpszSearchFolder: an
    // existing folder. nSearchRank: folder levels below it to search (0 =
    // the folder alone). Returns kFound with the full path in
    // lpszFullPathAppName, kNotFound, kCancelled or kStartFailed.
    std::int16_t SearchFile(const QString& lpszAppName, const QString& lpszSearchFolder,
                            std::int16_t nSearchRank, QString& lpszFullPathAppName);

    // Seen by the running search at its next check.
    void cancel() { cancelFlag_ = 1; }
    bool cancelled() const { return cancelFlag_ == 1; }

    static QString SearchedNamesText(const QString& lpszAppName);
    static QString StartFailureMessage(const QString& errorText);

  private:
    struct Listing {
        QStringList subfolders;  // their own names
        QString match;           // first matching file name, or empty
    };
    Listing list(const QString& folder, const QStringList& wanted) const;
    void letEventsRun();

    const FileSystem& files_;
    PathSyntax syntax_;
    Hooks hooks_;
    std::int16_t cancelFlag_ = 0;
};

}  // namespace tovix
