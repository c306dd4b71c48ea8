#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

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

}  // namespace
}  // namespace tovix
