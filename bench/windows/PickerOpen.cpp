// The file picker opened over a large folder, as a user meets it: from the
// call that loads it to the end of the first paint of its file list, with
// the window shown on the private desktop; the real file system, fakes for
// the rest of the machine. Each size is a folder of that many files (and a
// few subfolders), names in no order.
//   bench_windows_picker_open [rounds] [size...]    (default 7 20000 200000)
// Prints the median and the worst of the rounds for each size.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "BenchConditions.h"
#include "FakeMessageBoxes.h"
#include "FakePlatform.h"
#include "RecordingMainWindow.h"
#include "platform/linux/LinuxFileSystem.h"
#include "windows/pickers/FOpenForm.h"
#include "windows/pickers/FileList.h"
#include "windows/pickers/PickerListing.h"

namespace tovix {
namespace {

// Notes when the list's viewport has finished painting.
struct PaintWatch : QObject {
    bool painted = false;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QCoreApplication::sendEvent(watched, event);  // the paint itself
            watched->installEventFilter(this);
            painted = true;
            return true;
        }
        return false;
    }
};

void MakeFolder(const QString& folder, int files) {
    QDir().mkpath(folder);
    std::vector<int> order(static_cast<std::size_t>(files));
    for (int i = 0; i < files; ++i) {
        order[static_cast<std::size_t>(i)] = i;
    }
    std::shuffle(order.begin(), order.end(), std::mt19937(29));
    for (const int i : order) {
        QFile(folder + QStringLiteral("/Datei %1.txt").arg(i)).open(QIODevice::WriteOnly);
    }
    for (int i = 0; i < 5; ++i) {
        QDir().mkdir(folder + QStringLiteral("/sub %1").arg(i));
    }
}

double Ms(const QElapsedTimer& clock) {
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// Where an opening's time goes: one listing of the folder, the sort of its
// files, the load (both lists filled), and the rest (shown and painted).
struct Parts {
    double listing = 0;
    double sort = 0;
    double load = 0;
};

double OpenOnce(const Platform& platform, MessageBoxes& messages, Parts* parts = nullptr) {
    if (parts) {
        QElapsedTimer part;
        part.start();
        const std::vector<FileSystem::Entry> entries =
            platform.files.listDirectory(QDir::currentPath());
        parts->listing = Ms(part);
        part.restart();
        const QStringList names = ListedNames(entries, false);
        parts->sort = Ms(part);
    }
    QElapsedTimer clock;
    clock.start();
    // A main window at 15 twips a pixel, as the program's on this screen.
    static RecordingMainWindow main;
    auto* form = new FOpenForm(platform, messages, main);
    form->Form_Load();
    if (parts) {
        parts->load = Ms(clock);
    }
    PaintWatch watch;
    form->File1->viewport()->installEventFilter(&watch);
    form->show();
    while (!watch.painted) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    form->File1->viewport()->removeEventFilter(&watch);
    delete form;
    QCoreApplication::processEvents();
    return ms;
}

}  // namespace
}  // namespace tovix

int main(int argc, char** argv) {
    using namespace tovix;
    bench::PrintConditions("start");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 7;
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i) {
        sizes.push_back(std::atoi(argv[i]));
    }
    if (sizes.empty()) {
        sizes = {20000, 200000};
    }
    QTemporaryDir temp;
    LinuxFileSystem files;
    FakePlatform fake;
    FakeMessageBoxes messages;
    Platform real{files,         fake.folders,     fake.desktop,     fake.hotKeys,
                  fake.clock,    fake.memory,      fake.cursor,      fake.beeper,
                  fake.launcher, fake.fileManager, fake.drives,      fake.network,
                  fake.session,  fake.probe,       fake.formWindows, fake.desktopEntries,
                  fake.monitors, fake.pointerZones};
    for (const int size : sizes) {
        const QString folder = temp.filePath(QStringLiteral("files-%1").arg(size));
        MakeFolder(folder, size);
        QDir::setCurrent(folder);
        OpenOnce(real, messages);  // untimed: the first opening's fonts and style
        std::vector<double> times;
        for (int r = 0; r < rounds; ++r) {
            times.push_back(OpenOnce(real, messages));
        }
        std::sort(times.begin(), times.end());
        Parts parts;
        OpenOnce(real, messages, &parts);
        std::printf(
            "file picker over %6d files: opened and painted %7.1f ms median, %7.1f ms worst\n",
            size, times[times.size() / 2], times.back());
        std::printf(
            "  of it: one listing %.1f ms, the files' sort %.1f ms, the load (both lists) %.1f "
            "ms\n",
            parts.listing, parts.sort, parts.load);
        std::fflush(stdout);
    }
    bench::PrintConditions("end");
    return 0;
}
