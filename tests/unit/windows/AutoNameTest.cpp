// MakeAutoName: on a real folder tree with the POSIX rules, and the
// drive-letter examples with the Windows rules on a fake file system.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "FakeFileSystem.h"
#include "engine/PathSyntax.h"
#include "platform/linux/LinuxFileSystem.h"
#include "windows/registration/AutoName.h"

namespace tovix {
namespace {

struct Case {
    const char* name;
    QString runTarget;
    QString expected;
};

TEST(AutoName, PosixFoldersOnARealTree) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/Program Files/Tools")));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/home/bin")));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/a.b/c d")));
    LinuxFileSystem files;
    const QString home = root + QStringLiteral("/home");

    const Case cases[] = {
        {"folders with blanks, options after",
         root + QStringLiteral("/Program Files/Tools/edit -x"), QStringLiteral("edit")},
        {"a suffix is cut", root + QStringLiteral("/Program Files/Tools/edit.sh"),
         QStringLiteral("edit")},
        {"arguments holding slashes",
         root + QStringLiteral("/Program Files/Tools/edit -o /tmp/out.txt"),
         QStringLiteral("edit")},
        {"an argument that is a folder", root + QStringLiteral("/home/bin/tool ") + root,
         QStringLiteral("tool")},
        {"a folder that does not exist", root + QStringLiteral("/Program Files/none/app -x"),
         QStringLiteral("none")},
        {"a dot in a folder name", root + QStringLiteral("/a.b/c d/run"), QStringLiteral("run")},
        {"a quoted name", root + QStringLiteral("/home/bin/\"x y\""), QString()},
        {"the home folder's tilde", QStringLiteral("~/bin/tool --help"), QStringLiteral("tool")},
        {"a folder alone", root + QStringLiteral("/home/bin/"), QString()},
        {"a bare name", QStringLiteral("notepad"), QStringLiteral("notepad")},
        {"a bare name with options", QStringLiteral("gedit notes.txt"), QStringLiteral("gedit")},
        {"a full-width blank is no cut", QStringLiteral("メモ　帳 x"), QStringLiteral("メモ　帳")},
        {"an empty target", QString(), QString()},
        {"a first folder that does not exist", QStringLiteral("/no-such-root-xyz/app"),
         QStringLiteral("no-such-root-xyz")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MakeAutoName(c.runTarget, files, PathSyntax::posix(), home), c.expected);
    }
}

TEST(AutoName, DriveLetterExamples) {
    FakeFileSystem files(FakeFileSystem::Style::Windows);
    files.addFolder(QStringLiteral("C:\\Program Files\\Tools"));
    files.addFolder(QStringLiteral("X:\\"));
    const Case cases[] = {
        {"folders that exist", QStringLiteral("C:\\Program Files\\Tools\\edit.exe -x"),
         QStringLiteral("edit")},
        {"a drive without the folder", QStringLiteral("X:\\none\\app.exe"), QStringLiteral("none")},
        {"no prefix passes", QStringLiteral("Q:\\none\\app.exe"), QStringLiteral("Q:")},
        {"a bare name", QStringLiteral("notepad"), QStringLiteral("notepad")},
        {"an empty target", QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MakeAutoName(c.runTarget, files, PathSyntax::windows(), QString()), c.expected);
    }
}

}  // namespace
}  // namespace tovix
