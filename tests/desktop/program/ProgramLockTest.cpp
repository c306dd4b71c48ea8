// The real program's other-copy lock on the private test desktop: whatever
// a killed copy left in the lock's place, the next start shows its window
// and a start after it is refused; copies started together never both run;
// and files another user plants in a shared folder stop nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <memory>
#include <vector>

#include "PlantedFiles.h"
#include "ProgramStore.h"
#include "RunTool.h"
#include "RunningProgram.h"
#include "WaitUntil.h"
#include "X11TestClient.h"

namespace tovix {
namespace {

struct ProgramLock : ::testing::Test {
    X11TestClient x;
    const QString lock =
        qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/TovixLanch.lock");

    void SetUp() override {
        ASSERT_TRUE(x.connected());
        SeedStore("[Password]\nVersion=1.10\n");
    }
    void TearDown() override { ClearLockPlace(); }
    void ClearLockPlace() {
        QFile::remove(lock);
        QDir(lock).removeRecursively();
        QFile::remove(lock + QStringLiteral(".rmlock"));
    }
    // A shared temporary folder of the test's own, sticky and open to
    // everyone like /tmp.
    QString SharedFolder() {
        const QString shared =
            qEnvironmentVariable("TOVIX_TEST_ROOT") + QStringLiteral("/shared-") +
            QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        QDir().mkpath(shared);
        ::chmod(QFile::encodeName(shared).constData(), 01777);
        return shared;
    }
    // Starts a copy that must show its main window, then one that must end
    // at once with no window of its own.
    void ExpectOneCopyRuns(RunningProgram& first) {
        ASSERT_TRUE(first.start());
        ASSERT_TRUE(first.waitForWindow(x)) << first.standardError().constData();
        RunningProgram second;
        second.environment() = first.environment();
        ASSERT_TRUE(second.start());
        EXPECT_TRUE(second.waitForExit());
        EXPECT_EQ(x.windowsOfClass(RunningProgram::kWindowClass).size(), 1u);
        EXPECT_FALSE(second.standardError().contains("tovixlanch:"))
            << second.standardError().constData();
    }
};

TEST_F(ProgramLock, WhatAKilledCopyLeavesNeverBlocksTheNextStart) {
    struct Case {
        const char* name;
        std::function<bool(const QString& lock)> leave;
    };
    const Case cases[] = {
        {"an empty lock file (killed between creating and writing it)",
         [](const QString& lock) { return WriteFile(lock, {}); }},
        {"a part of a process id", [](const QString& lock) { return WriteFile(lock, "4"); }},
        {"an empty lock file and an empty .rmlock",
         [](const QString& lock) {
             return WriteFile(lock, {}) && WriteFile(lock + QStringLiteral(".rmlock"), {});
         }},
        {"an older version's lock naming a live process of another program",
         [](const QString& lock) {
             return WriteFile(lock, QByteArray::number(::getppid()) + "\ntovixlanch\n" +
                                        QFile::encodeName(QSysInfo::machineHostName()) + "\n");
         }},
        {"an empty folder", [](const QString& lock) { return QDir().mkdir(lock); }},
        {"a link to nowhere",
         [](const QString& lock) { return QFile::link(lock + QStringLiteral(".gone"), lock); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLockPlace();
        ASSERT_TRUE(c.leave(lock));
        RunningProgram first;
        ExpectOneCopyRuns(first);
        EXPECT_TRUE(first.terminate());
    }
}

TEST_F(ProgramLock, CopiesStartedTogetherNeverBothRun) {
    constexpr int kRounds = 4;
    constexpr int kCopies = 3;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        ClearLockPlace();
        // Every other round starts from what a killed copy leaves.
        if (round % 2 == 1) {
            ASSERT_TRUE(WriteFile(lock, {}));
        }
        std::vector<std::unique_ptr<RunningProgram>> copies;
        for (int i = 0; i < kCopies; ++i) {
            copies.push_back(std::make_unique<RunningProgram>());
        }
        for (auto& copy : copies) {
            ASSERT_TRUE(copy->start());
        }
        const auto runningCount = [&] {
            int running = 0;
            for (const auto& copy : copies) {
                running += copy->running() ? 1 : 0;
            }
            return running;
        };
        ASSERT_TRUE(WaitUntil([&] { return runningCount() == 1; }));
        for (auto& copy : copies) {
            if (copy->running()) {
                EXPECT_TRUE(copy->waitForWindow(x));
                EXPECT_EQ(x.windowsOfClass(RunningProgram::kWindowClass).size(), 1u);
                EXPECT_TRUE(copy->terminate());
            } else {
                EXPECT_TRUE(copy->waitForExit());
            }
        }
    }
}

// Without a runtime folder: the lock files an earlier version kept in the
// shared temporary folder, planted there by another user, and a folder
// under the name Qt would fall back to, stop nothing; the lock goes to a
// private folder of the program's own.
TEST_F(ProgramLock, WithoutARuntimeFolderFilesPlantedInASharedFolderStopNothing) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "planting files of another user needs root";
    }
    const QString shared = SharedFolder();
    const QString planted = shared + QStringLiteral("/TovixLanch.lock");
    ASSERT_TRUE(WriteFile(planted, {}));
    ASSERT_TRUE(WriteFile(planted + QStringLiteral(".rmlock"), {}));
    const QString qtFallback =
        shared + QStringLiteral("/runtime-") + qEnvironmentVariable("USER", QStringLiteral("root"));
    ASSERT_TRUE(QDir().mkpath(qtFallback));
    for (const QString& path : {planted, planted + QStringLiteral(".rmlock"), qtFallback}) {
        ASSERT_TRUE(SetOwner(path, kOtherUser));
    }

    RunningProgram first;
    first.environment().remove(QStringLiteral("XDG_RUNTIME_DIR"));
    first.environment().insert(QStringLiteral("TMPDIR"), shared);
    ExpectOneCopyRuns(first);
    const QString own = shared + QStringLiteral("/tovixlanch-") + QString::number(::getuid());
    QFile ownLock(own + QStringLiteral("/TovixLanch.lock"));
    ASSERT_TRUE(ownLock.open(QIODevice::ReadOnly));
    EXPECT_EQ(ownLock.readAll(), QByteArray::number(first.pid()) + '\n');
    EXPECT_EQ(QFileInfo(own).permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                                QFileDevice::WriteUser | QFileDevice::ExeUser);
    EXPECT_TRUE(first.terminate());
}

// A folder under the program's own name, planted by another user: the
// program says so in a message box and on standard error, shows no main
// window, and ends when the box is closed. The folder is left as it was.
TEST_F(ProgramLock, AFolderOfItsNameAnotherUserPlantedIsReported) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "planting a folder of another user needs root";
    }
    const QString shared = SharedFolder();
    const QString own = shared + QStringLiteral("/tovixlanch-") + QString::number(::getuid());
    ASSERT_TRUE(QDir().mkpath(own));
    ::chmod(QFile::encodeName(own).constData(), 0777);
    ASSERT_TRUE(SetOwner(own, kOtherUser));

    RunningProgram program;
    program.environment().remove(QStringLiteral("XDG_RUNTIME_DIR"));
    program.environment().insert(QStringLiteral("TMPDIR"), shared);
    ASSERT_TRUE(program.start());
    const auto box = program.waitForWindow(x);
    ASSERT_TRUE(box);
    EXPECT_EQ(x.windowsOfClass(RunningProgram::kWindowClass).size(), 1u);
    EXPECT_NE(x.rootGeometry(*box)->width(), RunningProgram::kCompactWidth);  // not the main window
    ASSERT_TRUE(WaitUntil([&] { return program.standardError().contains('\n'); }));
    const QString said = QString::fromUtf8(program.standardError());
    EXPECT_TRUE(said.contains(QStringLiteral("二重起動の確認に使うフォルダが使えません。 ") + own +
                              QStringLiteral(" 他のユーザーのフォルダです。")))
        << said.toStdString();
    ASSERT_TRUE(WaitUntil([&] { return x.activeWindow() == *box; }));
    ASSERT_TRUE(
        RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")}));
    EXPECT_TRUE(program.waitForExit());
    EXPECT_FALSE(QFileInfo::exists(own + QStringLiteral("/TovixLanch.lock")));
    EXPECT_EQ(QFileInfo(own).ownerId(), kOtherUser);
}

}  // namespace
}  // namespace tovix
