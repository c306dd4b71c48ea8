// The breadth-first folder search on its own, over the fake file system.
#include <gtest/gtest.h>

#include "FakeFileSystem.h"
#include "engine/FileSearch.h"
#include "engine/PathSyntax.h"

namespace tovix {
namespace {

class FileSearchTest : public ::testing::Test {
  protected:
    // The default argument lets TEST_F build the fixture. The hooks write to members declared
    // after search, which do not exist yet when search is built, so no hook may run before the
    // constructor has finished.
    explicit FileSearchTest(FakeFileSystem::Style style = FakeFileSystem::Style::Posix)
        : files(style),
          search(
              files,
              style == FakeFileSystem::Style::Windows ? PathSyntax::windows() : PathSyntax::posix(),
              FileSearch::Hooks{[this](const QString& t) { shownNames = t; },
                                [this](const QString& f) { visited.push_back(f); },
                                [this] {
                                    ++eventRuns;
                                    // Calling an empty std::function throws, so tests that set no
                                    // reaction are passed over here.
                                    if (onEvents) {
                                        onEvents();
                                    }
                                },
                                [this](const QString& m) { failures.push_back(m); }}) {}

    struct Result {
        std::int16_t status;
        QString path;
    };
    // The path starts as "untouched" so that a test can tell whether the search wrote to it. The
    // statuses seen below are 0 for found, 1 for not found, 2 for cancelled and -2 for a start
    // folder that cannot be opened.
    Result find(const QString& names, const QString& folder, std::int16_t rank) {
        Result r{0, QStringLiteral("untouched")};
        r.status = search.SearchFile(names, folder, rank, r.path);
        return r;
    }

    FakeFileSystem files;
    FileSearch search;
    QString shownNames;
    std::vector<QString> visited;
    std::vector<QString> failures;
    int eventRuns = 0;
    std::function<void()> onEvents;
};

// The file is one level down, so depth 0 misses it and leaves the path alone. The names are still
// shown to the user, although no folder is visited.
TEST_F(FileSearchTest, DepthZeroLooksOnlyIntoTheStartFolder) {
    files.addFile(QStringLiteral("/s/sub/tool"), true);
    const Result r = find(QStringLiteral("tool"), QStringLiteral("/s"), 0);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.path, QStringLiteral("untouched"));
    EXPECT_TRUE(visited.empty());
    EXPECT_EQ(shownNames, QStringLiteral("ファイル:tool を検索しています"));
}

TEST_F(FileSearchTest, StartFolderHitNeedsNoWalk) {
    files.addFile(QStringLiteral("/s/tool"), true);
    // The trailing separator of "/s/" must not be doubled in the result. Depth 5 would allow a
    // walk, but the hit in the start folder ends the search first.
    const Result r = find(QStringLiteral("tool"), QStringLiteral("/s/"), 5);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.path, QStringLiteral("/s/tool"));
    EXPECT_TRUE(visited.empty());
}

TEST_F(FileSearchTest, EmptyStartFolderEndsAfterOneEmptyPass) {
    files.addFolder(QStringLiteral("/s"));
    EXPECT_EQ(find(QStringLiteral("tool"), QStringLiteral("/s"), 3).status, 1);
    EXPECT_TRUE(visited.empty());
    // The event hook runs once even when there is no subfolder to enter.
    EXPECT_EQ(eventRuns, 1);
}

// first.txt comes first in the list of names but lies two levels down; second.txt lies one level
// down and wins. The search ends in /s/z/, so /s/a/b/ is never visited.
TEST_F(FileSearchTest, BreadthWinsOverTheOrderOfNames) {
    files.addFile(QStringLiteral("/s/a/b/first.txt"));
    files.addFile(QStringLiteral("/s/z/second.txt"));
    const Result r = find(QStringLiteral("first.txt;second.txt"), QStringLiteral("/s"), 2);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.path, QStringLiteral("/s/z/second.txt"));
    EXPECT_EQ(visited, (std::vector<QString>{QStringLiteral("/s/a/"), QStringLiteral("/s/z/")}));
}

// The folders are added as b, a, c but visited as a, b, c, so the listing decides and not the
// order of adding. The whole first level comes before /s/a/x/ and /s/b/y/, which follow in the
// order of their parents.
TEST_F(FileSearchTest, LevelsAreVisitedInListingOrder) {
    files.addFolder(QStringLiteral("/s/b/y"));
    files.addFolder(QStringLiteral("/s/a/x"));
    files.addFolder(QStringLiteral("/s/c"));
    files.addFile(QStringLiteral("/s/b/y/deep.txt"));
    const Result r = find(QStringLiteral("deep.txt"), QStringLiteral("/s"), 2);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.path, QStringLiteral("/s/b/y/deep.txt"));
    EXPECT_EQ(visited, (std::vector<QString>{QStringLiteral("/s/a/"), QStringLiteral("/s/b/"),
                                             QStringLiteral("/s/c/"), QStringLiteral("/s/a/x/"),
                                             QStringLiteral("/s/b/y/")}));
}

TEST_F(FileSearchTest, DepthLimitIsKept) {
    files.addFile(QStringLiteral("/s/a/b/deep.txt"));
    EXPECT_EQ(find(QStringLiteral("deep.txt"), QStringLiteral("/s"), 1).status, 1);
    // Checked between the two searches because visited is not cleared by find and the second
    // search adds to it.
    EXPECT_EQ(visited, std::vector<QString>{QStringLiteral("/s/a/")});
    EXPECT_EQ(find(QStringLiteral("deep.txt"), QStringLiteral("/s"), 2).status, 0);
}

// b.txt is both added first and named first, yet a.txt is found: within a folder the listing order
// counts, not the order of the names given.
TEST_F(FileSearchTest, FirstOfTwoMatchesInListingOrderWins) {
    files.addFile(QStringLiteral("/s/sub/b.txt"));
    files.addFile(QStringLiteral("/s/sub/a.txt"));
    const Result r = find(QStringLiteral("b.txt;a.txt"), QStringLiteral("/s"), 1);
    EXPECT_EQ(r.path, QStringLiteral("/s/sub/a.txt"));
}

// /s/tool has the right name but is not executable, so it does not end the search in the start
// folder, and the walk goes on to the executable one in /s/sub.
TEST_F(FileSearchTest, DotLessNameMatchesOnlyAnExecutable) {
    files.addFile(QStringLiteral("/s/tool"), false);
    files.addFile(QStringLiteral("/s/sub/tool"), true);
    const Result r = find(QStringLiteral("tool"), QStringLiteral("/s"), 1);
    EXPECT_EQ(r.path, QStringLiteral("/s/sub/tool"));
}

// In the Posix style "tool.txt" does not match "Tool.txt"; the Windows fixture below shows the
// opposite.
TEST_F(FileSearchTest, NamesMatchWithTheFileSystemsLetterCase) {
    files.addFile(QStringLiteral("/s/Tool.txt"));
    EXPECT_EQ(find(QStringLiteral("tool.txt"), QStringLiteral("/s"), 0).status, 1);
}

// The start folder "/" already ends in a separator, so joining must give "/sub/" and not "//sub/".
TEST_F(FileSearchTest, RootStartFolderGivesNoDoubledSeparator) {
    files.addFile(QStringLiteral("/sub/tool.sh"));
    const Result r = find(QStringLiteral("tool.sh"), QStringLiteral("/"), 1);
    EXPECT_EQ(r.path, QStringLiteral("/sub/tool.sh"));
    EXPECT_EQ(visited, std::vector<QString>{QStringLiteral("/sub/")});
}

TEST_F(FileSearchTest, CancelReturnsAtTheNextFolder) {
    files.addFolder(QStringLiteral("/s/a"));
    files.addFolder(QStringLiteral("/s/b"));
    files.addFile(QStringLiteral("/s/b/tool.txt"));
    // The cancel comes from inside the event hook, while the search is running. /s/a/ has been
    // visited by then, and /s/b/ is not entered although it holds the file.
    onEvents = [this] { search.cancel(); };
    const Result r = find(QStringLiteral("tool.txt"), QStringLiteral("/s"), 1);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(visited, std::vector<QString>{QStringLiteral("/s/a/")});

    // The next call starts afresh.
    onEvents = nullptr;
    // With the same arguments the file is now found, so a cancel does not outlast the search it
    // stopped.
    EXPECT_EQ(find(QStringLiteral("tool.txt"), QStringLiteral("/s"), 1).status, 0);
}

// Both folders hold the file, but the unreadable one comes first in the listing. The search must
// go on to /s/b and not end there with an error.
TEST_F(FileSearchTest, UnreadableFoldersAreSkipped) {
    files.addFile(QStringLiteral("/s/a/tool.txt"));
    files.addFile(QStringLiteral("/s/b/tool.txt"));
    files.makeUnreadable(QStringLiteral("/s/a"));
    EXPECT_EQ(find(QStringLiteral("tool.txt"), QStringLiteral("/s"), 1).path,
              QStringLiteral("/s/b/tool.txt"));
}

// The start folder is a plain file here. Unlike an unreadable subfolder, this ends the search with
// -2 and sends one message, naming the path, through the failure hook.
TEST_F(FileSearchTest, StartFailureShowsTheMessage) {
    files.addFile(QStringLiteral("/s/file"));
    EXPECT_EQ(find(QStringLiteral("tool"), QStringLiteral("/s/file"), 1).status, -2);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0],
              QStringLiteral("予期しないエラーが発生しました。\r\n\r\nプログラムの実行位置\r\n"
                             "     SearchFile()\r\n\r\nエラーの内容:\r\n"
                             "フォルダーを開けません: /s/file"));
}

// TEST_F needs a fixture without constructor arguments, so the style is chosen by deriving.
class FileSearchWindows : public FileSearchTest {
  protected:
    FileSearchWindows() : FileSearchTest(FakeFileSystem::Style::Windows) {}
};

TEST_F(FileSearchWindows, RootAndCaseAndTrailingDot) {
    files.addFile(QStringLiteral("C:\\TOOL.EXE"));
    files.addFile(QStringLiteral("C:\\sub\\README"));
    Result r = find(QStringLiteral("tool.exe"), QStringLiteral("C:\\"), 0);
    EXPECT_EQ(r.path, QStringLiteral("C:\\TOOL.EXE"));
    // The trailing dot asks for a name without an extension: "readme." finds README, again
    // whatever the letter case. The first search hit in the start folder and visited nothing, so
    // visited holds only this walk.
    r = find(QStringLiteral("readme."), QStringLiteral("C:\\"), 1);
    EXPECT_EQ(r.path, QStringLiteral("C:\\sub\\README"));
    EXPECT_EQ(visited, std::vector<QString>{QStringLiteral("C:\\sub\\")});
}

}  // namespace
}  // namespace tovix
