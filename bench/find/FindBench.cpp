// The index of runnable things over 2 000 entries (500 installed
// applications with Japanese and plain names, keywords and readings, and
// 1 500 programs in a PATH folder), on real files read by GIO and a real
// folder listing, with MeCab's readings:
//   - BuildIndex: one build as the index's thread runs it, after a first
//     one (the readings kept, GIO's files in the page cache); the first
//     build with MeCab is measured once and given as a counter;
//   - BuildIndexInThread: Start to the index usable (its first hand-over,
//     before the readings of kanji names) and to the build's end (with
//     them, counter readings_ms), as the program does it after its first
//     paint: its own thread, sources and a reader that have read nothing;
//   - Keystroke: every prefix of 40 typed words (romaji, kana, Latin) looked
//     up in turn, one keystroke each; the counters are the 95th percentile
//     and the worst keystroke;
//   - the heap and the resident memory the index holds, as counters.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

#include "BenchMain.h"
#include "FakeSystemFolders.h"
#include "engine/find/FindEntries.h"
#include "engine/find/FindIndexKeeper.h"
#include "platform/linux/LinuxDesktopEntries.h"
#include "platform/linux/LinuxProgramFiles.h"
#include "platform/linux/MecabReadings.h"
#include "settings/SettingsStore.h"

namespace tovix {
namespace {

constexpr int kApplications = 500;
constexpr int kPrograms = 1500;

const char* const kKana[] = {"テキスト",   "エディター", "ファイル",   "マネージャー", "ビューアー",
                             "プレーヤー", "ターミナル", "システム",   "モニター",     "ディスク",
                             "スクリーン", "ショット",   "カレンダー", "メール",       "ブラウザー",
                             "フォント",   "パスワード", "サウンド",   "レコーダー",   "ビデオ"};
const char* const kKanji[] = {"端末", "電卓",   "設定", "画像", "文書",   "時計", "天気",
                              "地図", "連絡先", "辞書", "付箋", "録音",   "音楽", "写真",
                              "編集", "管理",   "表示", "検索", "日本語", "入力"};
const char* const kLatin[] = {"Text",     "Editor",   "Files",    "Viewer",  "Player",
                              "Terminal", "System",   "Monitor",  "Disk",    "Screen",
                              "Shot",     "Calendar", "Mail",     "Browser", "Font",
                              "Password", "Sound",    "Recorder", "Video",   "Tool"};

// The test folders: applications/ with the entries, bin/ with the programs
// (and the one program every entry runs).
struct Planted {
    QTemporaryDir root;
    QString applications() const { return root.filePath(QStringLiteral("applications")); }
    QString bin() const { return root.filePath(QStringLiteral("bin")); }
};

void Write(const QString& path, const QByteArray& text) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(text);
    }
}

std::unique_ptr<Planted> Plant() {
    auto planted = std::make_unique<Planted>();
    QDir().mkpath(planted->applications());
    QDir().mkpath(planted->bin());
    for (int i = 0; i < kPrograms; ++i) {
        const QString path =
            planted->bin() +
            QStringLiteral("/%1-tool%2").arg(QString::fromLatin1(kLatin[i % 20]).toLower()).arg(i);
        Write(path, "#!/bin/sh\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QString runs = planted->bin() + QStringLiteral("/bench-app");
    Write(runs, "#!/bin/sh\n");
    QFile::setPermissions(runs, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (int i = 0; i < kApplications; ++i) {
        const int a = i % 20;
        const int b = (i / 20) % 20;
        QByteArray nameJa;
        switch (i % 3) {
            case 0:
                nameJa = QByteArray(kKana[a]) + kKana[b];
                break;
            case 1:
                nameJa = QByteArray(kKanji[a]) + kKanji[b];
                break;
            default:
                nameJa = QByteArray(kLatin[a]) + ' ' + kKanji[b];
                break;
        }
        nameJa += QByteArray::number(i);
        const QByteArray entry =
            "[Desktop Entry]\nType=Application\nName=" + QByteArray(kLatin[a]) + ' ' + kLatin[b] +
            ' ' + QByteArray::number(i) + "\nName[ja]=" + nameJa +
            "\nGenericName[ja]=" + kKanji[b] + kKana[a] + "\nKeywords=" + kLatin[b] +
            ";tool;\nKeywords[ja]=" + kKana[b] + ";" + kKanji[a] +
            ";\nExec=bench-app %U\nIcon=bench-" + QByteArray::number(i) + "\n";
        Write(planted->applications() + QStringLiteral("/bench.app%1.desktop").arg(i), entry);
    }
    return planted;
}

Planted* planted = nullptr;

struct Sources {
    LinuxDesktopEntries applications;
    LinuxProgramFiles programs;
    MecabReadings readings;
    FakeSystemFolders folders;
    Sources() { folders.path = {planted->bin()}; }
    FindSources sources() { return {applications, programs, readings, folders}; }
};

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

void BuildIndex(benchmark::State& state) {
    Sources s;
    FindCatalog::Readings readings;
    const std::atomic<bool> cancel{false};
    // The first build asks MeCab for every kanji name.
    const auto firstStart = std::chrono::steady_clock::now();
    std::shared_ptr<const FindCatalog> catalog =
        BuildInstalledCatalog(s.sources(), s.folders.path, readings, cancel);
    const double firstMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - firstStart)
            .count();
    std::size_t entries = catalog ? catalog->size() : 0;
    for (auto _ : state) {
        catalog = BuildInstalledCatalog(s.sources(), s.folders.path, readings, cancel);
        benchmark::DoNotOptimize(catalog);
    }
    state.counters["entries"] = static_cast<double>(entries);
    state.counters["first_build_ms"] = firstMs;
    state.counters["kanji_texts_read"] = static_cast<double>(readings.size());
}
BENCHMARK(BuildIndex)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BuildIndexInThread(benchmark::State& state) {
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("TovixLanch.ini")));
    double whole = 0;
    int runs = 0;
    for (auto _ : state) {
        // Sources that have read nothing yet, as at the program's start.
        state.PauseTiming();
        auto s = std::make_unique<Sources>();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        FindIndexKeeper keeper(store, s->sources());
        keeper.Start();
        while (!keeper.ready()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
        }
        state.PauseTiming();
        while (keeper.builds() == 0) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
        }
        whole += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count();
        ++runs;
        benchmark::DoNotOptimize(keeper.index().installed().size());
        state.ResumeTiming();
    }
    state.counters["with_readings_ms"] = runs > 0 ? whole / runs : 0.0;
}
BENCHMARK(BuildIndexInThread)->Unit(benchmark::kMillisecond)->MinTime(2.0);

const char* const kTyped[] = {
    "tekisuto",  "fairu",    "tanmatsu", "dentaku",     "settei",     "gazou",    "bunsho",
    "tokei",     "tenki",    "chizu",    "renrakusaki", "jisho",      "fusen",    "rokuon",
    "ongaku",    "shashin",  "henshuu",  "kanri",       "hyouji",     "kensaku",  "nihongo",
    "nyuuryoku", "edita",    "mane-ja",  "byu-a",       "terminal",   "editor",   "files",
    "viewer",    "player",   "monitor",  "disk",        "screenshot", "calendar", "mail",
    "browser",   "password", "てきすと", "ふぁいる",    "ｶﾚﾝﾀﾞｰ"};

void Keystroke(benchmark::State& state) {
    Sources s;
    FindCatalog::Readings readings;
    const std::atomic<bool> cancel{false};
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("TovixLanch.ini")));
    FindIndexKeeper keeper(store, s.sources());
    FindIndex& index = const_cast<FindIndex&>(keeper.index());
    index.SetInstalled(BuildInstalledCatalog(s.sources(), s.folders.path, readings, cancel));
    std::vector<QString> strokes;
    for (const char* typed : kTyped) {
        const QString word = QString::fromUtf8(typed);
        for (qsizetype length = 1; length <= word.size(); ++length) {
            strokes.push_back(word.left(length));
        }
    }
    std::vector<double> times;
    std::size_t next = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        const QString& typed = strokes[next++ % strokes.size()];
        const auto start = std::chrono::steady_clock::now();
        const std::vector<FindHit> hits = keeper.Find(typed, 10);
        times.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
        rows += hits.size();
    }
    std::sort(times.begin(), times.end());
    const auto at = [&](double share) {
        return times.empty() ? 0.0
                             : times[std::min(times.size() - 1,
                                              static_cast<std::size_t>(share * times.size()))];
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p95_us"] = at(0.95);
    state.counters["worst_us"] = times.empty() ? 0.0 : times.back();
    state.counters["strokes"] = static_cast<double>(strokes.size());
    state.counters["rows_per_stroke"] =
        times.empty() ? 0.0 : static_cast<double>(rows) / static_cast<double>(times.size());
}
BENCHMARK(Keystroke)->Unit(benchmark::kMicrosecond)->Iterations(20000);

void IndexMemory(benchmark::State& state) {
    Sources s;
    FindCatalog::Readings readings;
    const std::atomic<bool> cancel{false};
    // Once, so that GIO's and MeCab's own first-use costs are not counted.
    BuildInstalledCatalog(s.sources(), s.folders.path, readings, cancel);
    ::malloc_trim(0);
    for (auto _ : state) {
        const std::size_t heapBefore = mallinfo2().uordblks;
        const long residentBefore = ResidentKiB();
        std::shared_ptr<const FindCatalog> catalog =
            BuildInstalledCatalog(s.sources(), s.folders.path, readings, cancel);
        ::malloc_trim(0);
        const std::size_t heapAfter = mallinfo2().uordblks;
        const long residentAfter = ResidentKiB();
        state.counters["index_heap_KiB"] = static_cast<double>(heapAfter - heapBefore) / 1024.0;
        state.counters["index_resident_KiB"] = static_cast<double>(residentAfter - residentBefore);
        state.counters["readings_heap_note"] = static_cast<double>(readings.size());
        benchmark::DoNotOptimize(catalog);
    }
}
BENCHMARK(IndexMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tovix

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::unique_ptr<tovix::Planted> plantedFiles = tovix::Plant();
    tovix::planted = plantedFiles.get();
    // GIO sees only the planted entries, and finds their program.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(plantedFiles->root.path()));
    qputenv("XDG_DATA_HOME",
            QFile::encodeName(plantedFiles->root.filePath(QStringLiteral("home"))));
    qputenv("PATH", QFile::encodeName(plantedFiles->bin()) + ':' + qgetenv("PATH"));
    return tovix::bench::RunBenchmarks(&argc, argv);
}
namespace tovix {
namespace {
// Where a build's time goes: listing the applications (GIO's listing and
// our reading of the names), listing the PATH folder, making the catalog.
void PartsOfABuild(benchmark::State& state) {
    Sources s;
    FindCatalog::Readings readings;
    const std::atomic<bool> cancel{false};
    BuildInstalledCatalog(s.sources(), s.folders.path, readings, cancel);
    double listing = 0, programs = 0, catalog = 0;
    int n = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        const auto applications = s.applications.InstalledApplications();
        auto t1 = std::chrono::steady_clock::now();
        const QStringList names = s.programs.ProgramsIn(planted->bin());
        auto t2 = std::chrono::steady_clock::now();
        std::vector<ProgramOnPath> list;
        for (const QString& name : names)
            list.push_back({name, planted->bin() + u'/' + name});
        FindCatalog built(InstalledFindEntries(applications, list), readings);
        auto t3 = std::chrono::steady_clock::now();
        listing += std::chrono::duration<double, std::milli>(t1 - t0).count();
        programs += std::chrono::duration<double, std::milli>(t2 - t1).count();
        catalog += std::chrono::duration<double, std::milli>(t3 - t2).count();
        ++n;
    }
    state.counters["applications_ms"] = listing / n;
    state.counters["programs_ms"] = programs / n;
    state.counters["catalog_ms"] = catalog / n;
}
BENCHMARK(PartsOfABuild)->Unit(benchmark::kMillisecond)->MinTime(1.0);
}  // namespace
}  // namespace tovix
