// Resolution with a full command table, and the folder search against GNU
// find looking for the same names to the same depth.
//
//   engine_bench [--benchmark_filter=...]
//
// Everything lives in a temporary folder; PATH is set to folders made here.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "BenchMain.h"
#include "FakeEngineUi.h"
#include "FakePlatform.h"
#include "engine/FileSearch.h"
#include "engine/tovixCommandRunApp.h"
#include "platform/linux/LinuxFileSystem.h"
#include "platform/linux/LinuxSystemFolders.h"
#include "settings/SettingsRecords.h"
#include "settings/SettingsStore.h"
#include "settings/UserCommandTable.h"

namespace tovix {
namespace {

// Leaves an empty file at path, emptying one that was there. A file that can't be made aborts the
// program, so no figure is taken over an incomplete tree.
void writeFile(const QString& path, bool executable) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        std::abort();
    }
    file.close();
    if (executable) {
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// A store with all 200 slots filled (no word matches the texts below but the
// one in slot 200), programs in the last of several PATH folders, and one
// cached find.
struct ResolutionWorld {
    ResolutionWorld()
        : root(QDir(tree.path()).canonicalPath()),
          platform{files,          folders,           fakes.desktop,     fakes.hotKeys,
                   fakes.clock,    fakes.memory,      fakes.cursor,      fakes.beeper,
                   fakes.launcher, fakes.fileManager, fakes.drives,      fakes.network,
                   fakes.session,  fakes.probe,       fakes.formWindows, fakes.desktopEntries,
                   fakes.monitors, fakes.pointerZones},
          store(root + QStringLiteral("/TovixLanch.ini")),
          ui(files, PathSyntax::posix()),
          engine(store, records, platform, ui, PathSyntax::posix()) {
        // Only bin7, the last of the eight, gets a program, so a lookup that goes through PATH in
        // order passes bin0 to bin6 first.
        QStringList path;
        for (int i = 0; i < 8; ++i) {
            path.append(root + QStringLiteral("/bin%1").arg(i));
            QDir().mkpath(path.last());
        }
        // Replaces PATH for the whole process rather than adding to it, from the first use of this
        // world on. The folder search therefore starts find by its full path.
        qputenv("PATH", path.join(u':').toLocal8Bit());
        writeFile(path.last() + QStringLiteral("/onpath"), true);
        QDir().mkpath(root + QStringLiteral("/found"));
        writeFile(root + QStringLiteral("/found/cachedtool"), true);
        {
            // The inner block ends the batch before the constructor returns, so no case runs while
            // it is still open.
            SettingsStore::Batch batch(store);
            for (int slot = 1; slot <= kUserCommandCount; ++slot) {
                const QString word = slot == kUserCommandCount ? QStringLiteral("LASTWORD")
                                                               : QStringLiteral("WORD%1").arg(slot);
                WriteUserCommand(store, slot,
                                 UserCommand{QStringLiteral("Title %1").arg(slot), word,
                                             QStringLiteral("/usr/bin/true %1").arg(slot)});
            }
            // The found folder is not in PATH, so this stored entry is what leads from the bare
            // name to the file.
            store.WriteSetting(QStringLiteral("APPDATA"), QStringLiteral("cachedtool"),
                               root + QStringLiteral("/found/cachedtool"));
        }
    }

    // Members are initialised in the order declared here, whatever the constructor's list says:
    // root reads tree, platform takes files, folders and fakes, and engine takes store, records,
    // platform and ui. Keep each one below those it is built from.
    QTemporaryDir tree;
    QString root;
    LinuxFileSystem files;
    LinuxSystemFolders folders;
    FakePlatform fakes;
    Platform platform;
    SettingsStore store;
    SettingsRecords records;
    FakeEngineUi ui;
    tovixCommandRunApp engine;
};

// Built on the first call and then shared by the resolution cases, which reach it before their
// timed loop, so filling the table is never part of a figure.
ResolutionWorld& resolutionWorld() {
    static ResolutionWorld world;
    return world;
}

// expected is the status the text must give: the slot number for a registered word, 0 for a
// program found by name, -1 for nothing. It is checked on each iteration, so a broken setup shows
// as an error instead of a misleadingly quick time.
void resolve(benchmark::State& state, const QString& text, std::int16_t expected) {
    ResolutionWorld& world = resolutionWorld();
    for (auto _ : state) {
        QString command;
        QString options;
        const std::int16_t status = world.engine.CheckCommandName(text, command, options);
        if (status != expected) {
            // SkipWithError does not leave the loop by itself; the break has to follow it.
            state.SkipWithError("unexpected resolution");
            break;
        }
        benchmark::DoNotOptimize(command);
    }
}

void BM_RegisteredWord(benchmark::State& state) {
    // The word is stored as LASTWORD and typed in lower case, so this expects a match that ignores
    // case, with slot 200 as the status.
    resolve(state, QStringLiteral("lastword -x"), kUserCommandCount);
}
void BM_ProgramOnPath(benchmark::State& state) {
    resolve(state, QStringLiteral("onpath a.txt"), 0);
}
void BM_CachedPath(benchmark::State& state) {
    resolve(state, QStringLiteral("cachedtool"), 0);
}
void BM_Unresolvable40Words(benchmark::State& state) {
    QStringList words;
    for (int i = 0; i < 40; ++i) {
        words.append(QStringLiteral("nothing%1").arg(i));
    }
    // The forty words are joined before resolve is entered, so only the failing resolution is
    // timed.
    resolve(state, words.join(u' '), -1);
}
BENCHMARK(BM_RegisteredWord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProgramOnPath)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CachedPath)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Unresolvable40Words)->Unit(benchmark::kMicrosecond);

// A tree of 8 subfolders per folder, four levels deep (4680 folders), with
// eight files in each (37440 files). The sought names exist nowhere, so
// both walks cover the whole tree.
struct SearchTree {
    SearchTree() : root(QDir(tree.path()).canonicalPath() + QStringLiteral("/t")) {
        build(root, 0);
    }
    // Depth 0 is the top folder. The levels below it hold 8 + 64 + 512 + 4096 = 4680 folders; the
    // top folder and its own eight files come on top of the counts above.
    void build(const QString& folder, int depth) {
        QDir().mkpath(folder);
        for (int f = 0; f < 8; ++f) {
            writeFile(folder + QStringLiteral("/file%1.txt").arg(f), false);
        }
        // The deepest folders get their files but no subfolders, which ends the recursion.
        if (depth == 4) {
            return;
        }
        for (int d = 0; d < 8; ++d) {
            build(folder + QStringLiteral("/dir%1").arg(d), depth + 1);
        }
    }
    // Declared before root, whose initialiser reads its path; the folder is removed along with
    // this object.
    QTemporaryDir tree;
    QString root;
};

void BM_SearchFileAgainstFind(benchmark::State& state) {
    // Static, so the tree is planted once, ahead of the timed loop, even if the library calls this
    // function again.
    static SearchTree tree;
    LinuxFileSystem files;
    FileSearch search(files, PathSyntax::posix(), FileSearch::Hooks{});
    const QString names = QStringLiteral("missing.exe;missing");
    const std::int16_t rank = 4;
    double searchSeconds = 0;
    double findSeconds = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QString found;
        if (search.SearchFile(names, tree.root, rank, found) != FileSearch::kNotFound) {
            state.SkipWithError("unexpected search result");
            break;
        }
        searchSeconds += timer.nsecsElapsed() / 1e9;

        // The same names to the same depth: files of the deepest searched
        // folders lie rank + 1 levels below the start.
        timer.restart();
        QProcess find;
        // find counts its starting point as level 0, so a file four folders down is at level 5,
        // hence 4 + 1. The parentheses make -print and -quit apply to both names; without them
        // they would bind to the second alone. No shell is involved, so they need no escaping.
        find.start(QStringLiteral("/usr/bin/find"),
                   {tree.root, QStringLiteral("-maxdepth"), QString::number(rank + 1),
                    QStringLiteral("("), QStringLiteral("-name"), QStringLiteral("missing.exe"),
                    QStringLiteral("-o"), QStringLiteral("-name"), QStringLiteral("missing"),
                    QStringLiteral(")"), QStringLiteral("-print"), QStringLiteral("-quit")});
        // find exits with 0 when nothing matches, so another code means the walk itself failed.
        // The time taken includes starting the process and waiting for its end.
        if (!find.waitForFinished(60000) || find.exitCode() != 0) {
            state.SkipWithError("find failed");
            break;
        }
        findSeconds += timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
    // The first two counters are means per round: 0.5 s over 10 rounds gives 50 ms. The ratio
    // compares the totals, above 1 when our search is the slower, and is 0 if no find run was
    // completed.
    const double n = static_cast<double>(state.iterations());
    state.counters["search_ms"] = searchSeconds * 1000 / n;
    state.counters["find_ms"] = findSeconds * 1000 / n;
    state.counters["search_per_find"] = findSeconds > 0 ? searchSeconds / findSeconds : 0;
}
// The count is fixed at ten rounds, instead of letting the library choose one from the time a
// round takes.
BENCHMARK(BM_SearchFileAgainstFind)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace tovix

int main(int argc, char** argv) {
    // Made before the cases run and alive until they have ended, since they use Qt classes such as
    // QProcess.
    QCoreApplication app(argc, argv);
    return tovix::bench::RunBenchmarks(&argc, argv);
}
