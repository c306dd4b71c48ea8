// One tick of the main window's timer with every job on: both corner
// machines (the pointer away from the corners, as it is nearly always),
// the resource display from the machine's own /proc/meminfo and probe
// library, and the icon pre-fetch walk over 200 registered programs. The
// window runs on the X session it is started on (bench/cornerwatcher/run.sh
// brings up a private one), so reading the pointer and letting events run
// cost what they cost the program. The clock is a stand-in that moves 300 ms
// a tick, so the display refreshes on every seventh tick as it does at run
// time.
//
//   bench_cornerwatcher_tick [ticks]
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "../../tests/gui/mainwindow/MainWindowFixture.h"
#include "platform/linux/HeapGaugeBinding.h"
#include "platform/linux/ProcMemory.h"
#include "platform/linux/QtCursor.h"

namespace {

using Stopwatch = std::chrono::steady_clock;

struct Summary {
    const char* name;
    std::vector<double> us;

    void print() {
        if (us.empty()) {
            return;
        }
        std::sort(us.begin(), us.end());
        const auto at = [&](double q) { return us[static_cast<std::size_t>(q * (us.size() - 1))]; };
        std::printf(
            "%-34s %5zu ticks  median %7.1f us  p90 %7.1f us  p99 %7.1f us  worst %7.1f us\n", name,
            us.size(), at(0.5), at(0.9), at(0.99), us.back());
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int ticks = argc > 1 ? std::atoi(argv[1]) : 3000;
    using namespace tovix;

    MainWindowHarness h;
    // Every corner of both windows and the resource display.
    h.set("VIEWMODE", "MouseView", QStringLiteral("1"));
    h.set("VIEWMODE", "CommandMouseView", QStringLiteral("1"));
    for (int i = 0; i < 4; ++i) {
        h.set("VIEWMODE", QStringLiteral("MouseViewPos_%1").arg(i).toLatin1().constData(),
              QStringLiteral("1"));
        h.set("VIEWMODE", QStringLiteral("CommandMouseViewPos_%1").arg(i).toLatin1().constData(),
              QStringLiteral("1"));
    }
    h.set("VIEWMODE", "WatchFreeMemory", QStringLiteral("1"));
    // 200 registered programs from /usr/bin; every fifth by its bare name.
    const QFileInfoList programs =
        QDir(QStringLiteral("/usr/bin")).entryInfoList(QDir::Files | QDir::Executable, QDir::Name);
    for (int n = 1; n <= 200 && n <= programs.size(); ++n) {
        const QFileInfo& program = programs[n - 1];
        const QString target = n % 5 == 0 ? program.fileName() : program.filePath();
        h.runner.resolvable[program.fileName()] = program.filePath();
        h.slot(n, program.fileName(), target);
    }

    // The machine's own memory figures, probe library and pointer; the
    // harness's clock.
    ProcMemory memory;
    HeapGaugeBinding probe(QCoreApplication::applicationDirPath());
    QtCursor cursor;
    FakePlatform& f = h.fake;
    Platform platform{f.files,          f.folders,  f.desktop,     f.hotKeys,  f.clock,
                      memory,           cursor,     f.beeper,      f.launcher, f.fileManager,
                      f.drives,         f.network,  f.session,     probe,      f.formWindows,
                      f.desktopEntries, f.monitors, f.pointerZones};
    h.set("VIEWMODE", "LanchMode", QStringLiteral("1"));
    h.set("STARTDATA", "StartMode", QStringLiteral("1"));
    h.set("STARTDATA", "StartPos", QStringLiteral("0"));
    h.form = std::make_unique<frmMain>(*h.store, h.records, platform, h.runner, h.host, h.messages);
    frmMain& form = *h.form;
    form.Form_Load();
    // The ticks are driven here, one at a time; the timer's own ticks would
    // only add more of the same.
    h.host.onDoEvents = [] { QCoreApplication::processEvents(); };
    QCursor::setPos(form.geometry().center() + QPoint(300, 200));
    QCoreApplication::processEvents();

    Summary all{"every tick", {}};
    Summary plain{"corners only", {}};
    Summary display{"corners + resource display", {}};
    Summary walk{"corners + one icon of the walk", {}};
    std::uint32_t lastShown = f.clock.now;
    for (int tick = 1; tick <= ticks; ++tick) {
        f.clock.advance(300);
        const int fetchedBefore = form.prefetchedIcons();
        const auto t0 = Stopwatch::now();
        form.timeMouseCapture_Timer();
        const double us = std::chrono::duration<double, std::micro>(Stopwatch::now() - t0).count();
        all.us.push_back(us);
        const bool shown = f.clock.now - lastShown > 2000;
        if (shown) {
            lastShown = f.clock.now;
        }
        if (form.prefetchedIcons() != fetchedBefore) {
            walk.us.push_back(us);
        } else if (shown) {
            display.us.push_back(us);
        } else {
            plain.us.push_back(us);
        }
    }
    std::printf("icons fetched by the walk: %d; resource label: %s, memory label: %s\n",
                form.prefetchedIcons(), qPrintable(UI(form).LabelDrag(0)->text()),
                qPrintable(UI(form).LabelDrag(1)->text()));
    all.print();
    plain.print();
    display.print();
    walk.print();
    form.Unload();
    return 0;
}
