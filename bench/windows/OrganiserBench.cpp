// What the organiser and the help window do with a full command table (200
// registered slots) in a real store file: the organiser's load, its check
// for pending moves before an edit and its OK (600 keys, one replacement),
// and the help window's registered list.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <chrono>
#include <thread>
#include <utility>

#include "settings/SettingsStore.h"
#include "settings/UserCommandTable.h"
#include "windows/help/HelpRows.h"
#include "windows/organiser/OrganiserTable.h"

namespace tovix {
namespace {

// A store file with every slot registered, old enough that a stat alone
// tells it has not changed.
struct FullTable {
    FullTable() : path(dir.path() + QStringLiteral("/TovixLanch.ini")) {
        SettingsStore store(path);
        SettingsStore::Batch batch(store);
        for (int slot = 1; slot <= kUserCommandCount; ++slot) {
            WriteUserCommand(
                store, slot,
                {QStringLiteral("アプリケーション %1 号").arg(slot),
                 QStringLiteral("APP%1").arg(slot),
                 QStringLiteral("/opt/ツール/bin/app%1 --profile \"仕事\"").arg(slot)});
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    QTemporaryDir dir;
    QString path;
};

void BM_OrganiserLoad(benchmark::State& state) {
    FullTable file;
    SettingsStore store(file.path);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadOrganiserTable(store));
    }
}
BENCHMARK(BM_OrganiserLoad)->Unit(benchmark::kMicrosecond);

void BM_OrganiserPendingCheck(benchmark::State& state) {
    FullTable file;
    SettingsStore store(file.path);
    OrganiserTable table = ReadOrganiserTable(store);
    std::swap(table[198], table[199]);  // found different only at the end
    for (auto _ : state) {
        benchmark::DoNotOptimize(OrganiserTableIsStored(store, table));
    }
}
BENCHMARK(BM_OrganiserPendingCheck)->Unit(benchmark::kMicrosecond);

// Each OK swaps two slots, so every one replaces the file.
void BM_OrganiserOk(benchmark::State& state) {
    FullTable file;
    SettingsStore store(file.path);
    OrganiserTable table = ReadOrganiserTable(store);
    for (auto _ : state) {
        std::swap(table[10], table[11]);
        benchmark::DoNotOptimize(WriteOrganiserTable(store, table));
    }
    state.counters["replacements"] = double(store.replacementCount());
}
BENCHMARK(BM_OrganiserOk)->Unit(benchmark::kMicrosecond);

void BM_HelpRegisteredRows(benchmark::State& state) {
    FullTable file;
    SettingsStore store(file.path);
    for (auto _ : state) {
        benchmark::DoNotOptimize(UserDefinedHelpRows(store));
    }
}
BENCHMARK(BM_HelpRegisteredRows)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tovix

BENCHMARK_MAIN();
