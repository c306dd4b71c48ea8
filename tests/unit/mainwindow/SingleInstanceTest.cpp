// The other-copy test of the program: a lock held while a copy runs, taken
// over when the copy that held it has died, whatever that copy left behind,
// and kept in a folder no other user can write.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "PlantedFiles.h"
#include "app/LockFolder.h"
#include "app/SingleInstance.h"

namespace tovix {
namespace {

// The marker text keeps a file that cannot be opened apart from one that is empty.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// lstat looks at the entry itself, so a link is reported as a link and not as its target. A
// missing entry gives 0, which is no file type, so a check for a regular file then fails.
mode_t ModeOf(const QString& path) {
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode : 0;
}

TEST(SingleInstance, TheFirstCopyTakesTheLockAndASecondIsTold) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TovixLanch.lock"));
    SingleInstance first(path);
    EXPECT_FALSE(first.anotherCopyRuns());
    EXPECT_FALSE(first.anotherCopyRuns());  // asking again keeps the answer
    // Both objects live in one process while the first still holds the lock, so the lock has to
    // work between two holders in the same process. Classic POSIX record locks belong to the
    // process and would let the second one in.
    SingleInstance second(path);
    EXPECT_TRUE(second.anotherCopyRuns());
    EXPECT_FALSE(second.takeProblem());  // another copy is no problem
    // The file names the copy that runs.
    EXPECT_EQ(ReadFile(path), QByteArray::number(::getpid()) + '\n');
}

TEST(SingleInstance, ALockLeftByADeadCopyIsTakenOver) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TovixLanch.lock"));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A copy that ends without releasing its lock, as after a crash.
        auto* lock = new QLockFile(path);
        // _exit runs no destructors, and the lock object is on the heap, so nothing releases the
        // lock or removes its file. The exit code tells the parent whether the lock was taken at
        // all; tryLock(0) does not wait for it.
        _exit(lock->tryLock(0) ? 0 : 1);
    }
    int status = 0;
    // The child has to be reaped before the next copy starts, because a dead process that nobody
    // has waited for still occupies its process id.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Without a file left behind the rest would only repeat an ordinary first start.
    ASSERT_TRUE(QFile::exists(path));
    SingleInstance next(path);
    EXPECT_FALSE(next.anotherCopyRuns());
}

// What a copy killed at any moment can leave, and what else may stand in
// the lock file's place: the next copy takes the lock, and a copy after it
// is told.
TEST(SingleInstance, WhateverStandsInTheLockFilesPlaceDoesNotBlockAStart) {
    struct Case {
        const char* name;
        std::function<bool(const QString& lock, const QString& folder)> leave;
    };
    const Case cases[] = {
        {"an empty file (killed between creating and writing it)",
         [](const QString& lock, const QString&) { return WriteFile(lock, {}); }},
        {"a part of a process id",
         [](const QString& lock, const QString&) { return WriteFile(lock, "12"); }},
        {"the lock of an older version, of a process long gone",
         [](const QString& lock, const QString&) {
             // Linux process ids stay far below 99999999, so this id cannot belong to a running
             // process.
             return WriteFile(lock, "99999999\ntovixlanch\nsomewhere\n");
         }},
        {"the id of a process that runs (this one)",
         [](const QString& lock, const QString&) {
             // The id names a live process, yet nobody holds the lock. The start must go by the
             // lock itself and not by the id written in the file.
             return WriteFile(lock, QByteArray::number(::getpid()) + "\ntovixlanch\n");
         }},
        {"an empty file and an empty .rmlock beside it",
         [](const QString& lock, const QString&) {
             return WriteFile(lock, {}) && WriteFile(lock + QStringLiteral(".rmlock"), {});
         }},
        {"a file this user may not write",
         [](const QString& lock, const QString&) {
             // The mode stops an ordinary user from opening the file for writing; root is not
             // bound by it and passes this row more easily.
             return WriteFile(lock, {}) && ::chmod(QFile::encodeName(lock).constData(), 0400) == 0;
         }},
        {"an empty folder", [](const QString& lock, const QString&) { return QDir().mkdir(lock); }},
        {"a link to nowhere",
         [](const QString& lock, const QString& folder) {
             // The link's target does not exist, so a plain existence check, which follows links,
             // would report the place as free.
             return QFile::link(folder + QStringLiteral("/nowhere"), lock);
         }},
        {"a named pipe",
         [](const QString& lock, const QString&) {
             // Opening a pipe for reading or writing alone normally waits for the other end, so a
             // start that treated it as a plain file could hang instead of failing.
             return ::mkfifo(QFile::encodeName(lock).constData(), 0600) == 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString lock = dir.filePath(QStringLiteral("TovixLanch.lock"));
        ASSERT_TRUE(c.leave(lock, dir.path()));
        SingleInstance next(lock);
        EXPECT_FALSE(next.anotherCopyRuns());
        EXPECT_FALSE(next.takeProblem());
        // Whatever stood there has been replaced by a regular file, checked on the entry itself
        // and not through a link.
        EXPECT_TRUE(S_ISREG(ModeOf(lock)));
        // Being let through is not enough. A further copy, tried while the first is still alive,
        // has to be refused, which shows that the lock is really held on the new file.
        SingleInstance after(lock);
        EXPECT_TRUE(after.anotherCopyRuns());
    }
}

TEST(SingleInstance, ALinkInTheLockFilesPlaceIsNeverFollowed) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("someone's file"));
    ASSERT_TRUE(WriteFile(target, "keep me"));
    const QString lock = dir.filePath(QStringLiteral("TovixLanch.lock"));
    ASSERT_TRUE(QFile::link(target, lock));
    SingleInstance next(lock);
    EXPECT_FALSE(next.anotherCopyRuns());
    // The running copy writes its process id into the lock file. Had it opened the link, that id
    // would now stand in the target instead of these words.
    EXPECT_EQ(ReadFile(target), QByteArray("keep me"));
    EXPECT_TRUE(S_ISREG(ModeOf(lock)));
}

TEST(SingleInstance, AFolderWithContentsIsLeftAloneAndReported) {
    QTemporaryDir dir;
    const QString lock = dir.filePath(QStringLiteral("TovixLanch.lock"));
    ASSERT_TRUE(QDir().mkdir(lock));
    // The content makes the difference from the empty folder above, which is cleared away. Here
    // something of the user's would be lost.
    ASSERT_TRUE(WriteFile(lock + QStringLiteral("/notes.txt"), "mine"));
    SingleInstance next(lock);
    // It cannot tell a second copy, so it must not run.
    EXPECT_TRUE(next.anotherCopyRuns());
    // anotherCopyRuns also answers true when the lock cannot be decided. takeProblem tells the two
    // apart: it is empty for a real second copy and holds the message here. It hands the message
    // over once, so a caller has to keep it.
    const std::optional<QString> problem = next.takeProblem();
    ASSERT_TRUE(problem);
    EXPECT_EQ(*problem,
              QStringLiteral("二重起動の確認に使うロックファイルの場所にフォルダがあります。\r\n") +
                  lock + QStringLiteral("\r\nこのフォルダを取り除いてから起動し直してください。"));
    EXPECT_FALSE(next.takeProblem());  // told once
    EXPECT_EQ(ReadFile(lock + QStringLiteral("/notes.txt")), QByteArray("mine"));
}

// Children started at one moment, each reporting whether it took the lock
// and holding it until every child has tried: exactly one takes it, also
// when the lock file's place first has to be cleared.
TEST(SingleInstance, OfCopiesStartingTogetherExactlyOneRuns) {
    struct Case {
        const char* name;
        std::function<bool(const QString& lock)> leave;
    };
    const Case cases[] = {
        {"nothing there", [](const QString&) { return true; }},
        {"an empty file", [](const QString& lock) { return WriteFile(lock, {}); }},
        {"an empty folder", [](const QString& lock) { return QDir().mkdir(lock); }},
        {"a link to nowhere",
         [](const QString& lock) { return QFile::link(lock + QStringLiteral(".gone"), lock); }},
    };
    constexpr int kCopies = 8;
    // The outcome depends on how the processes interleave, so each starting state is tried ten
    // times with eight copies to give a rare order a chance to show.
    constexpr int kRounds = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int round = 0; round < kRounds; ++round) {
            SCOPED_TRACE(round);
            QTemporaryDir dir;
            const QString lock = dir.filePath(QStringLiteral("TovixLanch.lock"));
            ASSERT_TRUE(c.leave(lock));
            // Three pipes steer the children: go holds them until all have been forked, results
            // carries one answer byte from each, and release keeps the winner alive. Nothing is
            // ever written to go or release; closing their write ends is the signal.
            int go[2];
            int results[2];
            int release[2];
            ASSERT_EQ(::pipe(go), 0);
            ASSERT_EQ(::pipe(results), 0);
            ASSERT_EQ(::pipe(release), 0);
            std::vector<pid_t> children;
            for (int i = 0; i < kCopies; ++i) {
                const pid_t child = fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    ::close(go[1]);
                    ::close(release[1]);
                    // The child has just closed its own copies of the two write ends. A pipe
                    // reports its end only when the last write end is closed, so a child that kept
                    // one would wait for itself forever.
                    char byte = 0;
                    [[maybe_unused]] ssize_t n = ::read(go[0], &byte, 1);  // until go closes
                    // The object is made after the fork and after the start signal, so each child
                    // opens the file itself and the attempts fall together. One made before the
                    // fork would be shared by the children.
                    SingleInstance copy(lock);
                    // 'y' means the lock was taken, 'n' that another copy has it, and 'p' that a
                    // problem prevented the decision. A problem must not hide among the ordinary
                    // refusals, so it gets its own letter.
                    byte = copy.anotherCopyRuns() ? (copy.takeProblem() ? 'p' : 'n') : 'y';
                    n = ::write(results[1], &byte, 1);
                    // A winner that left at once would free the lock, and a slower child could
                    // then take it as well, giving two 'y' in a correct run.
                    n = ::read(release[0], &byte, 1);  // hold until every copy has tried
                    _exit(0);
                }
                children.push_back(child);
            }
            ::close(go[0]);
            ::close(results[1]);
            ::close(release[0]);
            ::close(go[1]);  // all at once
            QByteArray answers;
            char byte = 0;
            // The parent has closed its own write end of results, so if a child dies without
            // answering, the read ends once the others are gone instead of blocking for good. The
            // children that did answer wait for release, however, and the loop normally stops at
            // the eighth byte.
            while (answers.size() < kCopies && ::read(results[0], &byte, 1) == 1) {
                answers.append(byte);
            }
            ::close(release[1]);
            ::close(results[0]);
            // The release pipe has to be closed before this wait, since the children sit in a read
            // on it. Reaping them here also ends their hold on the folder before it is deleted and
            // the next round begins.
            for (pid_t child : children) {
                int status = 0;
                ::waitpid(child, &status, 0);
            }
            // Fewer answers than copies would mean that a child ended early, and the counts below
            // would then prove little.
            EXPECT_EQ(answers.size(), kCopies);
            EXPECT_EQ(answers.count('y'), 1) << answers.constData();
            EXPECT_EQ(answers.count('p'), 0) << answers.constData();
        }
    }
}

// The folders the lock may use.
struct LockFolders : ::testing::Test {
    // The other folders lie inside this one, so removing it at the end of a test clears them too,
    // and nothing touches the machine's real temporary folder.
    QTemporaryDir root;
    QString runtime;
    // A shared temporary folder, sticky and writable by everyone like /tmp.
    QString shared;
    // Only the name is prepared, not the folder. Whether it comes into being is what the tests
    // look at: ChooseLockFolder makes it when the runtime folder will not do.
    QString own;
    const uid_t user = ::getuid();

    void SetUp() override {
        runtime = root.filePath(QStringLiteral("runtime"));
        shared = root.filePath(QStringLiteral("tmp"));
        ASSERT_TRUE(QDir().mkdir(runtime));
        ASSERT_TRUE(QDir().mkdir(shared));
        // The modes are set explicitly because the mode of a newly made folder depends on the
        // umask. 0700 makes the runtime folder private; 01777 lets everyone create entries in the
        // shared one, but only an owner can remove his own.
        ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
        // The user id is part of the name, so users sharing the folder do not meet: for user 1000
        // it ends in tovixlanch-1000.
        own = shared + QStringLiteral("/tovixlanch-") + QString::number(user);
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on
    // with the failure recorded.
    static void SetMode(const QString& path, mode_t mode) {
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
    }
    static void SetOwner(const QString& path, uid_t owner) {
        // lchown changes a link itself and not its target, and a group of -1 leaves the group as
        // it is. Giving a file to another user takes root, which is why rows that use this are
        // marked needsRoot.
        ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), owner, static_cast<gid_t>(-1)), 0);
    }
};

TEST_F(LockFolders, ThePrivateRuntimeFolderIsUsed) {
    const LockFolder chosen = ChooseLockFolder(runtime, shared, user);
    EXPECT_EQ(chosen.path, runtime);
    EXPECT_TRUE(chosen.problem.isEmpty());
    // The fallback folder must not appear as a side effect when the runtime folder is good enough.
    EXPECT_FALSE(QFileInfo::exists(own));
}

TEST_F(LockFolders, WithoutAUsableRuntimeFolderAPrivateFolderOfOurOwnIsMade) {
    struct Case {
        const char* name;
        std::function<void(const LockFolders&)> spoil;
        bool set;
        bool needsRoot;
    };
    const Case cases[] = {
        {"none set", [](const LockFolders&) {}, false, false},
        {"missing", [](const LockFolders& f) { QDir(f.runtime).removeRecursively(); }, true, false},
        {"others may enter it", [](const LockFolders& f) { SetMode(f.runtime, 0755); }, true,
         false},
        {"others may write it", [](const LockFolders& f) { SetMode(f.runtime, 0777); }, true,
         false},
        {"another user's", [](const LockFolders& f) { SetOwner(f.runtime, kOtherUser); }, true,
         true},
        {"a link to a private folder",
         [](const LockFolders& f) {
             // The folder behind the link would pass the check by itself. It is the link that
             // makes the runtime folder unusable, so the check has to look at the entry before
             // following it.
             const QString real = f.runtime + QStringLiteral(".real");
             ASSERT_TRUE(QDir().rename(f.runtime, real));
             ASSERT_TRUE(QFile::link(real, f.runtime));
         },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without root the owner cannot be changed, so the row is skipped rather than reported as
        // failed.
        if (c.needsRoot && ::geteuid() != 0) {
            continue;
        }
        // Each row starts from a fresh private runtime folder and no fallback folder. Leftovers of
        // the row before, such as the link, wrong modes or the renamed folder, would otherwise
        // decide the outcome or make mkdir fail.
        QDir(own).removeRecursively();
        // The link is removed as a file first, since a recursive removal through it would work on
        // the folder it points to.
        if (QFileInfo(runtime).isSymLink()) {
            QFile::remove(runtime);
        }
        QDir(runtime).removeRecursively();
        QDir(runtime + QStringLiteral(".real")).removeRecursively();
        ASSERT_TRUE(QDir().mkdir(runtime));
        SetMode(runtime, 0700);
        c.spoil(*this);
        const LockFolder chosen = ChooseLockFolder(c.set ? runtime : QString(), shared, user);
        EXPECT_EQ(chosen.path, own);
        EXPECT_TRUE(chosen.problem.isEmpty()) << chosen.problem.toStdString();
        // The new folder has to pass the same privacy check that is applied to one found later.
        // Otherwise the second call below would refuse what the first one made.
        EXPECT_TRUE(IsPrivateFolder(own, user));
        // Asked again, the folder made the first time is used.
        EXPECT_EQ(ChooseLockFolder(QString(), shared, user).path, own);
    }
}

// What another user may have planted under our folder's name in the
// shared folder: it is neither used nor changed, and the problem is named.
TEST_F(LockFolders, AFolderOfOurNameThatIsNotPrivateIsRefused) {
    struct Case {
        const char* name;
        std::function<void(const LockFolders&)> plant;
        QString reason;
        bool needsRoot;
    };
    // The reasons show the order of the checks: kind, then owner, then mode. Another user's file
    // is reported as not being a folder, and another user's folder open to all is reported for its
    // owner, not for its mode.
    const Case cases[] = {
        {"another user's folder",
         [](const LockFolders& f) {
             ASSERT_TRUE(QDir().mkdir(f.own));
             SetMode(f.own, 0700);
             SetOwner(f.own, kOtherUser);
         },
         QStringLiteral("他のユーザーのフォルダです。"), true},
        {"another user's folder open to all",
         [](const LockFolders& f) {
             ASSERT_TRUE(QDir().mkdir(f.own));
             SetMode(f.own, 0777);
             SetOwner(f.own, kOtherUser);
         },
         QStringLiteral("他のユーザーのフォルダです。"), true},
        {"our folder that others may enter",
         [](const LockFolders& f) {
             ASSERT_TRUE(QDir().mkdir(f.own));
             SetMode(f.own, 0755);
         },
         QStringLiteral("他のユーザーもアクセスできるフォルダです。"), false},
        {"a link to a private folder",
         [](const LockFolders& f) {
             const QString elsewhere = f.root.filePath(QStringLiteral("elsewhere"));
             ASSERT_TRUE(QDir().mkdir(elsewhere));
             SetMode(elsewhere, 0700);
             ASSERT_TRUE(QFile::link(elsewhere, f.own));
         },
         QStringLiteral("フォルダではありません。"), false},
        {"an empty file",
         [](const LockFolders& f) {
             ASSERT_TRUE(WriteFile(f.own, {}));
             SetOwner(f.own, kOtherUser);
         },
         QStringLiteral("フォルダではありません。"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && ::geteuid() != 0) {
            continue;
        }
        // The name may be taken by a file, a link or a folder. QFile::remove deals with the first
        // two, and has to come first so that the recursive removal does not go through a link.
        QFile::remove(own);
        QDir(own).removeRecursively();
        QDir(root.filePath(QStringLiteral("elsewhere"))).removeRecursively();
        c.plant(*this);
        // The mode is taken before the choice, to show afterwards that the folder was refused as
        // it stood and not tightened to 0700 and used.
        const mode_t before = ModeOf(own);
        const LockFolder chosen = ChooseLockFolder(QString(), shared, user);
        // An empty path is the sign of refusal and comes with a problem text; a usable folder
        // comes with an empty one.
        EXPECT_TRUE(chosen.path.isEmpty());
        EXPECT_EQ(chosen.problem,
                  QStringLiteral("二重起動の確認に使うフォルダが使えません。\r\n") + own +
                      QStringLiteral("\r\n") + c.reason +
                      QStringLiteral("\r\nこのフォルダを取り除くか、XDG_RUNTIME_DIR "
                                     "を設定してから起動し直してください。"));
        EXPECT_EQ(ModeOf(own), before);
    }
}

TEST_F(LockFolders, ATemporaryFolderThatIsMissingIsReported) {
    const QString missing = root.filePath(QStringLiteral("no such folder"));
    const LockFolder chosen = ChooseLockFolder(QString(), missing, user);
    EXPECT_TRUE(chosen.path.isEmpty());
    // The message names the folder that would have been made, not just its missing parent. Only
    // the beginning is compared, so the reason that follows is left open.
    EXPECT_TRUE(
        chosen.problem.startsWith(QStringLiteral("二重起動の確認に使うフォルダが使えません。\r\n") +
                                  missing + QStringLiteral("/tovixlanch-")))
        << chosen.problem.toStdString();
}

// The program's own choice: with no runtime folder, the lock files another
// user planted in the shared temporary folder (where earlier versions kept
// the lock) stop nothing, and a folder of our name they planted is refused
// with the problem named once.
TEST_F(LockFolders, PlantedFilesInTheSharedFolderStopNothing) {
    // A SingleInstance made without a path takes its folders from the environment, so the test
    // steers it through these two variables. They belong to the whole process and are put back at
    // the end for the tests that follow.
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedTemp = qgetenv("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(shared));
    const QString planted = shared + QStringLiteral("/TovixLanch.lock");
    ASSERT_TRUE(WriteFile(planted, "99999999\ntovixlanch\nsomewhere\n"));
    ASSERT_TRUE(WriteFile(planted + QStringLiteral(".rmlock"), {}));
    // An ordinary user cannot give files away. The planted files then keep their owner but still
    // occupy the old place of the lock.
    if (::geteuid() == 0) {
        SetOwner(planted, kOtherUser);
    }
    {
        // The inner block destroys both objects, and with them the hold on the lock, before the
        // folder is removed and planted anew below.
        SingleInstance first;
        EXPECT_FALSE(first.anotherCopyRuns());
        EXPECT_EQ(first.lockPath(), own + QStringLiteral("/TovixLanch.lock"));
        SingleInstance second;
        EXPECT_TRUE(second.anotherCopyRuns());
        EXPECT_FALSE(second.takeProblem());
    }
    // This half needs a folder that belongs to someone else, which only root can arrange.
    if (::geteuid() == 0) {
        QDir(own).removeRecursively();
        ASSERT_TRUE(QDir().mkdir(own));
        SetOwner(own, kOtherUser);
        SingleInstance refused;
        EXPECT_TRUE(refused.anotherCopyRuns());
        const std::optional<QString> problem = refused.takeProblem();
        ASSERT_TRUE(problem);
        EXPECT_TRUE(problem->contains(QStringLiteral("他のユーザーのフォルダです。")));
        EXPECT_FALSE(refused.takeProblem());
        // Root could write into the foreign folder without hindrance, so the missing lock file
        // shows that the refusal came before an attempt to take the lock there.
        EXPECT_FALSE(QFileInfo::exists(own + QStringLiteral("/TovixLanch.lock")));
    }
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
    qputenv("TMPDIR", savedTemp);
}

}  // namespace
}  // namespace tovix
