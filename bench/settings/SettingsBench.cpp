// Loading and saving a full store: 200 registered commands, nine history
// entries, fifty cached search results, window positions, page labels and
// all settings records.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <thread>

#include "BenchMain.h"
#include "settings/IniDocument.h"
#include "settings/SettingsRecords.h"
#include "settings/SettingsStore.h"
#include "settings/UserCommandTable.h"

namespace tovix {
namespace {

// Fields not set here keep what a default SettingsRecords holds; DoNotMove is one of them, and
// BM_SaveSettingsFullStore toggles it from there. The values mix integers, strings, a float with a
// fraction and arrays.
SettingsRecords FullRecords() {
    SettingsRecords records;
    records.hotKey.USE_HOTKEY_VIEWMODE = 1;
    records.hotKey.HOTKEY_VIEWMODE = 65;
    records.hotKey.HOTKEY_ERRORWARNING = 1;
    records.run.EditorName = QStringLiteral("/usr/bin/mousepad");
    records.run.UseMessage = QStringLiteral("1");
    records.run.UseSound = QStringLiteral("1");
    records.resourceWarn.WarnValueSystemResource = 25;
    records.resourceWarn.WarnValueFreeMemory = 7.5f;
    records.start.StartPos = 4;
    records.start.StartMode = 1;
    for (int i = 0; i < 5; ++i) {
        // The entry with i = 2 is the folder under which FillStore places its cached search
        // results.
        records.search.SearchFolderName[i] = QStringLiteral("/home/user/検索フォルダー %1").arg(i);
    }
    records.search.SearchRank = 3;
    records.view.LanchMode = 1;
    records.view.MouseViewPos[0] = 1;
    records.view.MouseView = 1;
    return records;
}

// Only the command line depends on the generation; the first two fields stay the same for a slot.
// Slot 7 with generation 2 gives /opt/ツール/bin/app7 --profile "仕事 2" ~/文書/メモ.txt, so the text
// carries blanks, quotes and non-ASCII letters.
UserCommand FullCommand(int slot, int generation) {
    return UserCommand{QStringLiteral("アプリケーション %1 号").arg(slot),
                       QStringLiteral("APP%1").arg(slot),
                       QStringLiteral("/opt/ツール/bin/app%1 --profile \"仕事 %2\" ~/文書/メモ.txt")
                           .arg(slot)
                           .arg(generation)};
}

void FillStore(SettingsStore& store) {
    // Declared first, so that every write below falls within its lifetime; it ends when the
    // function returns.
    SettingsStore::Batch batch(store);
    SaveSettings(store, FullRecords());
    for (int slot = 1; slot <= kUserCommandCount; ++slot) {
        WriteUserCommand(store, slot, FullCommand(slot, 0));
    }
    for (int i = 1; i <= 9; ++i) {
        // One arg() call fills both %1 marks: for i = 3 the value is "app3 ~/文書/報告書 3.odt".
        store.WriteSetting(QStringLiteral("HISTORY"), QString::number(i),
                           QStringLiteral("app%1 ~/文書/報告書 %1.odt").arg(i));
    }
    for (int i = 0; i < 50; ++i) {
        store.WriteSetting(QStringLiteral("APPDATA"), QStringLiteral("program%1").arg(i),
                           QStringLiteral("/home/user/検索フォルダー 2/sub/program%1").arg(i));
    }
    // Six windows with two keys each make twelve float entries, from MAIN_TOP to APPRESET_LEFT.
    for (const char* window : {"MAIN", "COMMAND", "HELP", "SETUP", "APPSET", "APPRESET"}) {
        store.WriteSingle(QStringLiteral("WINDOW"),
                          QString::fromLatin1(window) + QStringLiteral("_TOP"), 1230.0f);
        store.WriteSingle(QStringLiteral("WINDOW"),
                          QString::fromLatin1(window) + QStringLiteral("_LEFT"), 7500.0f);
    }
    for (int page = 1; page <= 20; ++page) {
        store.WriteSetting(QStringLiteral("PAGELABEL"), QStringLiteral("Page_%1").arg(page),
                           QStringLiteral("ページ名 %1").arg(page));
    }
    store.WriteSetting(QStringLiteral("Password"), QStringLiteral("Version"),
                       QStringLiteral("1.10"));
}

// A full store file in a temporary folder, old enough that a stat alone
// tells it has not changed.
struct FullStoreFile {
    // The filling and the wait happen while the object is built, so a benchmark that creates it
    // ahead of its loop leaves both out of the measured time.
    FullStoreFile() : path(dir.path() + QStringLiteral("/TovixLanch/TovixLanch.ini")) {
        SettingsStore store(path);
        FillStore(store);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // Must stay declared before path, whose initializer asks it for the folder. Its destructor
    // removes the folder with the store file, so the object has to outlive the stores opened on
    // it.
    QTemporaryDir dir;
    QString path;
};

void BM_LoadFullStore(benchmark::State& state) {
    FullStoreFile file;
    for (auto _ : state) {
        // A new store and new records in each iteration, so that no pass profits from what an
        // earlier one loaded. Building and destroying them is part of the figure.
        SettingsStore store(file.path);
        SettingsRecords records;
        LoadSettings(store, records);
        for (int slot = 1; slot <= kUserCommandCount; ++slot) {
            benchmark::DoNotOptimize(ReadUserCommand(store, slot));
        }
    }
}
BENCHMARK(BM_LoadFullStore)->Unit(benchmark::kMicrosecond);

// The same with the 600 reads in one batch: one look at the file for all.
void BM_LoadFullStoreBatchedReads(benchmark::State& state) {
    FullStoreFile file;
    for (auto _ : state) {
        SettingsStore store(file.path);
        SettingsRecords records;
        LoadSettings(store, records);
        // Begins after LoadSettings, so only the command reads share it, and ends before the store
        // it refers to is destroyed.
        SettingsStore::Batch batch(store);
        for (int slot = 1; slot <= kUserCommandCount; ++slot) {
            benchmark::DoNotOptimize(ReadUserCommand(store, slot));
        }
    }
}
BENCHMARK(BM_LoadFullStoreBatchedReads)->Unit(benchmark::kMicrosecond);

void BM_SaveSettingsFullStore(benchmark::State& state) {
    FullStoreFile file;
    SettingsStore store(file.path);
    SettingsRecords records = FullRecords();
    for (auto _ : state) {
        // Turns 0 into 1 and 1 into 0, so each save differs from the one before in this one field.
        // The subtraction yields an int, hence the cast.
        records.view.DoNotMove = std::int16_t(1 - records.view.DoNotMove);  // one real change
        SaveSettings(store, records);
    }
    // The total over all iterations of this call, not a figure per save.
    state.counters["replacements"] = double(store.replacementCount());
}
BENCHMARK(BM_SaveSettingsFullStore)->Unit(benchmark::kMicrosecond);

void BM_Rewrite600KeysInOneBatch(benchmark::State& state) {
    FullStoreFile file;
    SettingsStore store(file.path);
    int generation = 0;
    for (auto _ : state) {
        // Raised before the first write: the file was filled with generation 0, so the first pass
        // already brings new command lines.
        ++generation;
        // Lives for one iteration, so the work done when the batch ends is timed with the writes.
        SettingsStore::Batch batch(store);
        for (int slot = 1; slot <= kUserCommandCount; ++slot) {
            WriteUserCommand(store, slot, FullCommand(slot, generation));
        }
    }
    state.counters["replacements"] = double(store.replacementCount());
}
BENCHMARK(BM_Rewrite600KeysInOneBatch)->Unit(benchmark::kMicrosecond);

void BM_ReadSettingFullStore(benchmark::State& state) {
    FullStoreFile file;
    SettingsStore store(file.path);
    // An untimed read first, so that the loop measures repeated reads on a store already in use.
    // Section and key are also built ahead of the loop to keep string construction out of the
    // figure.
    store.ReadSetting(QStringLiteral("HISTORY"), QStringLiteral("1"));
    const QString section = QStringLiteral("USERCOMMAND_3");
    const QString key = QStringLiteral("RUN_120");
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.ReadSetting(section, key));
    }
}
BENCHMARK(BM_ReadSettingFullStore);

// The two halves of a load and a save without the file system.
void BM_ParseFullFile(benchmark::State& state) {
    FullStoreFile file;
    QFile input(file.path);
    input.open(QIODevice::ReadOnly);
    const QByteArray bytes = input.readAll();
    for (auto _ : state) {
        // A fresh list each time, so that problems from one parse do not pile up in the next.
        std::vector<IniDocument::Problem> problems;
        benchmark::DoNotOptimize(IniDocument::Parse(bytes, problems));
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_ParseFullFile)->Unit(benchmark::kMicrosecond);

void BM_SerializeFullFile(benchmark::State& state) {
    FullStoreFile file;
    QFile input(file.path);
    input.open(QIODevice::ReadOnly);
    std::vector<IniDocument::Problem> problems;
    // Parsed once, outside the timing; the document is const, so each iteration serializes the
    // same content.
    const IniDocument document = IniDocument::Parse(input.readAll(), problems);
    for (auto _ : state) {
        benchmark::DoNotOptimize(document.serialize());
    }
}
BENCHMARK(BM_SerializeFullFile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tovix

// The BENCHMARK lines register their functions during static initialization, before main starts,
// so only the arguments are handed on here.
int main(int argc, char** argv) {
    return tovix::bench::RunBenchmarks(&argc, argv);
}
