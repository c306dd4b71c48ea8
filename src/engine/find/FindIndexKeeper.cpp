/*
 * Builds the installed part of the index on a worker thread and hands it to the keeper's own
 * thread, where the index is changed and asked. A changed source restarts a timer that leads to
 * BuildNow, and the worker sends its catalogs back through queued calls to Adopt. The store's part
 * is read lazily, when index() finds that the revision moved or that Adopt marked it stale. One
 * build runs at a time, and readings_ passes from one to the next by joining the thread.
 */
#include "engine/find/FindIndexKeeper.h"

#include <malloc.h>

#include <QFileSystemWatcher>
#include <QSet>

#include "engine/find/FindEntries.h"
#include "platform/DesktopEntries.h"
#include "platform/ProgramFiles.h"
#include "platform/SystemFolders.h"
#include "platform/TextReadings.h"
#include "settings/SettingsStore.h"

namespace tovix {

namespace {

constexpr int kSettleMilliseconds = 500;

bool HoldsKanji(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return IsKanji(c.unicode()); });
}

}  // namespace

std::vector<FindEntry> InstalledEntriesOf(const FindSources& sources,
                                          const QStringList& pathFolders) {
    const std::vector<DesktopApplication> applications =
        sources.applications.InstalledApplications();
    std::vector<ProgramOnPath> programs;
    QSet<QString> names;
    for (const QString& folder : pathFolders) {
        const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
        for (const QString& name : sources.programs.ProgramsIn(folder)) {
            if (!names.contains(name)) {
                names.insert(name);
                programs.push_back({name, prefix + name});
            }
        }
    }
    return InstalledFindEntries(applications, programs);
}

QStringList UnreadTexts(const std::vector<FindEntry>& entries,
                        const FindCatalog::Readings& readings) {
    QStringList unread;
    QSet<QString> asked;
    for (const FindEntry& entry : entries) {
        for (const FindText& text : entry.texts) {
            // A text shared by two entries is asked for once. One that has a reading already, even
            // an empty list, is passed over.
            if (HoldsKanji(text.text) && !readings.contains(text.text) &&
                !asked.contains(text.text)) {
                asked.insert(text.text);
                unread.append(text.text);
            }
        }
    }
    return unread;
}

void ReadTexts(TextReadings& reader, const QStringList& texts, FindCatalog::Readings& readings) {
    // Without a reader nothing is stored, so the same texts still count as unread at the next
    // build.
    if (texts.isEmpty() || !reader.available()) {
        return;
    }
    const std::vector<TextReadingList> read = reader.Read(texts);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        // A short answer is filled up: for 3 texts and 2 answers the third gets an empty list,
        // which marks it as asked.
        readings.insert(texts[i], at < read.size() ? read[at] : TextReadingList());
    }
}

// `cancel` is looked at between the steps only, so a slow source or reader still runs to its end.
// What was read before a cancel stays in `readings`.
std::shared_ptr<const FindCatalog> BuildInstalledCatalog(const FindSources& sources,
                                                         const QStringList& pathFolders,
                                                         FindCatalog::Readings& readings,
                                                         const std::atomic<bool>& cancel) {
    std::vector<FindEntry> entries = InstalledEntriesOf(sources, pathFolders);
    if (cancel) {
        return nullptr;
    }
    ReadTexts(sources.readings, UnreadTexts(entries, readings), readings);
    if (cancel) {
        return nullptr;
    }
    return std::make_shared<const FindCatalog>(std::move(entries), readings);
}

FindIndexKeeper::FindIndexKeeper(SettingsStore& store, FindSources sources, QObject* parent)
    : QObject(parent), store_(store), sources_(sources) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMilliseconds);
    connect(&settle_, &QTimer::timeout, this, &FindIndexKeeper::BuildNow);
}

FindIndexKeeper::~FindIndexKeeper() {
    // The watch's callback holds `this`, so it is replaced by an empty one before the keeper goes.
    sources_.applications.WatchInstalledApplications({});
    // Set before the join, so that the worker stops at its next check. Calls it has queued already
    // are dropped by Qt along with the object.
    cancel_ = true;
    if (worker_.joinable()) {
        worker_.join();
    }
}

void FindIndexKeeper::Start() {
    if (started_) {
        return;
    }
    started_ = true;
    sources_.applications.WatchInstalledApplications([this] { SourcesChanged(); });
    BuildNow();
}

void FindIndexKeeper::SourcesChanged() {
    if (started_) {
        // Starting a running timer begins its wait anew: changes at 0 and 300 ms give one build at
        // 800 ms.
        settle_.start();
    }
}

void FindIndexKeeper::BuildNow() {
    // The running build may have read its sources already, so the wish is kept. However many come,
    // they lead to one more build, begun by Adopt after the last handover.
    if (building_) {
        buildAgain_ = true;
        return;
    }
    if (worker_.joinable()) {
        worker_.join();
    }
    building_ = true;
    buildAgain_ = false;
    const QStringList folders = sources_.folders.pathFolders();
    WatchPathFolders(folders);
    // The slots' titles with kanji are read along with the installed names.
    std::vector<FindEntry> slots = StoreFindEntries(store_, {});
    // The store was read above, on the keeper's thread. The worker gets those entries and the
    // folders by value and does not touch store_.
    worker_ = std::thread([this, folders, slots = std::move(slots)] {
        const auto handOver = [this](std::shared_ptr<const FindCatalog> catalog, bool last) {
            QMetaObject::invokeMethod(
                this,
                [this, catalog = std::move(catalog), last]() mutable {
                    Adopt(std::move(catalog), last);
                },
                Qt::QueuedConnection);
        };
        std::vector<FindEntry> entries = InstalledEntriesOf(sources_, folders);
        QStringList unread = UnreadTexts(entries, readings_);
        for (const QString& text : UnreadTexts(slots, readings_)) {
            if (!unread.contains(text)) {
                unread.append(text);
            }
        }
        if (cancel_) {
            return;
        }
        if (unread.isEmpty() || !sources_.readings.available()) {
            handOver(std::make_shared<const FindCatalog>(std::move(entries), readings_), true);
            return;
        }
        // Usable at once, found by letters and kana; the readings follow.
        handOver(std::make_shared<const FindCatalog>(entries, readings_), false);
        // Written without a lock: the keeper's thread must leave readings_ alone until Adopt has
        // joined this thread.
        ReadTexts(sources_.readings, unread, readings_);
        if (!cancel_) {
            handOver(std::make_shared<const FindCatalog>(std::move(entries), readings_), true);
        }
    });
}

void FindIndexKeeper::Adopt(std::shared_ptr<const FindCatalog> catalog, bool last) {
    index_.SetInstalled(std::move(catalog));
    storeStale_ = true;  // what the installed part claims of the history changed
    ready_ = true;
    if (last) {
        if (worker_.joinable()) {
            worker_.join();
        }
        building_ = false;
        // The thread is over: its readings may be read here now.
        storeReadings_ = readings_;
        ++builds_;
        // The build's passing memory, given back.
        ::malloc_trim(0);
    }
    Q_EMIT installedChanged();
    // Comes after building_ was cleared, else BuildNow would only note the wish again.
    if (last && buildAgain_) {
        BuildNow();
    }
}

// A folder that could not be watched is missing from the watched ones, so each build tries it
// again.
void FindIndexKeeper::WatchPathFolders(const QStringList& folders) {
    if (!pathWatcher_) {
        pathWatcher_ = new QFileSystemWatcher(this);
        connect(pathWatcher_, &QFileSystemWatcher::directoryChanged, this,
                &FindIndexKeeper::SourcesChanged);
    }
    const QStringList watched = pathWatcher_->directories();
    for (const QString& folder : folders) {
        if (!watched.contains(folder)) {
            pathWatcher_->addPath(folder);  // a missing folder is not watched
        }
    }
}

void FindIndexKeeper::RefreshStorePart() {
    const std::uint64_t revision = store_.revision();
    if (!storeStale_ && storeRevision_ == revision) {
        return;
    }
    const QSet<QString> claimed = ClaimedRunKeys(index_.installed().items());
    // Uses storeReadings_, as a worker may be writing readings_ at this moment.
    index_.SetStorePart(FindCatalog(StoreFindEntries(store_, claimed), storeReadings_));
    // Weighs all three parts by the record just read, so it follows the new store part.
    index_.SetRunRecord(ReadRunRecord(store_));
    // Reading does not move the revision; a reload on the way would have.
    storeRevision_ = store_.revision();
    storeStale_ = false;
}

const FindIndex& FindIndexKeeper::index() {
    RefreshStorePart();
    return index_;
}

std::vector<FindHit> FindIndexKeeper::Find(const QString& typed, std::size_t limit) {
    return index().Find(typed, limit);
}

std::vector<FindHit> FindIndexKeeper::FindApplications(const QString& typed, std::size_t limit) {
    return index().FindApplications(typed, limit);
}

}  // namespace tovix
