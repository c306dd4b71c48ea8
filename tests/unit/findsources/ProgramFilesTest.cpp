// The programs of a folder: executable regular files, links followed,
// names that are not text left out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/linux/LinuxProgramFiles.h"

namespace tovix {
namespace {

// A file under exactly these bytes, whether they are text or not.
void Plant(const QByteArray& path, bool executable) {
    const int descriptor =
        ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, executable ? 0700 : 0600);
    ASSERT_GE(descriptor, 0) << path.constData();
    ::close(descriptor);
}

TEST(ProgramFiles, TheProgramsOfAFolder) {
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    Plant(folder + "/zeta", true);
    Plant(folder + "/alpha", true);
    Plant(folder + "/プログラム", true);
    Plant(folder + "/notes.txt", false);
    Plant(folder + "/bad-\xff-name", true);
    Plant(folder + "/.hidden-tool", true);
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("folder.d"))));
    ASSERT_EQ(::symlink("zeta", (folder + "/link-to-zeta").constData()), 0);
    ASSERT_EQ(::symlink("nowhere", (folder + "/dangling").constData()), 0);
    ASSERT_EQ(::symlink("folder.d", (folder + "/link-to-folder").constData()), 0);

    const LinuxProgramFiles programs;
    EXPECT_EQ(programs.ProgramsIn(dir.path()),
              (QStringList{".hidden-tool", "alpha", "link-to-zeta", "zeta", "プログラム"}));
    EXPECT_EQ(programs.ProgramsIn(dir.filePath(QStringLiteral("missing"))), QStringList());
    EXPECT_EQ(programs.ProgramsIn(dir.filePath(QStringLiteral("zeta"))), QStringList());
    EXPECT_EQ(programs.ProgramsIn(QString()), QStringList());
}

}  // namespace
}  // namespace tovix
