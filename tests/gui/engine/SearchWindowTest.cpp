// frmSearchFile on the offscreen platform, searching real temporary folders.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "ModalWatcher.h"
#include "engine/frmSearchFile.h"
#include "platform/linux/LinuxFileSystem.h"

namespace tovix {
namespace {

class SearchWindow : public ::testing::Test {
  protected:
    // The temporary path may lead through a symbolic link; the canonical form keeps the paths
    // compared below equal to the ones searched. The window is built last, as it uses files.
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
    // The ampersand marks C as the button's shortcut letter.
    EXPECT_EQ(window.Command1->text(), QStringLiteral("&Cancel"));
    EXPECT_EQ(window.Command1->x(), (window.width() - window.Command1->width()) / 2);
    EXPECT_EQ(window.windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(SearchWindow, FindsAndShowsWhatItSearches) {
    QString found;
    // Semicolons separate the names, and one match is enough. The depth of 2 just reaches the
    // file's folder: a is level 1 and a/deep level 2.
    EXPECT_EQ(window.SearchFile(QStringLiteral("notes.txt;x"), root, 2, found), 0);
    EXPECT_EQ(found, root + QStringLiteral("/a/deep/notes.txt"));
    EXPECT_EQ(window.labelSearchFileName->text(),
              QStringLiteral("ファイル:notes.txt;x を検索しています"));
    // The label stays on the folder of the hit, with a closing slash.
    EXPECT_EQ(window.Label1->text(), root + QStringLiteral("/a/deep/"));
}

TEST_F(SearchWindow, CancelHidesAtOnceAndEndsAtTheNextFolder) {
    bool hiddenAtOnce = false;
    // A zero timer fires at the first event pass, which comes inside SearchFile, so the click
    // lands during the search. The hidden state is read right after the click, before the walk has
    // had a chance to end.
    QTimer::singleShot(0, &window, [&] {
        window.Command1->click();
        hiddenAtOnce = window.isHidden();
    });
    QString found;
    // The file exists within the depth, so 2 with an empty path means that the cancel ended the
    // walk before it got there.
    EXPECT_EQ(window.SearchFile(QStringLiteral("notes.txt"), root, 2, found), 2);
    EXPECT_TRUE(hiddenAtOnce);
    EXPECT_TRUE(found.isEmpty());
}

TEST_F(SearchWindow, EscapePressesCancel) {
    // Queued in the same way, but sent to the window and not to the button, to show that Esc acts
    // as Cancel.
    QTimer::singleShot(0, &window, [&] { QTest::keyClick(&window, Qt::Key_Escape); });
    QString found;
    EXPECT_EQ(window.SearchFile(QStringLiteral("notes.txt"), root, 2, found), 2);
    EXPECT_TRUE(window.isHidden());
}

TEST_F(SearchWindow, StartFailureShowsTheMessage) {
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    // The failure opens a modal box inside SearchFile, so the watcher that closes it must be armed
    // before the call.
    whenMessageBoxShows([&](QMessageBox& box) {
        shown = box.text();
        format = box.textFormat();
        box.accept();
    });
    QString found;
    // The start folder does not exist; this gives -2, apart from the 2 of a cancelled search.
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
