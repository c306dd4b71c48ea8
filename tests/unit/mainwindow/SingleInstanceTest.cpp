// The other-copy test of the program: a lock held while a copy runs, taken
// over when the copy that held it has died.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QLockFile>
#include <QTemporaryDir>

#include "app/SingleInstance.h"

namespace tovix {
namespace {

TEST(SingleInstance, TheFirstCopyTakesTheLockAndASecondIsTold) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TovixLanch.lock"));
    SingleInstance first(path);
    EXPECT_FALSE(first.anotherCopyRuns());
    EXPECT_FALSE(first.anotherCopyRuns());  // asking again keeps the answer
    SingleInstance second(path);
    EXPECT_TRUE(second.anotherCopyRuns());
}

TEST(SingleInstance, ALockLeftByADeadCopyIsTakenOver) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TovixLanch.lock"));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A copy that ends without releasing its lock, as after a crash.
        auto* lock = new QLockFile(path);
        _exit(lock->tryLock(0) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFile::exists(path));
    SingleInstance next(path);
    EXPECT_FALSE(next.anotherCopyRuns());
}

}  // namespace
}  // namespace tovix
