// Own anonymous memory of the real program, driven from inside: after the
// start, after opening and closing each dialog many times, and after a
// folder search through a large tree. Every dialog is opened through the
// program's own entry points and closed by its close box once shown; the
// search runs as a typed command that resolves nowhere but through the
// search folder. Own anonymous memory is smaps_rollup's Anonymous (the
// heap and every private mapping written to), read once the program's
// loop has been idle for a moment.
//
//   bench_idle_memory [openings] [fan-out]
//
// Needs a display and a private store; bench/idle/memory.sh runs it on a
// private desktop. The tree is fan-out folders per folder, three levels
// deep (48: 112 944 folders).
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "BenchConditions.h"
#include "app/ProgramContext.h"
#include "app/ProgramForms.h"
#include "engine/CommandRunner.h"
#include "forms/CommandInputPort.h"
#include "settings/SettingsStore.h"

namespace {

long AnonymousKiB() {
    std::ifstream rollup("/proc/self/smaps_rollup");
    std::string line;
    while (std::getline(rollup, line)) {
        if (line.rfind("Anonymous:", 0) == 0) {
            return std::stol(line.substr(10));
        }
    }
    return -1;
}

// Lets the loop run until nothing has happened for a while.
void Settle(int ms = 300) {
    QElapsedTimer quiet;
    quiet.start();
    while (quiet.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Closes whatever modal window comes up, by its close box, as soon as it
// is shown; the search window is left to its search.
struct Closer {
    QTimer timer;
    int closed = 0;
    Closer() {
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->isVisible() &&
                modal->objectName() != QLatin1String("frmSearchFile")) {
                modal->close();
                ++closed;
            }
        });
        timer.start();
    }
};

void BuildTree(const QString& folder, int fanOut, int depth, long& made) {
    if (depth == 0) {
        return;
    }
    for (int i = 0; i < fanOut; ++i) {
        const QString sub = folder + QStringLiteral("/d%1").arg(i);
        QDir().mkdir(sub);
        ++made;
        BuildTree(sub, fanOut, depth - 1, made);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int openings = argc > 1 ? std::atoi(argv[1]) : 100;
    const int fanOut = argc > 2 ? std::atoi(argv[2]) : 48;
    tovix::bench::PrintConditions("start");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    QTemporaryDir tree(QDir::tempPath() + QStringLiteral("/tovix-memory-XXXXXX"));
    long folders = 0;
    BuildTree(tree.path(), fanOut, 3, folders);

    tovix::ProgramContext context;
    // The search: through the tree, three levels deep.
    tovix::SettingsStore& store = context.store();
    store.WriteSetting(QStringLiteral("SEARCHFILE"), QStringLiteral("SearchFolderName_0"),
                       tree.path());
    store.WriteSetting(QStringLiteral("SEARCHFILE"), QStringLiteral("SearchSubFolder"),
                       QStringLiteral("1"));
    store.WriteSetting(QStringLiteral("SEARCHFILE"), QStringLiteral("SearchRank"),
                       QStringLiteral("3"));
    if (!context.LoadMainWindow()) {
        std::fprintf(stderr, "the main window did not load\n");
        return 1;
    }
    Settle(1500);
    const long start = AnonymousKiB();
    std::printf("%-44s %8ld KiB\n", "after the start", start);

    tovix::ProgramForms& forms = context.forms();
    Closer closer;
    struct Dialog {
        const char* name;
        std::function<void()> open;
    };
    const QString file = tree.path() + QStringLiteral("/d0");
    const Dialog dialogs[] = {
        {"settings", [&] { forms.ShowSettings(false); }},
        {"help", [&] { forms.ShowHelp(false); }},
        {"organiser", [&] { forms.ShowOrganiser(false); }},
        {"registration",
         [&] {
             forms.ShowRegistrationDialog({7, {}, {}, {}, false}, false);
         }},
        {"file picker", [&] { forms.PickFile({}); }},
        {"folder picker", [&] { forms.PickFolder({}); }},
        {"command input",
         [&] {
             forms.CommandInput().Show();
             Settle(5);
             forms.CommandInput().Unload();
         }},
    };
    for (const Dialog& dialog : dialogs) {
        for (int i = 0; i < openings; ++i) {
            dialog.open();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        Settle();
        const long now = AnonymousKiB();
        std::printf("after %3d openings of the %-20s %8ld KiB (%+ld KiB)\n", openings, dialog.name,
                    now, now - start);
    }
    // A name found nowhere: the whole tree is walked, then "not found".
    QElapsedTimer searched;
    searched.start();
    context.runner().RunCommand(QStringLiteral("nosuchprogram-tovix"), 1, 0);
    const qint64 searchMs = searched.elapsed();
    Settle();
    const long after = AnonymousKiB();
    std::printf("after a search of %6ld folders (%5lld ms)   %8ld KiB (%+ld KiB)\n", folders,
                static_cast<long long>(searchMs), after, after - start);
    std::printf("modal windows closed: %d\n", closer.closed);
    tovix::bench::PrintConditions("end");
    std::fflush(stdout);
    // Nothing of the program's closing is measured.
    std::_Exit(0);
}
