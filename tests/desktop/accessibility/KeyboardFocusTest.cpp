// The real program walked by the keyboard while a screen reader listens:
// every step through the launcher's positions (the compact grid, the large
// column, the page list between their ends) and through each list of the
// organiser, the help window and the file picker gives exactly one focus
// event, of the object the step reached; a page turn and a type switch
// are announced as name changes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "AccessibilitySession.h"
#include "ProgramStore.h"
#include "ProgramWindows.h"
#include "RunTool.h"
#include "RunningProgram.h"
#include "WaitUntil.h"

namespace tovix {
namespace {

const QString kMainTitle = QStringLiteral("トヴィクスランチ");
const QByteArray kSlots =
    "[USERCOMMAND_1]\nNAME_1=Alpha\nCMD_1=ALPHA\nRUN_1=/bin/true\n"
    "NAME_2=メモ帳\nCMD_2=MEMO\nRUN_2=/bin/true\n";

// What the focus event of position i (0 to 9) of page 1 says.
QString Position(int i) {
    const QString names[] = {QStringLiteral("Alpha"), QStringLiteral("メモ帳")};
    return QStringLiteral("push button\t%1\tページ 1、%2 番目、No.%2")
        .arg(i < 2 ? names[i] : QStringLiteral("( none )"))
        .arg(i + 1);
}
const QString kPageLabel = QStringLiteral("label\tページ 1\t左：次頁 右：前頁");

struct KeyboardFocus : ::testing::Test {
    ProgramWindows w;
    AccessibilitySession session;
    std::optional<AccessibilityEvents> events;
    QTemporaryDir folder{QDir::tempPath() + QStringLiteral("/picker-XXXXXX")};

    void SetUp() override {
        ASSERT_TRUE(w.x.connected());
        ASSERT_TRUE(session.started());
        ASSERT_TRUE(session.setEnabled(true));
        // The file picker opens in the program's current folder.
        ASSERT_TRUE(folder.isValid());
        for (const char* sub : {"a", "b", "c"}) {
            ASSERT_TRUE(QDir(folder.path()).mkdir(QString::fromLatin1(sub)));
        }
        for (const char* file : {"x", "y", "z"}) {
            QFile f(folder.filePath(QString::fromLatin1(file)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(QDir::setCurrent(folder.path()));
        events.emplace(session);
        ASSERT_TRUE(events->ready());
    }

    void start(RunningProgram& program, const QByteArray& settings) {
        SeedStore("[Password]\nVersion=1.10\n[STARTDATA]\nStartPos=0\n" + settings + kSlots);
        ASSERT_TRUE(program.start(session.environment()));
        ASSERT_TRUE(w.waitFocused(kMainTitle)) << program.describe();
        ASSERT_TRUE(session.waitRegistered()) << program.describe();
        // The window's activation gives the first control of the tab order
        // the focus: the Explorer button (the drag labels join the order
        // once a key was pressed).
        ASSERT_EQ(events->nextFocus().value_or(QString()).toStdString(),
                  "push button\tエクスプローラ、右クリックでドライブ選択\t");
    }
    void key(const QString& name) {
        ASSERT_TRUE(RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), name}));
    }
    // Presses Tab until the focus reaches the object that event names.
    void tabTo(const QString& wanted) {
        for (int i = 0; i < 30; ++i) {
            key(QStringLiteral("Tab"));
            const std::optional<QString> focus = events->nextFocus();
            ASSERT_TRUE(focus);
            if (*focus == wanted) {
                return;
            }
        }
        FAIL() << "Tab never reached " << wanted.toStdString();
    }
    // One key, one focus event: the one expected, and nothing before it.
    void step(const QString& keyName, const QString& wanted) {
        key(keyName);
        EXPECT_EQ(events->nextFocus().value_or(QStringLiteral("<none>")).toStdString(),
                  wanted.toStdString())
            << "after " << keyName.toStdString();
    }
    // Reads focus events until the one that names the object wanted: a
    // window's first focus or a list's reaches the row first, then the list.
    // (With `prefix`, the first event that begins so.)
    void settle(const QString& wanted, bool prefix = false) {
        for (int i = 0; i < 30; ++i) {
            const std::optional<QString> focus = events->nextFocus();
            ASSERT_TRUE(focus) << "waiting for " << wanted.toStdString();
            if (prefix ? focus->startsWith(wanted) : *focus == wanted) {
                return;
            }
        }
        FAIL() << "the focus never reached " << wanted.toStdString();
    }
    // Presses Tab until the focus reaches the object that event names, and
    // what it reaches with it.
    void tabToList(const QString& wanted) {
        for (int i = 0; i < 10; ++i) {
            key(QStringLiteral("Tab"));
            for (std::optional<QString> focus = events->nextFocus(); focus;
                 focus = events->nextFocus(2000)) {
                if (*focus == wanted) {
                    return;
                }
                // A row comes before its list; anything else is the next stop.
                if (!focus->startsWith(QLatin1String("list item	")) &&
                    !focus->startsWith(QLatin1String("table cell	"))) {
                    break;
                }
            }
        }
        FAIL() << "Tab never reached " << wanted.toStdString();
    }
    // The next focus event's name (its second field).
    QString nextFocusName() { return events->nextFocus().value_or(QString()).section(u'\t', 1, 1); }
};

TEST_F(KeyboardFocus, TheCompactGridAndItsPageLabel) {
    RunningProgram program;
    ASSERT_NO_FATAL_FAILURE(start(program, "StartMode=1\n[VIEWMODE]\nLanchMode=1\n"));
    ASSERT_NO_FATAL_FAILURE(tabTo(Position(0)));
    // Along the rows, over the end to the page label and round to the start.
    for (int i = 1; i < 10; ++i) {
        step(QStringLiteral("Right"), Position(i));
    }
    step(QStringLiteral("Right"), kPageLabel);
    step(QStringLiteral("Right"), Position(0));
    // Down and up a row, past the grid's edge to the page label.
    step(QStringLiteral("Down"), Position(5));
    step(QStringLiteral("Down"), kPageLabel);
    step(QStringLiteral("Left"), Position(9));
    step(QStringLiteral("Up"), Position(4));
    step(QStringLiteral("Up"), kPageLabel);
    step(QStringLiteral("Home"), Position(0));
    step(QStringLiteral("End"), Position(9));
    // A page turn renames the page label and the positions.
    key(QStringLiteral("Next"));
    EXPECT_TRUE(events->waitName(QStringLiteral("label"), QStringLiteral("ページ 2")));
    key(QStringLiteral("Prior"));
    EXPECT_TRUE(events->waitName(QStringLiteral("push button"), QStringLiteral("Alpha")));
    // The type switch renames the window.
    ASSERT_NO_FATAL_FAILURE(tabTo(QStringLiteral("push button\t待機モード\t")));
    key(QStringLiteral("space"));
    EXPECT_TRUE(events->waitName(QStringLiteral("frame"),
                                 QStringLiteral("トヴィクスランチ（待機モード）")));
    EXPECT_TRUE(program.terminate()) << program.describe();
}

TEST_F(KeyboardFocus, TheLargeColumnAndThePageList) {
    RunningProgram program;
    ASSERT_NO_FATAL_FAILURE(start(program, "StartMode=1\n[VIEWMODE]\nLanchMode=0\n"));
    ASSERT_NO_FATAL_FAILURE(tabTo(Position(0)));
    for (int i = 1; i < 10; ++i) {
        step(QStringLiteral("Down"), Position(i));
    }
    step(QStringLiteral("Down"), QStringLiteral("combo box\t1 ページ\t"));
    step(QStringLiteral("Tab"), Position(0));
    step(QStringLiteral("Up"), QStringLiteral("combo box\t1 ページ\t"));
    step(QStringLiteral("Tab"), Position(0));
    step(QStringLiteral("End"), Position(9));
    step(QStringLiteral("Left"), Position(8));
    EXPECT_TRUE(program.terminate()) << program.describe();
}

TEST_F(KeyboardFocus, EveryListOfTheDialogs) {
    RunningProgram program;
    ASSERT_NO_FATAL_FAILURE(start(program, "StartMode=1\n[VIEWMODE]\nLanchMode=1\n"));

    // The organiser's lines: a page's separator, then its slots; the
    // button after the list closes the walk.
    ASSERT_TRUE(session.press(QStringLiteral("push button"),
                              QStringLiteral("アプリケーションの登録、、修正、並び替え")));
    ASSERT_TRUE(w.waitFocused(QStringLiteral("アプリケーションの登録・整理")));
    ASSERT_NO_FATAL_FAILURE(settle(QStringLiteral("list\t登録の一覧\t")));
    step(QStringLiteral("Down"), QStringLiteral("list item\tAlpha\tNo.1"));
    step(QStringLiteral("Down"), QStringLiteral("list item\tメモ帳\tNo.2"));
    step(QStringLiteral("Down"), QStringLiteral("list item\t( none )\tNo.3"));
    step(QStringLiteral("Up"), QStringLiteral("list item\tメモ帳\tNo.2"));
    step(QStringLiteral("Tab"), QStringLiteral("push button\t▲ 上に移動\t"));
    key(QStringLiteral("Escape"));
    ASSERT_TRUE(w.waitGone(QStringLiteral("アプリケーションの登録・整理")));

    // The help window's rows: each step reaches another one; the check box
    // after the list closes the walk.
    ASSERT_TRUE(w.waitFocused(kMainTitle));
    ASSERT_TRUE(session.press(QStringLiteral("push button"), QStringLiteral("コマンド一覧")));
    ASSERT_TRUE(w.waitFocused(QStringLiteral("コマンドヘルプ")));
    ASSERT_NO_FATAL_FAILURE(settle(QStringLiteral("tree\tコマンドの一覧\t")));
    QString previous;
    for (int i = 0; i < 3; ++i) {
        key(QStringLiteral("Down"));
        const std::optional<QString> focus = events->nextFocus();
        ASSERT_TRUE(focus);
        EXPECT_TRUE(focus->startsWith(QLatin1String("table cell\t"))) << focus->toStdString();
        const QString name = focus->section(u'\t', 1, 1);
        EXPECT_FALSE(name.isEmpty());
        EXPECT_NE(name.toStdString(), previous.toStdString()) << "step " << i;
        previous = name;
    }
    step(QStringLiteral("Tab"),
         QStringLiteral("check box\tWindowを閉じた後すぐに選択されたコマンドを実行\t"));
    key(QStringLiteral("alt+c"));
    ASSERT_TRUE(w.waitGone(QStringLiteral("コマンドヘルプ")));

    // The file picker of an empty slot's registration: its folder list
    // (the current folder's subfolders below it) and its file list.
    ASSERT_TRUE(w.waitFocused(kMainTitle));
    ASSERT_TRUE(session.press(QStringLiteral("push button"), QStringLiteral("( none )")));
    ASSERT_TRUE(w.waitFocused(QStringLiteral("アプリケーションの登録")));
    ASSERT_TRUE(session.press(QStringLiteral("push button"), QStringLiteral("参照")));
    ASSERT_TRUE(w.waitFocused(QStringLiteral("実行ファイルの参照")));
    // It opens with the drive list's focus, the folder list's row first.
    ASSERT_NO_FATAL_FAILURE(settle(QStringLiteral("combo box\t"), true));
    ASSERT_NO_FATAL_FAILURE(tabToList(QStringLiteral("tree\tフォルダ\t")));
    step(QStringLiteral("Down"), QStringLiteral("table cell\ta\t"));
    step(QStringLiteral("Down"), QStringLiteral("table cell\tb\t"));
    step(QStringLiteral("Down"), QStringLiteral("table cell\tc\t"));
    ASSERT_NO_FATAL_FAILURE(tabToList(QStringLiteral("list\tファイル\t")));
    step(QStringLiteral("Down"), QStringLiteral("list item\ty\t"));
    step(QStringLiteral("Down"), QStringLiteral("list item\tz\t"));
    step(QStringLiteral("Up"), QStringLiteral("list item\ty\t"));
    key(QStringLiteral("Escape"));
    ASSERT_TRUE(w.waitGone(QStringLiteral("実行ファイルの参照")));
    key(QStringLiteral("Escape"));
    ASSERT_TRUE(w.waitGone(QStringLiteral("アプリケーションの登録")));
    EXPECT_TRUE(program.terminate()) << program.describe();
}

}  // namespace
}  // namespace tovix
