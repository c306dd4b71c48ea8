// The folder search as a user meets it: the search window loaded, shown and
// searching a large tree, against GNU find looking for the same names to
// the same depth, and the bare walk without a window, interleaved round by
// round in one run. Then the time from an Esc press to the search's end.
//
//   bench_engine_search_window [rounds]
//
// Needs a display; bench/engine/searchwindow.sh runs it on a private
// desktop (Xvfb + openbox).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "BenchConditions.h"
#include "engine/FileSearch.h"
#include "platform/linux/LinuxFileSystem.h"
#include "windows/search/frmSearchFile.h"

extern char** environ;

namespace tovix {
namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Worst(const std::vector<double>& values) {
    return *std::max_element(values.begin(), values.end());
}

// 8 subfolders per folder, four levels deep (4680 folders), eight files in
// each (37440 files). The sought names exist nowhere, so every walk covers
// the whole tree.
void BuildTree(const QString& folder, int depth) {
    QDir().mkpath(folder);
    for (int f = 0; f < 8; ++f) {
        QFile(folder + QStringLiteral("/file%1.txt").arg(f)).open(QIODevice::WriteOnly);
    }
    if (depth == 4) {
        return;
    }
    for (int d = 0; d < 8; ++d) {
        BuildTree(folder + QStringLiteral("/dir%1").arg(d), depth + 1);
    }
}

constexpr std::int16_t kRank = 4;
const QString kNames = QStringLiteral("missing.exe;missing");

bool RunFind(const QString& root) {
    const QByteArray folder = QFile::encodeName(root);
    const std::string depth = std::to_string(kRank + 1);
    const char* argv[] = {"/usr/bin/find",
                          folder.constData(),
                          "-maxdepth",
                          depth.c_str(),
                          "(",
                          "-name",
                          "missing.exe",
                          "-o",
                          "-name",
                          "missing",
                          ")",
                          "-print",
                          "-quit",
                          nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// Counts the window's paints and the shortest time between two of them.
class PaintCounter : public QObject {
  public:
    int paints = 0;
    std::optional<double> shortestGapMs;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            const auto now = Clock::now();
            if (paints > 0) {
                const double gap = std::chrono::duration<double, std::milli>(now - last_).count();
                shortestGapMs = std::min(shortestGapMs.value_or(gap), gap);
            }
            last_ = now;
            ++paints;
        }
        return false;
    }

  private:
    Clock::time_point last_;
};

struct WindowRound {
    double total;   // load, show, search
    double search;  // the search alone, in the window shown
    int paints;
};

WindowRound SearchThroughWindow(const LinuxFileSystem& files, const QString& root) {
    const auto start = Clock::now();
    auto* window = new frmSearchFile(files, PathSyntax::posix());
    PaintCounter counter;
    window->installEventFilter(&counter);
    window->show();
    const auto searching = Clock::now();
    QString found;
    const std::int16_t result = window->SearchFile(kNames, root, kRank, found);
    const WindowRound round{MsSince(start), MsSince(searching), counter.paints};
    if (result != FileSearch::kNotFound) {
        std::fprintf(stderr, "unexpected search result %d\n", result);
        std::exit(1);
    }
    window->removeEventFilter(&counter);
    window->close();
    delete window;
    QCoreApplication::processEvents();
    return round;
}

// The paints of the search alone: the window shown and painted by the
// window manager's expose first, then the search, whose paints are then
// all its own label changes. The shortest time between two of them.
std::optional<double> ShortestTimeBetweenPaints(const LinuxFileSystem& files, const QString& root) {
    frmSearchFile window(files, PathSyntax::posix());
    window.show();
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) &&
           Clock::now() < deadline) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    QCoreApplication::processEvents();
    PaintCounter counter;
    window.installEventFilter(&counter);
    QString found;
    window.SearchFile(kNames, root, kRank, found);
    window.removeEventFilter(&counter);
    return counter.shortestGapMs;
}

double BareSearch(const LinuxFileSystem& files, const QString& root) {
    FileSearch search(files, PathSyntax::posix(), FileSearch::Hooks{});
    const auto start = Clock::now();
    QString found;
    search.SearchFile(kNames, root, kRank, found);
    return MsSince(start);
}

// Esc posted from another thread at a random moment of the walk, as a key
// press arrives from the window system; the time until SearchFile returns.
std::optional<double> EscapeLatency(const LinuxFileSystem& files, const QString& root,
                                    std::mt19937& random) {
    frmSearchFile window(files, PathSyntax::posix());
    window.show();
    QCoreApplication::processEvents();
    const int delayMs = std::uniform_int_distribution<int>(3, 30)(random);
    std::atomic<Clock::rep> pressedAt{0};
    std::thread presser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        pressedAt = Clock::now().time_since_epoch().count();
        QCoreApplication::postEvent(
            &window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
    QString found;
    const std::int16_t result = window.SearchFile(kNames, root, kRank, found);
    const auto ended = Clock::now();
    presser.join();
    QCoreApplication::processEvents();
    if (result != FileSearch::kCancelled) {
        return std::nullopt;  // the walk ended before the press
    }
    const Clock::time_point pressed{Clock::duration(pressedAt.load())};
    return std::chrono::duration<double, std::milli>(ended - pressed).count();
}

}  // namespace
}  // namespace tovix

int main(int argc, char** argv) {
    using namespace tovix;
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    bench::PrintConditions("start");

    QTemporaryDir dir;
    const QString root = QDir(dir.path()).canonicalPath() + QStringLiteral("/t");
    BuildTree(root, 0);
    LinuxFileSystem files;
    // One untimed pass of each, so every round finds the tree in the cache.
    RunFind(root);
    BareSearch(files, root);
    SearchThroughWindow(files, root);

    std::vector<double> find, window, windowSearch, bare, ratios, paintRates, paintGaps;
    for (int round = 0; round < rounds; ++round) {
        // The order turns each round, so none always goes first.
        for (int step = 0; step < 3; ++step) {
            switch ((round + step) % 3) {
                case 0: {
                    const auto start = Clock::now();
                    if (!RunFind(root)) {
                        std::fprintf(stderr, "find failed\n");
                        return 1;
                    }
                    find.push_back(MsSince(start));
                    break;
                }
                case 1: {
                    const WindowRound r = SearchThroughWindow(files, root);
                    window.push_back(r.total);
                    windowSearch.push_back(r.search);
                    paintRates.push_back(r.paints * 1000.0 / r.search);
                    if (const auto gap = ShortestTimeBetweenPaints(files, root)) {
                        paintGaps.push_back(*gap);
                    }
                    break;
                }
                case 2:
                    bare.push_back(BareSearch(files, root));
                    break;
            }
        }
        ratios.push_back(window.back() / find.back());
    }
    std::printf("tree: 4680 folders, 37440 files, depth %d; %d rounds, medians\n", kRank, rounds);
    std::printf("GNU find                              %7.1f ms\n", Median(find));
    std::printf("bare walk (no window)                 %7.1f ms   %.2f x find\n", Median(bare),
                Median(bare) / Median(find));
    std::printf(
        "search window: load, show, search     %7.1f ms   %.2f x find (round ratios: "
        "median %.2f, worst %.2f)\n",
        Median(window), Median(window) / Median(find), Median(ratios), Worst(ratios));
    std::printf("search window: the search alone       %7.1f ms   %.2f x find\n",
                Median(windowSearch), Median(windowSearch) / Median(find));
    std::printf("paints a second, the first show too   %7.1f (worst %.1f)\n", Median(paintRates),
                Worst(paintRates));
    if (!paintGaps.empty()) {
        std::printf(
            "shortest time between two paints      %7.1f ms median, %.1f ms least "
            "(the window exposed before the search)\n",
            Median(paintGaps), *std::min_element(paintGaps.begin(), paintGaps.end()));
    }

    std::mt19937 random(16);
    std::vector<double> escape;
    for (int round = 0; round < rounds; ++round) {
        if (const std::optional<double> latency = EscapeLatency(files, root, random)) {
            escape.push_back(*latency);
        }
    }
    if (!escape.empty()) {
        std::printf(
            "Esc to the search's end               %7.1f ms median, worst %.1f ms (%zu "
            "presses)\n",
            Median(escape), Worst(escape), escape.size());
    }
    bench::PrintConditions("end");
    return 0;
}
