// The real program killed (SIGKILL) at random moments, round after round:
// while it starts (the lock, the first start's writes, the load), while it
// saves at SIGTERM, and while it writes the history of a run. After every
// kill the settings file parses, holds the first start's marker only
// together with its two documents, and the next start shows its window and
// removes the temporary copies of the store that kills left behind, so
// that they never pile up.
//
// Seeded: TOVIX_SOAK_SEED repeats a run; the seed is printed. Bounded: at
// most 100 rounds and two minutes, and it must manage 10 rounds.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <iostream>
#include <random>
#include <thread>

#include "ProgramStore.h"
#include "RunTool.h"
#include "RunningProgram.h"
#include "WaitUntil.h"
#include "X11TestClient.h"
#include "settings/IniDocument.h"
#include "settings/UserCommandTable.h"

namespace tovix {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMaxRounds = 100;
constexpr int kMinRounds = 10;
constexpr auto kBudget = std::chrono::seconds(120);

// Slot 3, the third icon of the compact style, runs /bin/true; no start
// has run yet, so the first one writes the marker and slots 1 and 2.
const QByteArray kStore = "[USERCOMMAND_1]\nNAME_3=true\nCMD_3=TRUE\nRUN_3=/bin/true\n";
// The third icon's middle, in the main window: icons of 32 pixels in a row
// below the 24 pixels of the tool bar.
constexpr int kIconX = 2 * 32 + 16;
constexpr int kIconY = 24 + 16;

struct ProgramSoak : ::testing::Test {
    X11TestClient x;
    std::mt19937 random;
    unsigned seed = 0;

    void SetUp() override {
        ASSERT_TRUE(x.connected());
        const QByteArray given = qgetenv("TOVIX_SOAK_SEED");
        seed = given.isEmpty() ? std::random_device{}() : given.toUInt();
        random.seed(seed);
        std::cout << "TOVIX_SOAK_SEED=" << seed << std::endl;
        SeedStore(kStore);
    }
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    static void pause(int microseconds) {
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
    }
    // The settings file is whole: it parses without a problem, and no start
    // has had to keep a broken one aside.
    void ExpectStoreParses() {
        const QFileInfo info(StorePath());
        if (info.exists()) {
            QFile file(StorePath());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            std::vector<IniDocument::Problem> problems;
            IniDocument::Parse(file.readAll(), problems);
            EXPECT_TRUE(problems.empty()) << "the settings file does not parse";
        }
        EXPECT_TRUE(info.dir()
                        .entryList({QStringLiteral("TovixLanch.ini.broken-*")}, QDir::Files)
                        .isEmpty());
        // The marker stands only beside the two documents it registered:
        // a start without them would never write them.
        if (Stored("Password", "Version") != QStringLiteral("<missing>")) {
            EXPECT_NE(Stored("USERCOMMAND_1", "CMD_1"), QStringLiteral("<missing>"))
                << "the first start's marker without its documents";
            EXPECT_NE(Stored("USERCOMMAND_1", "CMD_2"), QStringLiteral("<missing>"))
                << "the first start's marker without its documents";
        }
    }
    // Now by the clock files are stamped with, in nanoseconds.
    static std::int64_t FileClockNow() {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
        return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    }
    // The temporary copies of the store ("TovixLanch.ini.XXXXXX") last
    // changed before the moment.
    static QStringList CopiesOlderThan(std::int64_t moment) {
        const QDir folder = QFileInfo(StorePath()).dir();
        QStringList copies;
        for (const QString& name :
             folder.entryList({QStringLiteral("TovixLanch.ini.??????")}, QDir::Files)) {
            struct stat status {};
            if (name.contains(u'-') ||
                ::stat(QFile::encodeName(folder.filePath(name)).constData(), &status) != 0) {
                continue;
            }
            const auto ns = [](const timespec& t) {
                return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
            };
            if (std::max(ns(status.st_mtim), ns(status.st_ctim)) < moment) {
                copies.push_back(name);
            }
        }
        return copies;
    }
    // The store as it was before any start: no marker, no documents.
    static void ForgetFirstStart() {
        SettingsStore store(StorePath());
        const SettingsStore::Batch batch(store);
        store.RemoveSetting(QStringLiteral("Password"), QStringLiteral("Version"));
        DeleteUserCommand(store, 1);
        DeleteUserCommand(store, 2);
    }
};

TEST_F(ProgramSoak, KilledAtRandomMomentsItAlwaysStartsAgainWithAWholeStore) {
    SCOPED_TRACE("TOVIX_SOAK_SEED=" + std::to_string(seed));
    const auto deadline = Clock::now() + kBudget;
    int rounds = 0;
    for (; rounds < kMaxRounds && Clock::now() < deadline; ++rounds) {
        SCOPED_TRACE("round " + std::to_string(rounds));
        // Sometimes a start killed on its way: taking the lock, writing the
        // first start's marker and slots (when the marker is gone), loading.
        if (between(0, 1) == 0) {
            if (between(0, 3) == 0) {
                ForgetFirstStart();
            }
            RunningProgram starting;
            ASSERT_TRUE(starting.start());
            pause(between(0, 500000));
            starting.kill();
            ExpectStoreParses();
        }
        // Every start after a kill shows its window, and removes what
        // the kills left of the store's writes.
        const std::int64_t beforeStart = FileClockNow();
        RunningProgram program;
        ASSERT_TRUE(program.start());
        const auto window = program.waitForWindow(x);
        ASSERT_TRUE(window) << "no window after a kill";
        EXPECT_TRUE(WaitUntil([&] { return CopiesOlderThan(beforeStart).isEmpty(); }))
            << CopiesOlderThan(beforeStart).join(u' ').toStdString();
        switch (between(0, 2)) {
            case 0:
                // Saving at SIGTERM.
                program.signal(SIGTERM);
                pause(between(0, 40000));
                break;
            case 1:
                // Running slot 3 and writing its history.
                ASSERT_TRUE(RunTool(
                    QStringLiteral("xdotool"),
                    {QStringLiteral("mousemove"), QStringLiteral("--window"),
                     QString::number(*window), QString::number(kIconX), QString::number(kIconY),
                     QStringLiteral("click"), QStringLiteral("1")}));
                pause(between(0, 40000));
                break;
            default:
                // Doing nothing in particular.
                pause(between(0, 100000));
                break;
        }
        program.kill();
        ExpectStoreParses();
        if (HasFatalFailure()) {
            return;
        }
    }
    EXPECT_GE(rounds, kMinRounds) << "the soak ran out of time";
    // One more start, ended properly: it shows its window and saves.
    RunningProgram last;
    ASSERT_TRUE(last.start());
    ASSERT_TRUE(last.waitForWindow(x));
    EXPECT_TRUE(last.terminate());
    ExpectStoreParses();
    EXPECT_EQ(Stored("Password", "Version"), QStringLiteral("1.10"));
    EXPECT_EQ(Stored("USERCOMMAND_1", "CMD_1"), QStringLiteral("HOWTOUSE"));
    EXPECT_EQ(Stored("USERCOMMAND_1", "CMD_2"), QStringLiteral("HOWTOUSE"));
    EXPECT_EQ(Stored("USERCOMMAND_1", "RUN_3"), QStringLiteral("/bin/true"));
    std::cout << rounds << " rounds" << std::endl;
}

}  // namespace
}  // namespace tovix
