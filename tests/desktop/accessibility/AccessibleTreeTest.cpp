// The real program as a screen reader finds it: every window's accessible
// tree walked through pyatspi, in the main window's every type and style
// and in every dialog and picker opened from it. No showing object that
// takes the focus goes without a name, and every launcher position is a
// push button named by its slot's title.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <vector>

#include "AccessibilitySession.h"
#include "ProgramStore.h"
#include "ProgramWindows.h"
#include "RunTool.h"
#include "RunningProgram.h"
#include "WaitUntil.h"

namespace tovix {
namespace {

const QString kMainTitle = QStringLiteral("トヴィクスランチ");

// Page 1's titles: plain, Japanese, with an ampersand, and empty slots.
const QByteArray kSlots =
    "[USERCOMMAND_1]\nNAME_1=Alpha\nCMD_1=ALPHA\nRUN_1=/bin/true\n"
    "NAME_2=メモ帳\nCMD_2=MEMO\nRUN_2=/bin/true\n"
    "NAME_4=Tom & Jerry\nCMD_4=TJ\nRUN_4=/bin/true\n";
const QString kTitles[10] = {QStringLiteral("Alpha"),    QStringLiteral("メモ帳"),
                             QStringLiteral("( none )"), QStringLiteral("Tom & Jerry"),
                             QStringLiteral("( none )"), QStringLiteral("( none )"),
                             QStringLiteral("( none )"), QStringLiteral("( none )"),
                             QStringLiteral("( none )"), QStringLiteral("( none )")};

struct Row {
    QString window;
    QString role;
    QString name;
    QString description;
    bool showing = false;
    bool focusable = false;
};

std::vector<Row> Rows(const QStringList& lines) {
    std::vector<Row> rows;
    for (const QString& line : lines) {
        const QJsonObject o = QJsonDocument::fromJson(line.toUtf8()).object();
        rows.push_back({o.value(u"window").toString(), o.value(u"role").toString(),
                        o.value(u"name").toString(), o.value(u"description").toString(),
                        o.value(u"showing").toBool(), o.value(u"focusable").toBool()});
    }
    return rows;
}

struct AccessibleTree : ::testing::Test {
    ProgramWindows w;
    AccessibilitySession session;

    void SetUp() override {
        ASSERT_TRUE(w.x.connected());
        ASSERT_TRUE(session.started());
        ASSERT_TRUE(session.setEnabled(true));
    }

    void start(RunningProgram& program, const QByteArray& settings) {
        SeedStore("[Password]\nVersion=1.10\n" + settings);
        ASSERT_TRUE(program.start(session.environment()));
        ASSERT_TRUE(w.waitShown(kMainTitle)) << program.describe();
        ASSERT_TRUE(session.waitRegistered()) << program.describe();
    }

    // The rows of the windows whose accessible name is `title` (or begins
    // with it), once there are some.
    std::vector<Row> windowRows(const QString& title, bool exactly = false) const {
        std::vector<Row> found;
        WaitUntil(
            [&] {
                found.clear();
                for (const Row& row : Rows(session.tree())) {
                    if (exactly ? row.window == title : row.window.startsWith(title)) {
                        found.push_back(row);
                    }
                }
                return !found.empty();
            },
            30000);
        return found;
    }

    // No showing object that takes the focus goes without a name.
    void expectNamed(const QString& title, const char* where, bool exactly = false) const {
        SCOPED_TRACE(where);
        const std::vector<Row> rows = windowRows(title, exactly);
        ASSERT_FALSE(rows.empty()) << title.toStdString();
        for (const Row& row : rows) {
            if (row.showing && row.focusable) {
                EXPECT_FALSE(row.name.isEmpty())
                    << "a " << row.role.toStdString() << " without a name in "
                    << row.window.toStdString() << " (" << row.description.toStdString() << ")";
            }
        }
    }

    // The ten positions of page 1, in their order, are push buttons named
    // by their titles.
    void expectPositions(const QString& title) const {
        const std::vector<Row> rows = windowRows(title);
        std::vector<QString> names(10);
        for (const Row& row : rows) {
            for (int i = 0; i < 10; ++i) {
                if (row.showing &&
                    row.description == QStringLiteral("ページ 1、%1 番目、No.%1").arg(i + 1)) {
                    EXPECT_EQ(row.role, QStringLiteral("push button")) << i;
                    names[static_cast<std::size_t>(i)] = row.name;
                }
            }
        }
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(names[static_cast<std::size_t>(i)], kTitles[i]) << "position " << i + 1;
        }
    }

    void press(const QString& role, const QString& name) {
        ASSERT_TRUE(session.press(role, name)) << role.toStdString() << " " << name.toStdString();
    }
    void key(const QString& name) {
        ASSERT_TRUE(RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), name}));
    }
};

TEST_F(AccessibleTree, TheMainWindowInEveryTypeAndStyle) {
    const struct Case {
        const char* name;
        const char* settings;
        const char* window;
        bool positions;
    } cases[] = {
        {"standby", "[STARTDATA]\nStartMode=0\n", "トヴィクスランチ（待機モード）", false},
        {"large style", "[STARTDATA]\nStartMode=1\n[VIEWMODE]\nLanchMode=0\n",
         "トヴィクスランチ（ランチャーモード・ラージモード）", true},
        {"compact style", "[STARTDATA]\nStartMode=1\n[VIEWMODE]\nLanchMode=1\n",
         "トヴィクスランチ（ランチャーモード・コンパクトモード）", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunningProgram program;
        ASSERT_NO_FATAL_FAILURE(start(program, QByteArray(c.settings) + kSlots));
        const QString window = QString::fromUtf8(c.window);
        expectNamed(window, c.name);
        if (c.positions) {
            expectPositions(window);
        }
        EXPECT_TRUE(program.terminate()) << program.describe();
    }
}

TEST_F(AccessibleTree, EveryDialogAndPickerOpenedFromTheMainWindow) {
    RunningProgram program;
    ASSERT_NO_FATAL_FAILURE(
        start(program, "[STARTDATA]\nStartMode=1\n[VIEWMODE]\nLanchMode=1\n" + kSlots));

    // The command input window, opened and closed by its tool button.
    press(QStringLiteral("push button"), QStringLiteral("コマンド入力 WInodow"));
    ASSERT_TRUE(w.waitShown(QStringLiteral("コマンド入力モード")));
    expectNamed(QStringLiteral("コマンド入力モード"), "command input");
    press(QStringLiteral("push button"), QStringLiteral("コマンド入力 WInodow"));
    ASSERT_TRUE(w.waitGone(QStringLiteral("コマンド入力モード")));

    // The help window with either list.
    press(QStringLiteral("push button"), QStringLiteral("コマンド一覧"));
    ASSERT_TRUE(w.waitFocused(QStringLiteral("コマンドヘルプ")));
    expectNamed(QStringLiteral("コマンドヘルプ"), "help, the built-in words");
    press(QStringLiteral("radio button"), QStringLiteral("ユーザー定義コマンド"));
    expectNamed(QStringLiteral("コマンドヘルプ"), "help, the registered commands");
    // Esc does nothing there; Alt+C is its Cancel.
    key(QStringLiteral("alt+c"));
    ASSERT_TRUE(w.waitGone(QStringLiteral("コマンドヘルプ")));

    // The organiser.
    press(QStringLiteral("push button"),
          QStringLiteral("アプリケーションの登録、、修正、並び替え"));
    ASSERT_TRUE(w.waitFocused(QStringLiteral("アプリケーションの登録・整理")));
    expectNamed(QStringLiteral("アプリケーションの登録・整理"), "organiser");
    // Each slot's line says its number.
    const std::vector<Row> lines = windowRows(QStringLiteral("アプリケーションの登録・整理"));
    const auto line = [&](const QString& name) {
        for (const Row& row : lines) {
            if (row.role == QStringLiteral("list item") && row.name == name) {
                return row.description.toStdString();
            }
        }
        return std::string("<no such line>");
    };
    EXPECT_EQ(line(QStringLiteral("Alpha")), "No.1");
    EXPECT_EQ(line(QStringLiteral("Tom & Jerry")), "No.4");
    key(QStringLiteral("Escape"));
    ASSERT_TRUE(w.waitGone(QStringLiteral("アプリケーションの登録・整理")));

    // The settings dialog, page by page, and the folder picker of its file
    // search page.
    press(QStringLiteral("push button"), QStringLiteral("環境設定"));
    ASSERT_TRUE(w.waitFocused(QStringLiteral("環境設定")));
    for (const char* page : {"実行設定", "起動設定", "表示設定", "ホットキー", "アプリ登録",
                             "システムの監視", "ファイル検索"}) {
        press(QStringLiteral("page tab"), QString::fromUtf8(page));
        expectNamed(QStringLiteral("環境設定"), page);
    }
    // The folder picker is captioned with the program's title alone.
    press(QStringLiteral("push button"), QStringLiteral("参照"));
    expectNamed(kMainTitle, "folder picker", true);
    key(QStringLiteral("Escape"));
    ASSERT_TRUE(
        WaitUntil([&] { return w.window(QStringLiteral("環境設定")) == w.x.activeWindow(); }));
    // Esc does nothing there either.
    key(QStringLiteral("alt+c"));
    ASSERT_TRUE(w.waitGone(QStringLiteral("環境設定")));

    // The registration dialog of an empty slot, and its file picker.
    press(QStringLiteral("push button"), QStringLiteral("( none )"));
    ASSERT_TRUE(w.waitFocused(QStringLiteral("アプリケーションの登録")));
    expectNamed(QStringLiteral("アプリケーションの登録"), "registration");
    press(QStringLiteral("push button"), QStringLiteral("参照"));
    ASSERT_TRUE(w.waitFocused(QStringLiteral("実行ファイルの参照")));
    expectNamed(QStringLiteral("実行ファイルの参照"), "file picker");
    key(QStringLiteral("Escape"));
    ASSERT_TRUE(w.waitGone(QStringLiteral("実行ファイルの参照")));
    key(QStringLiteral("Escape"));
    ASSERT_TRUE(w.waitGone(QStringLiteral("アプリケーションの登録")));

    EXPECT_TRUE(program.terminate()) << program.describe();
}

}  // namespace
}  // namespace tovix
