#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>

#include "engine/find/FindIndex.h"
#include "engine/find/Finder.h"

class QFileSystemWatcher;

namespace tovix {

class DesktopEntries;
class ProgramFiles;
class SettingsStore;
class SystemFolders;
class TextReadings;

// Where the installed part of the index comes from.
struct FindSources {
    DesktopEntries& applications;
    ProgramFiles& programs;
    TextReadings& readings;
    SystemFolders& folders;  // the PATH folders
};

// The installed entries from their sources: the applications and the
// programs of the PATH folders (a name counts once, from the first folder
// that holds it, as PATH finds it). Blocks for as long as the sources take.
std::vector<FindEntry> InstalledEntriesOf(const FindSources& sources,
                                          const QStringList& pathFolders);
// The texts with kanji of the entries that `readings` does not hold yet.
QStringList UnreadTexts(const std::vector<FindEntry>& entries,
                        const FindCatalog::Readings& readings);
// Asks the reader for the texts and keeps what it answers in `readings`
// (a text it could not read too, so that it is not asked again).
void ReadTexts(TextReadings& reader, const QStringList& texts, FindCatalog::Readings& readings);

// The installed part built whole: the entries, the readings of every text
// with kanji asked for the texts `readings` does not hold yet, and the
// catalog. Run off the user interface's thread. Answers nothing when
// `cancel` became true on the way.
std::shared_ptr<const FindCatalog> BuildInstalledCatalog(const FindSources& sources,
                                                         const QStringList& pathFolders,
                                                         FindCatalog::Readings& readings,
                                                         const std::atomic<bool>& cancel);

// The program's index of runnable things, kept fresh:
// - the installed part is built on a thread of its own, first when Start
//   is called (after the first paint, never on the start path), again half
//   a second after its sources last changed: GIO's watch of the
//   applications folders, a watch of each PATH folder. Where names with
//   kanji have not been read yet, the part is handed over without their
//   readings first, and again once the reader has answered;
// - the store's part (slots, history, the record of runs) is read again on
//   the user interface's thread when the store's revision has moved since,
//   at the next question; the slots' titles with kanji are read by each
//   build along with the installed names.
// Until the first build has finished the rows are the store's and the "@"
// words only. A failing source gives fewer rows, never an error.
class FindIndexKeeper final : public QObject, public Finder {
    Q_OBJECT
  public:
    FindIndexKeeper(SettingsStore& store, FindSources sources, QObject* parent = nullptr);
    // Waits for a build under way (it is told to stop first).
    ~FindIndexKeeper() override;

    void Start();
    bool started() const { return started_; }
    // Whether an installed part has been handed over since the start (its
    // readings may still follow).
    bool ready() const { return ready_; }
    // How many builds have finished, readings and all.
    std::uint64_t builds() const { return builds_; }

    std::vector<FindHit> Find(const QString& typed, std::size_t limit) override;
    std::vector<FindHit> FindApplications(const QString& typed, std::size_t limit) override;

    // The index as of now (the store's part read again first if the store
    // changed).
    const FindIndex& index();

  Q_SIGNALS:
    // A built part (with or without its new readings) replaced the one
    // before.
    void installedChanged();

  private:
    void SourcesChanged();
    void BuildNow();
    // `last`: the build is over (else its readings follow).
    void Adopt(std::shared_ptr<const FindCatalog> catalog, bool last);
    void WatchPathFolders(const QStringList& folders);
    void RefreshStorePart();

    SettingsStore& store_;
    FindSources sources_;
    FindIndex index_;
    std::optional<std::uint64_t> storeRevision_;
    bool storeStale_ = true;
    QTimer settle_{this};  // a child, so that what runs under the keeper can be seen
    QFileSystemWatcher* pathWatcher_ = nullptr;
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    bool building_ = false;
    bool buildAgain_ = false;
    bool started_ = false;
    bool ready_ = false;
    std::uint64_t builds_ = 0;
    // Touched by one build at a time: a build starts after the one before
    // has been joined.
    FindCatalog::Readings readings_;
    // What the last build that ended had read, for the store's part (the
    // slots' titles): copied on this thread once that build is joined.
    FindCatalog::Readings storeReadings_;
};

}  // namespace tovix
