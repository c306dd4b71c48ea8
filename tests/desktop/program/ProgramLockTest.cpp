// The real program's other-copy lock on the private test desktop: whatever
// a killed copy left in the lock's places (beside the store, in the runtime
// folder), the next start shows its window and a start after it is
// refused; starts that see different environments on one store, and copies
// started together, never both run; what a user cannot open, planted in
// that user's folders, is cleared; and files another user plants in a
// shared folder stop nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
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

QString StoreFolder() {
    return QFileInfo(StorePath()).path();
}

struct ProgramLock : ::testing::Test {
    X11TestClient x;
    // The lock's two places: beside the store, in the runtime folder.
    const QString storeLock = StoreFolder() + QStringLiteral("/TovixLanch.lock");
    const QString lock =
        qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/TovixLanch.lock");

    void SetUp() override {
        ASSERT_TRUE(x.connected());
        SeedStore("[Password]\nVersion=1.10\n");
    }
    void TearDown() override {
        ClearLockPlace(lock);
        ClearLockPlace(storeLock);
        SetOwner(StoreFolder(), ::getuid());
    }
    static void ClearLockPlace(const QString& place) {
        QFile::remove(place);
        QDir(place).removeRecursively();
        QFile::remove(place + QStringLiteral(".rmlock"));
    }
    void ClearLockPlace() {
        ClearLockPlace(lock);
        ClearLockPlace(storeLock);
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
    for (const QString& place : {storeLock, lock}) {
        SCOPED_TRACE(place.toStdString());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            ClearLockPlace();
            ASSERT_TRUE(c.leave(place));
            RunningProgram first;
            ExpectOneCopyRuns(first);
            EXPECT_TRUE(first.terminate());
        }
    }
}

// How a start's environment differs from the test's: without
// XDG_RUNTIME_DIR (from su, ssh, cron or a session script), with a relative
// one naming a private folder of its current folder (which the XDG rules
// say to ignore), with another store.
enum class Environment { Session, NoRuntimeFolder, RelativeRuntimeFolder, AnotherStore };

// A private folder "runtime" in a folder of the test's own, for a start
// with a relative XDG_RUNTIME_DIR to start in.
QString FolderWithARelativeRuntimeFolder() {
    const QString folder = qEnvironmentVariable("TOVIX_TEST_ROOT") + QStringLiteral("/elsewhere");
    QDir().mkpath(folder + QStringLiteral("/runtime"));
    ::chmod(QFile::encodeName(folder + QStringLiteral("/runtime")).constData(), 0700);
    return folder;
}

void Prepare(RunningProgram& program, Environment environment) {
    switch (environment) {
        case Environment::Session:
            break;
        case Environment::NoRuntimeFolder:
            program.environment().remove(QStringLiteral("XDG_RUNTIME_DIR"));
            break;
        case Environment::RelativeRuntimeFolder:
            program.setWorkingDirectory(FolderWithARelativeRuntimeFolder());
            program.environment().insert(QStringLiteral("XDG_RUNTIME_DIR"),
                                         QStringLiteral("runtime"));
            break;
        case Environment::AnotherStore:
            program.environment().insert(
                QStringLiteral("XDG_CONFIG_HOME"),
                qEnvironmentVariable("TOVIX_TEST_ROOT") + QStringLiteral("/other-config"));
            break;
    }
}

// Two starts of the user that see different environments: the first runs,
// the second is told, whichever comes first. The lock is beside the store
// for both; the runtime folder's tells a start with another store.
TEST_F(ProgramLock, StartsThatSeeDifferentEnvironmentsNeverBothRun) {
    const struct {
        const char* name;
        Environment first;
        Environment second;
    } cases[] = {
        {"with the runtime folder, then without", Environment::Session,
         Environment::NoRuntimeFolder},
        {"without the runtime folder, then with", Environment::NoRuntimeFolder,
         Environment::Session},
        {"with the runtime folder, then with a relative one", Environment::Session,
         Environment::RelativeRuntimeFolder},
        {"with a relative runtime folder, then without any", Environment::RelativeRuntimeFolder,
         Environment::NoRuntimeFolder},
        {"another store in the same session", Environment::Session, Environment::AnotherStore},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunningProgram first;
        Prepare(first, c.first);
        ASSERT_TRUE(first.start());
        ASSERT_TRUE(first.waitForWindow(x)) << first.describe();
        RunningProgram second;
        Prepare(second, c.second);
        ASSERT_TRUE(second.start());
        EXPECT_TRUE(second.waitForExit()) << second.describe();
        EXPECT_EQ(x.windowsOfClass(RunningProgram::kWindowClass).size(), 1u);
        EXPECT_FALSE(second.standardError().contains("tovixlanch:"))
            << second.standardError().constData();
        EXPECT_TRUE(first.terminate());
    }
    // The relative runtime folder held no lock.
    EXPECT_FALSE(QFileInfo::exists(FolderWithARelativeRuntimeFolder() +
                                   QStringLiteral("/runtime/TovixLanch.lock")));
}

TEST_F(ProgramLock, CopiesStartedTogetherNeverBothRun) {
    constexpr int kRounds = 6;
    constexpr int kCopies = 3;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        ClearLockPlace();
        // Every other round starts from what a killed copy leaves.
        if (round % 2 == 1) {
            ASSERT_TRUE(WriteFile(lock, {}));
            ASSERT_TRUE(WriteFile(storeLock, {}));
        }
        // The first rounds' copies see one environment, the later rounds'
        // each another.
        const bool mixed = round >= kRounds / 2;
        constexpr Environment kMixed[kCopies] = {Environment::Session, Environment::NoRuntimeFolder,
                                                 Environment::RelativeRuntimeFolder};
        std::vector<std::unique_ptr<RunningProgram>> copies;
        for (int i = 0; i < kCopies; ++i) {
            copies.push_back(std::make_unique<RunningProgram>());
            Prepare(*copies.back(), mixed ? kMixed[i] : Environment::Session);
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

// Where the store's folder cannot hold the lock (another user's, as for a
// start with sudo that keeps the user's HOME) and without a runtime
// folder: the lock files an earlier version kept in the shared temporary
// folder, planted there by another user, and a folder under the name Qt
// would fall back to, stop nothing; the lock goes to a private folder of
// the program's own.
TEST_F(ProgramLock, WithoutARuntimeFolderFilesPlantedInASharedFolderStopNothing) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "planting files of another user needs root";
    }
    ASSERT_TRUE(SetOwner(StoreFolder(), kOtherUser));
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
    EXPECT_FALSE(QFileInfo::exists(storeLock));
    // The store's folder back to the user, so that the closing can save
    // (the store writes into no other user's folder).
    ASSERT_TRUE(SetOwner(StoreFolder(), ::getuid()));
    EXPECT_TRUE(first.terminate());
}

// A folder under the program's own name, planted by another user where the
// lock goes when the store's folder cannot hold it: the program says so in
// a message box and on standard error, shows no main window, and ends when
// the box is closed. The folder is left as it was.
TEST_F(ProgramLock, AFolderOfItsNameAnotherUserPlantedIsReported) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "planting a folder of another user needs root";
    }
    ASSERT_TRUE(SetOwner(StoreFolder(), kOtherUser));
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

// The session of another user (kOtherUser): its home, store and runtime
// folders, each the user's with mode 0700, under a folder that user can
// reach (the test's own root is root's alone), removed at the end.
class OtherUserSession {
  public:
    OtherUserSession() {
        QByteArray base = "/tmp/tovix-other-user-XXXXXX";
        if (::mkdtemp(base.data()) == nullptr || ::chmod(base.constData(), 0755) != 0) {
            return;
        }
        base_ = QFile::decodeName(base);
        for (const char* name :
             {"home", "config", "config/TovixLanch", "runtime", "cache", "data", "tmp"}) {
            const QString folder = base_ + u'/' + QLatin1String(name);
            if (!QDir().mkpath(folder) ||
                ::chmod(QFile::encodeName(folder).constData(), 0700) != 0 ||
                !SetOwner(folder, kOtherUser)) {
                return;
            }
        }
        ready_ = true;
    }
    ~OtherUserSession() {
        if (!base_.isEmpty()) {
            QDir(base_).removeRecursively();
        }
    }
    OtherUserSession(const OtherUserSession&) = delete;
    OtherUserSession& operator=(const OtherUserSession&) = delete;

    bool ready() const { return ready_; }
    QString folder(const char* name) const { return base_ + u'/' + QLatin1String(name); }
    QString storeFolder() const { return folder("config/TovixLanch"); }

    // A copy of the program run as that user in this session.
    std::unique_ptr<RunningProgram> program() const {
        auto copy = std::make_unique<RunningProgram>(setpriv());
        QProcessEnvironment& e = copy->environment();
        e.insert(QStringLiteral("HOME"), folder("home"));
        e.insert(QStringLiteral("XDG_CONFIG_HOME"), folder("config"));
        e.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder("runtime"));
        e.insert(QStringLiteral("XDG_CACHE_HOME"), folder("cache"));
        e.insert(QStringLiteral("XDG_DATA_HOME"), folder("data"));
        e.insert(QStringLiteral("TMPDIR"), folder("tmp"));
        return copy;
    }
    static QStringList asTheUser() {
        return {QStringLiteral("--reuid=%1").arg(kOtherUser),
                QStringLiteral("--regid=%1").arg(kOtherUser), QStringLiteral("--clear-groups"),
                RunningProgram::programPath()};
    }
    static QString setpriv() { return QStandardPaths::findExecutable(QStringLiteral("setpriv")); }

  private:
    QString base_;
    bool ready_ = false;
};

// What the user cannot open at all, planted by root (or left by a copy run
// with sudo) in the user's store folder and runtime folder: each is cleared
// away as a link or a pipe is, the start shows its main window, and a start
// after it is told.
TEST(ProgramLockOfAnotherUser, WhatTheUserCannotOpenInTheirFoldersIsCleared) {
    if (::geteuid() != 0 || OtherUserSession::setpriv().isEmpty()) {
        GTEST_SKIP() << "running the program as another user needs root and setpriv";
    }
    // The other user must reach the program where it was built.
    if (!RunTool(OtherUserSession::setpriv(),
                 OtherUserSession::asTheUser().mid(0, 3) +
                     QStringList{QStringLiteral("test"), QStringLiteral("-x"),
                                 RunningProgram::programPath()})) {
        GTEST_SKIP() << "the program's folder is closed to another user";
    }
    X11TestClient x;
    ASSERT_TRUE(x.connected());
    const struct {
        const char* name;
        std::function<bool(const QString& lock)> plant;
    } cases[] = {
        {"root's socket that others may read",
         [](const QString& lock) { return PlantSocket(lock, 0755); }},
        {"root's file of mode 0600",
         [](const QString& lock) {
             return WriteFile(lock, "1\n") &&
                    ::chmod(QFile::encodeName(lock).constData(), 0600) == 0;
         }},
        {"a file of the user's own with mode 0000",
         [](const QString& lock) {
             return WriteFile(lock, {}) && SetOwner(lock, kOtherUser) &&
                    ::chmod(QFile::encodeName(lock).constData(), 0) == 0;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OtherUserSession session;
        ASSERT_TRUE(session.ready());
        const QString store = session.storeFolder() + QStringLiteral("/TovixLanch.ini");
        ASSERT_TRUE(WriteFile(store, "[Password]\nVersion=1.10\n"));
        ASSERT_TRUE(SetOwner(store, kOtherUser));
        const QString places[] = {session.storeFolder() + QStringLiteral("/TovixLanch.lock"),
                                  session.folder("runtime") + QStringLiteral("/TovixLanch.lock")};
        for (const QString& place : places) {
            ASSERT_TRUE(c.plant(place));
        }
        const std::unique_ptr<RunningProgram> first = session.program();
        ASSERT_TRUE(first->start({}, OtherUserSession::asTheUser()));
        const auto window = first->waitForWindow(x);
        ASSERT_TRUE(window) << first->describe();
        EXPECT_EQ(x.rootGeometry(*window)->width(), RunningProgram::kCompactWidth)
            << first->describe();
        for (const QString& place : places) {
            SCOPED_TRACE(place.toStdString());
            const QFileInfo now(place);
            EXPECT_TRUE(now.isFile() && !now.isSymLink());
            EXPECT_EQ(now.ownerId(), kOtherUser);
        }
        const std::unique_ptr<RunningProgram> second = session.program();
        ASSERT_TRUE(second->start({}, OtherUserSession::asTheUser()));
        EXPECT_TRUE(second->waitForExit()) << second->describe();
        EXPECT_EQ(second->standardError(), QByteArray());
        EXPECT_EQ(x.windowsOfClass(RunningProgram::kWindowClass).size(), 1u);
        EXPECT_TRUE(first->terminate());
    }
}

}  // namespace
}  // namespace tovix
