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

std::shared_ptr<const FindCatalog> BuildInstalledCatalog(const FindSources& sources,
                                                         const QStringList& pathFolders,
                                                         FindCatalog::Readings& readings,
                                                         const std::atomic<bool>& cancel) {
    const std::vector<DesktopApplication> applications =
        sources.applications.InstalledApplications();
    if (cancel) {
        return nullptr;
    }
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
        if (cancel) {
            return nullptr;
        }
    }
    std::vector<FindEntry> entries = InstalledFindEntries(applications, programs);

    // The readings of the texts with kanji not read before.
    QStringList unread;
    QSet<QString> asked;
    for (const FindEntry& entry : entries) {
        for (const FindText& text : entry.texts) {
            if (HoldsKanji(text.text) && !readings.contains(text.text) &&
                !asked.contains(text.text)) {
                asked.insert(text.text);
                unread.append(text.text);
            }
        }
    }
    if (!unread.isEmpty() && sources.readings.available()) {
        const std::vector<TextReadingList> read = sources.readings.Read(unread);
        for (qsizetype i = 0; i < unread.size(); ++i) {
            // A text that could not be read is not asked again.
            readings.insert(unread[i], static_cast<std::size_t>(i) < read.size()
                                           ? read[static_cast<std::size_t>(i)]
                                           : TextReadingList());
        }
    }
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
    sources_.applications.WatchInstalledApplications({});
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
        settle_.start();
    }
}

void FindIndexKeeper::BuildNow() {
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
    worker_ = std::thread([this, folders] {
        std::shared_ptr<const FindCatalog> catalog =
            BuildInstalledCatalog(sources_, folders, readings_, cancel_);
        if (catalog) {
            QMetaObject::invokeMethod(
                this, [this, catalog = std::move(catalog)]() mutable { Adopt(std::move(catalog)); },
                Qt::QueuedConnection);
        }
    });
}

void FindIndexKeeper::Adopt(std::shared_ptr<const FindCatalog> catalog) {
    if (worker_.joinable()) {
        worker_.join();
    }
    building_ = false;
    index_.SetInstalled(std::move(catalog));
    storeStale_ = true;  // what the installed part claims of the history changed
    ready_ = true;
    ++builds_;
    // The build's passing memory, given back.
    ::malloc_trim(0);
    Q_EMIT installedChanged();
    if (buildAgain_) {
        BuildNow();
    }
}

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
    index_.SetStorePart(FindCatalog(StoreFindEntries(store_, claimed)));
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
