// The search's queue of folders: each path put together from the names and
// parents kept is the one joining them one by one gives, in any order of
// visiting, on both path syntaxes, Japanese names included.
#include <gtest/gtest.h>

#include <vector>

#include "engine/FolderQueue.h"

namespace tovix {
namespace {

struct Folder {
    qsizetype parent;
    QString name;
};

// What the search used to keep: each folder's whole path, joined from its
// parent's.
std::vector<QString> JoinedOneByOne(const QString& start, PathSyntax syntax,
                                    const std::vector<Folder>& folders) {
    std::vector<QString> paths;
    for (const Folder& f : folders) {
        const QString parent =
            f.parent == FolderQueue::kStart ? start : paths[static_cast<std::size_t>(f.parent)];
        paths.push_back(syntax.joinFolder(syntax.joinFolder(parent, f.name), QString()));
    }
    return paths;
}

TEST(FolderQueue, PathsAreThoseJoiningTheNamesGives) {
    // Two levels below the start, then a third, breadth first.
    const std::vector<Folder> tree = {
        {FolderQueue::kStart, QStringLiteral("a")},
        {FolderQueue::kStart, QStringLiteral("写真")},
        {FolderQueue::kStart, QStringLiteral("c d")},
        {0, QStringLiteral("a1")},
        {0, QStringLiteral("a2")},
        {1, QStringLiteral("旅行 2024")},
        {2, QStringLiteral("c1")},
        {4, QStringLiteral("deep")},
        {5, QStringLiteral("京都")},
        {7, QStringLiteral("deeper")},
    };
    struct Case {
        const char* name;
        QString start;
        PathSyntax syntax;
    };
    const Case cases[] = {
        {"a folder without its separator", QStringLiteral("/home/user"), PathSyntax::posix()},
        {"a folder with it", QStringLiteral("/home/user/"), PathSyntax::posix()},
        {"the root", QStringLiteral("/"), PathSyntax::posix()},
        {"a drive root", QStringLiteral("C:\\"), PathSyntax::windows()},
        {"a Windows folder", QStringLiteral("C:\\Program Files"), PathSyntax::windows()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<QString> expected = JoinedOneByOne(c.start, c.syntax, tree);
        // In order, as the search visits them, and in an order that jumps
        // about between parents.
        for (const std::vector<qsizetype>& order :
             {std::vector<qsizetype>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
              std::vector<qsizetype>{9, 3, 8, 0, 6, 7, 1, 2, 5, 4}}) {
            FolderQueue queue(c.start, c.syntax);
            for (const Folder& f : tree) {
                queue.append(f.parent, f.name);
            }
            ASSERT_EQ(queue.size(), static_cast<qsizetype>(tree.size()));
            for (const qsizetype i : order) {
                EXPECT_EQ(queue.path(i), expected[static_cast<std::size_t>(i)]) << i;
            }
        }
    }
}

}  // namespace
}  // namespace tovix
