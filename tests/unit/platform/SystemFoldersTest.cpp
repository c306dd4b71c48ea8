#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "NativeNames.h"
#include "platform/linux/LinuxSystemFolders.h"

namespace tovix {
namespace {

TEST(SystemFolders, AbsoluteSearchFoldersOfAPathValue) {
    const std::pair<const char*, QStringList> cases[] = {
        {"/usr/local/bin:/usr/bin:/bin", {"/usr/local/bin", "/usr/bin", "/bin"}},
        {"", {}},
        {"::/usr/bin:", {"/usr/bin"}},                    // empty entries mean "here"
        {"bin:./tools:../x:/opt/x", {"/opt/x"}},          // relative entries skipped
        {"~/bin:/usr/bin", {"/usr/bin"}},                 // no shell expands ~ here
        {"/usr/bin/:/usr/bin:/usr/./bin", {"/usr/bin"}},  // one folder, first place
        {"/opt/b:/opt/a:/opt/b", {"/opt/b", "/opt/a"}},
        {"/a/../b", {"/b"}},
        {"/", {"/"}},
        {"/opt/My Tools:/usr/bin", {"/opt/My Tools", "/usr/bin"}},
        {"/opt/\xE3\x83\x84\xE3\x83\xBC\xE3\x83\xAB", {"/opt/ツール"}},
        // Entries that are not UTF-8 would name other folders: left out.
        {"/opt/x\xFF:/usr/bin", {"/usr/bin"}},
        {"/opt/\xC0\xAF:/opt/\xED\xA0\x80:/bin", {"/bin"}},
        {"/opt/x\xEF\xBF\xBD:/opt/x\xFF", {"/opt/x\uFFFD"}},  // the one that is U+FFFD
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(absoluteSearchFolders(QByteArray(path)), expected) << path;
    }
}

TEST(SystemFolders, ReadsThisProcess) {
    const QByteArray saved = qgetenv("PATH");
    qputenv("PATH", "relative:/usr/bin:/bin");
    LinuxSystemFolders folders;
    EXPECT_EQ(folders.pathFolders(), (QStringList{"/usr/bin", "/bin"}));
    EXPECT_EQ(folders.pathFolders(), (QStringList{"/usr/bin", "/bin"}));
    // A change of PATH is seen at the next look, whatever it became.
    const std::pair<const char*, QStringList> changes[] = {
        {"/opt/tools:/usr/bin", {"/opt/tools", "/usr/bin"}},
        {"", {}},
        {"/usr/bin:/bin", {"/usr/bin", "/bin"}},
        {"/opt/ツール", {"/opt/ツール"}},
        {"/opt/x\xFF:/usr/bin", {"/usr/bin"}},
    };
    for (const auto& [path, expected] : changes) {
        qputenv("PATH", path);
        EXPECT_EQ(folders.pathFolders(), expected) << path;
    }
    qunsetenv("PATH");
    EXPECT_EQ(folders.pathFolders(), QStringList{});
    qputenv("PATH", saved);

    EXPECT_EQ(folders.programFolder(), QCoreApplication::applicationDirPath());
    EXPECT_FALSE(folders.programFolder().endsWith('/'));
    EXPECT_EQ(folders.homeFolder(), QDir::cleanPath(qEnvironmentVariable("HOME")));
}

// What is read from the environment is bytes: a folder that is not UTF-8
// is not used, and is named once for standard error with its bad bytes
// written \xHH.
TEST(SystemFolders, FoldersOfTheEnvironmentThatAreNotUtf8AreNotUsedAndSaidSo) {
    const QByteArray savedPath = qgetenv("PATH");
    const QByteArray savedHome = qgetenv("HOME");
    LinuxSystemFolders folders;
    EXPECT_EQ(UnusableFolderNotes(), QStringList{});

    qputenv("HOME", "/home/h\xFF/");
    qputenv("PATH", "/opt/p\xFE:/usr/bin:relative\xFF:/bin");
    EXPECT_EQ(folders.homeFolder(), QString());
    EXPECT_EQ(folders.pathFolders(), (QStringList{"/usr/bin", "/bin"}));
    EXPECT_EQ(UnusableFolderNotes(),
              (QStringList{"$HOME (/home/h\\xFF/) is not valid UTF-8, so no name can reach it: "
                           "\"~\" is not expanded and the home folder is not opened",
                           "the PATH entry /opt/p\\xFE is not valid UTF-8, so no name can reach "
                           "it: programs are not looked for there"}));

    qputenv("HOME", "/home/\xE6\x97\xA5//");
    EXPECT_EQ(folders.homeFolder(), QStringLiteral("/home/日"));
    qunsetenv("HOME");
    EXPECT_EQ(folders.homeFolder(), QDir::homePath());
    qputenv("HOME", savedHome);
    qputenv("PATH", savedPath);
}

// The helpers the launcher starts by name (xdg-open, the leave commands)
// are looked for in the same folders: an entry that is not UTF-8 would
// otherwise be read as another folder, here one with a program of that name.
TEST(SystemFolders, ProgramsByNameAreFoundInTheSameFolders) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QByteArray root = test::NativeBytes(QFileInfo(temp.path()).canonicalFilePath());
    for (const char* folder : {"/p\xFF", "/p\xEF\xBF\xBD", "/good", "/plain"}) {
        ASSERT_TRUE(test::PlantNativeFolder(root + folder)) << folder;
    }
    ASSERT_TRUE(test::PlantNativeFile(root + "/p\xFF/helper", true));
    ASSERT_TRUE(test::PlantNativeFile(root + "/p\xEF\xBF\xBD/helper", true));
    ASSERT_TRUE(test::PlantNativeFile(root + "/plain/helper", false));  // not executable
    ASSERT_TRUE(test::PlantNativeFile(root + "/good/helper", true));
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", "relative:" + root + "/p\xFF:" + root + "/plain:" + root + "/good");
    EXPECT_EQ(FindProgramOnPath(QStringLiteral("helper")),
              QString::fromUtf8(root + "/good/helper"));
    EXPECT_EQ(FindProgramOnPath(QStringLiteral("missing")), QString());
    EXPECT_EQ(FindProgramOnPath(QStringLiteral("good/helper")), QString());
    EXPECT_EQ(FindProgramOnPath(QString()), QString());
    qputenv("PATH", savedPath);
    EXPECT_TRUE(test::RemoveNativeTree(root));
}

}  // namespace
}  // namespace tovix
