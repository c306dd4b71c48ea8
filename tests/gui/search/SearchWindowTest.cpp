// frmSearchFile on the offscreen platform, searching real temporary folders.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "ModalWatcher.h"
#include "NativeNames.h"
#include "engine/FileSearch.h"
#include "platform/linux/LinuxFileSystem.h"
#include "windows/search/frmSearchFile.h"

namespace tovix {
namespace {

void MakeFile(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// Four folders in each folder, three levels deep (84 folders), each named
// so that listing order and creation order differ.
void MakeWideTree(const QString& folder, int depth) {
    for (const char* name : {"d", "b", "c", "a"}) {
        const QString sub = folder + u'/' + QLatin1StringView(name);
        QDir().mkpath(sub);
        if (depth < 3) {
            MakeWideTree(sub, depth + 1);
        }
    }
}

// The real file system, with a hook into each folder listing.
class ListingHook final : public FileSystem {
  public:
    bool exists(const QString& path) const override { return real.exists(path); }
    bool isFile(const QString& path) const override { return real.isFile(path); }
    bool isDirectory(const QString& path) const override { return real.isDirectory(path); }
    bool isExecutableFile(const QString& path) const override {
        return real.isExecutableFile(path);
    }
    std::optional<qint64> fileSize(const QString& path) const override {
        return real.fileSize(path);
    }
    std::vector<Entry> listDirectory(const QString& path) const override {
        ++listings;
        if (onListing) {
            onListing(listings);
        }
        return real.listDirectory(path);
    }
    QString currentFolder() const override { return real.currentFolder(); }
    bool setCurrentFolder(const QString& path) override { return real.setCurrentFolder(path); }
    bool makeFolder(const QString& path) override { return real.makeFolder(path); }

    LinuxFileSystem real;
    mutable int listings = 0;
    std::function<void(int)> onListing;
};

class SearchWindow : public ::testing::Test {
  protected:
    SearchWindow() : root(QDir(tree.path()).canonicalPath()), window(files, PathSyntax::posix()) {
        for (const char* folder : {"/a/deep", "/b", "/c"}) {
            QDir().mkpath(root + QString::fromUtf8(folder));
        }
        QFile file(root + QStringLiteral("/a/deep/notes.txt"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        window.show();
    }

    QTemporaryDir tree;
    QString root;
    LinuxFileSystem files;
    frmSearchFile window;
};

TEST_F(SearchWindow, LooksAsItShould) {
    EXPECT_EQ(window.windowTitle(), QStringLiteral("ファイルを検索中"));
    EXPECT_EQ(window.Command1->text(), QStringLiteral("&Cancel"));
    EXPECT_EQ(window.Command1->x(), (window.width() - window.Command1->width()) / 2);
    EXPECT_EQ(window.windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(SearchWindow, FindsAndShowsWhatItSearches) {
    QString found;
    EXPECT_EQ(window.SearchFile(QStringLiteral("notes.txt;x"), root, 2, found), 0);
    EXPECT_EQ(found, root + QStringLiteral("/a/deep/notes.txt"));
    EXPECT_EQ(window.labelSearchFileName->text(),
              QStringLiteral("ファイル:notes.txt;x を検索しています"));
    EXPECT_EQ(window.Label1->text(), root + QStringLiteral("/a/deep/"));
}

TEST_F(SearchWindow, CancelHidesAtOnceAndEndsAtTheNextFolder) {
    bool hiddenAtOnce = false;
    QTimer::singleShot(0, &window, [&] {
        window.Command1->click();
        hiddenAtOnce = window.isHidden();
    });
    QString found;
    EXPECT_EQ(window.SearchFile(QStringLiteral("notes.txt"), root, 2, found), 2);
    EXPECT_TRUE(hiddenAtOnce);
    EXPECT_TRUE(found.isEmpty());
}

TEST_F(SearchWindow, EscapePressesCancel) {
    QTimer::singleShot(0, &window, [&] { QTest::keyClick(&window, Qt::Key_Escape); });
    QString found;
    EXPECT_EQ(window.SearchFile(QStringLiteral("notes.txt"), root, 2, found), 2);
    EXPECT_TRUE(window.isHidden());
}

// Showing the walk once a frame changes nothing of the walk: the window
// finds what the bare search finds, and its label ends on the same folder.
TEST(SearchWindowWalk, FindsWhatTheBareSearchFindsAndShowsTheLastFolder) {
    QTemporaryDir tree;
    const QString root = QDir(tree.path()).canonicalPath();
    MakeWideTree(root, 1);
    MakeFile(root + QStringLiteral("/c/d/a/deep.txt"));
    MakeFile(root + QStringLiteral("/d/b/second.txt"));
    MakeFile(root + QStringLiteral("/b/d/second.txt"));
    MakeFile(root + QStringLiteral("/top.txt"));
    const struct {
        const char* name;
        const char* names;
        std::int16_t rank;
    } cases[] = {
        {"deepest level", "deep.txt", 3},
        {"breadth before the order of names", "deep.txt;second.txt", 3},
        {"first of two on one level in listing order", "second.txt", 3},
        {"in the start folder", "x.txt;top.txt", 3},
        {"below the depth", "deep.txt", 2},
        {"nowhere", "missing.txt;missing", 3},
    };
    LinuxFileSystem files;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString lastShown;
        FileSearch bare(files, PathSyntax::posix(),
                        FileSearch::Hooks{{}, [&](const QString& f) { lastShown = f; }, {}, {}});
        QString bareFound;
        const std::int16_t bareResult =
            bare.SearchFile(QLatin1StringView(c.names), root, c.rank, bareFound);

        frmSearchFile window(files, PathSyntax::posix());
        window.show();
        QString found;
        EXPECT_EQ(window.SearchFile(QLatin1StringView(c.names), root, c.rank, found), bareResult);
        EXPECT_EQ(found, bareFound);
        EXPECT_EQ(window.Label1->text(), lastShown);
    }
}

// Names are bytes: a folder or file whose name is not UTF-8 has no text,
// and the text it would be shown as (a bad byte as U+FFFD) names another
// one. The search neither visits nor finds such names, and shows none.
TEST(SearchWindowWalk, NamesThatAreNotUtf8AreNeitherVisitedNorFound) {
    QTemporaryDir tree;
    const QString root = QDir(tree.path()).canonicalPath();
    const QByteArray native = test::NativeBytes(root);
    QDir().mkpath(root + QStringLiteral("/a"));
    ASSERT_TRUE(test::PlantNativeFolder(native + "/d\xFF"));
    ASSERT_TRUE(test::PlantNativeFile(native + "/d\xFF/tool", true));
    ASSERT_TRUE(test::PlantNativeFile(native + "/x\xFE", true));
    LinuxFileSystem files;

    std::vector<QString> visited;
    FileSearch bare(files, PathSyntax::posix(),
                    FileSearch::Hooks{{}, [&](const QString& f) { visited.push_back(f); }, {}, {}});
    QString found;
    EXPECT_EQ(bare.SearchFile(QStringLiteral("tool;x\uFFFD"), root, 3, found),
              FileSearch::kNotFound);
    EXPECT_EQ(visited, std::vector<QString>{root + QStringLiteral("/a/")});

    frmSearchFile window(files, PathSyntax::posix());
    window.show();
    EXPECT_EQ(window.SearchFile(QStringLiteral("tool"), root, 3, found), FileSearch::kNotFound);
    EXPECT_EQ(window.Label1->text(), root + QStringLiteral("/a/"));
    // QTemporaryDir cannot remove what it cannot name.
    EXPECT_TRUE(test::RemoveNativeTree(native));
}

// Esc pressed while the walk is deep inside the tree is seen at the next
// event pass, and the walk ends at the folder after it.
TEST(SearchWindowWalk, EscapeMidWalkEndsTheSearch) {
    QTemporaryDir tree;
    const QString root = QDir(tree.path()).canonicalPath();
    MakeWideTree(root, 1);
    ListingHook files;
    frmSearchFile window(files, PathSyntax::posix());
    window.show();
    constexpr int kPressedAt = 30;
    files.onListing = [&](int listing) {
        if (listing != kPressedAt) {
            return;
        }
        QCoreApplication::postEvent(
            &window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        // This folder takes longer than a frame to list, so an event pass
        // is due as soon as it is done.
        QElapsedTimer slow;
        slow.start();
        while (slow.elapsed() <= 20) {
        }
    };
    QString found;
    EXPECT_EQ(window.SearchFile(QStringLiteral("missing.txt"), root, 3, found), 2);
    EXPECT_TRUE(found.isEmpty());
    EXPECT_TRUE(window.isHidden());
    EXPECT_EQ(files.listings, kPressedAt);
}

TEST_F(SearchWindow, StartFailureShowsTheMessage) {
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    whenMessageBoxShows([&](QMessageBox& box) {
        shown = box.text();
        format = box.textFormat();
        box.accept();
    });
    QString found;
    EXPECT_EQ(window.SearchFile(QStringLiteral("x"), root + QStringLiteral("/missing"), 1, found),
              -2);
    EXPECT_EQ(shown,
              QStringLiteral("予期しないエラーが発生しました。\n\nプログラムの実行位置\n"
                             "     SearchFile()\n\nエラーの内容:\nフォルダーを開けません: ") +
                  root + QStringLiteral("/missing"));
    EXPECT_EQ(format, Qt::PlainText);
}

}  // namespace
}  // namespace tovix
