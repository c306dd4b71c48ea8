// One page change of the main window: ten captions, ten tool tips and ten
// icons looked up and drawn, on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QScrollBar>

#include "../../tests/gui/mainwindow/MainWindowFixture.h"
#include "BenchMain.h"

namespace tovix {
namespace {

void FillTwoPages(MainWindowHarness& h) {
    for (int n = 1; n <= 20; ++n) {
        const QString file = h.dir.filePath(QStringLiteral("document%1.txt").arg(n));
        QFile f(file);
        if (f.open(QIODevice::WriteOnly)) {
            f.write("x");
        }
        // Every fifth slot names a program by its bare name, resolved by the
        // engine; the others name files.
        const QString target = n % 5 == 0 ? QStringLiteral("program%1").arg(n) : file;
        h.runner.resolvable[QStringLiteral("program%1").arg(n)] = file;
        h.slot(n, QStringLiteral("アプリ %1").arg(n), target);
    }
}

void PageChange(benchmark::State& state) {
    const int lanchMode = static_cast<int>(state.range(0));
    MainWindowHarness h;
    FillTwoPages(h);
    frmMain& form = h.load(lanchMode, 1);
    int page = 1;
    for (auto _ : state) {
        page = page == 1 ? 2 : 1;
        // The page control of the style: the page list, or the scroll bar
        // beside the compact grid.
        if (lanchMode == 0) {
            form.SelectPage(page);
        } else {
            UI(form).VScroll2()->setValue(page);
        }
        benchmark::DoNotOptimize(form.LanchPage());
    }
    state.SetLabel(lanchMode == 0 ? "large style" : "compact style");
}
BENCHMARK(PageChange)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovix

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return tovix::bench::RunBenchmarks(&argc, argv);
}
