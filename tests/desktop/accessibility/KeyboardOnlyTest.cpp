// The real program used with the keyboard alone (xdotool's keys, never
// the pointer), in both launcher styles: Tab reaches the first position,
// Return on the empty slot opens the registration dialog, the program
// registered there runs on Return, and the position's menu (the menu key,
// or Shift+F10) deletes it after the question. A screen reader's focus
// events tell the test where the focus stands.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "AccessibilitySession.h"
#include "ProgramStore.h"
#include "ProgramWindows.h"
#include "RunTool.h"
#include "RunningProgram.h"
#include "WaitUntil.h"
#include "platform/linux/XcbReply.h"

namespace tovix {
namespace {

const QString kMainTitle = QStringLiteral("トヴィクスランチ");
const QString kRegistrationTitle = QStringLiteral("アプリケーションの登録");
const QString kFirstPosition = QStringLiteral("push button\t( none )\tページ 1、1 番目、No.1");

struct KeyboardOnly : ::testing::Test {
    ProgramWindows w;
    AccessibilitySession session;
    QTemporaryDir records;

    void SetUp() override {
        ASSERT_TRUE(w.x.connected());
        ASSERT_TRUE(session.started());
        ASSERT_TRUE(session.setEnabled(true));
        ASSERT_TRUE(records.isValid());
    }
    void keys(const QStringList& names) {
        ASSERT_TRUE(RunTool(QStringLiteral("xdotool"), QStringList{QStringLiteral("key")} + names));
    }
    void type(const QString& text) {
        ASSERT_TRUE(RunTool(QStringLiteral("xdotool"), {QStringLiteral("type"), text}));
    }
    void waitFocus(AccessibilityEvents& events, const QString& wanted) {
        QStringList seen;
        for (int i = 0; i < 40; ++i) {
            const std::optional<QString> focus = events.nextFocus();
            ASSERT_TRUE(focus) << "waiting for " << wanted.toStdString() << " after "
                               << seen.join(QStringLiteral(" | ")).toStdString();
            if (*focus == wanted) {
                return;
            }
            seen << *focus;
        }
        FAIL() << "the focus never reached " << wanted.toStdString();
    }
    // The first position has the focus and the name.
    bool firstPositionFocused(const QString& name) const {
        for (const QString& line : session.tree()) {
            const QJsonObject o = QJsonDocument::fromJson(line.toUtf8()).object();
            if (o.value(u"description").toString() == QStringLiteral("ページ 1、1 番目、No.1") &&
                o.value(u"showing").toBool()) {
                return o.value(u"focused").toBool() && o.value(u"name").toString() == name;
            }
        }
        return false;
    }
    // How many unmanaged windows show on the root (a pop-up menu is one).
    std::size_t viewableWindows() const {
        xcb_connection_t* c = w.x.connection();
        std::size_t n = 0;
        const auto tree = xcbReply(xcb_query_tree_reply, c, xcb_query_tree(c, w.x.root()));
        if (!tree) {
            return n;
        }
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            const auto attributes = xcbReply(xcb_get_window_attributes_reply, c,
                                             xcb_get_window_attributes(c, children[i]));
            n += attributes && attributes->override_redirect &&
                         attributes->map_state == XCB_MAP_STATE_VIEWABLE
                     ? 1
                     : 0;
        }
        return n;
    }
    // Another window than the main window is active (a message box).
    bool anotherWindowActive() const {
        const xcb_window_t active = w.x.activeWindow();
        return active != 0 && active != w.window(kMainTitle);
    }
};

TEST_F(KeyboardOnly, RegisterRunAndDeleteAProgramInBothStyles) {
    const struct Case {
        const char* name;
        const char* style;
        // Tab stops from the Explorer button (the focus the window's
        // activation gives) to the first position.
        int tabs;
        const char* menuKey;
    } cases[] = {
        {"compact style", "1", 8, "Menu"},
        {"large style", "0", 9, "shift+F10"},
    };
    const QString recorder = QStringLiteral(TOVIX_RECORDER);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString record = records.filePath(QString::fromLatin1(c.name));
        AccessibilityEvents events(session);
        ASSERT_TRUE(events.ready());
        SeedStore(QByteArray("[Password]\nVersion=1.10\n[STARTDATA]\nStartMode=1\nStartPos=0\n"
                             "[VIEWMODE]\nLanchMode=") +
                  c.style + "\n");
        RunningProgram program;
        ASSERT_TRUE(program.start(
            session.environment() +
            RunningProgram::Environment{{QStringLiteral("TOVIX_RECORD_TO"), record}}));
        ASSERT_TRUE(w.waitFocused(kMainTitle)) << program.describe();

        // Tab to the first position; Return opens its registration.
        ASSERT_NO_FATAL_FAILURE(waitFocus(
            events, QStringLiteral("push button\tエクスプローラ、右クリックでドライブ選択\t")));
        for (int i = 0; i < c.tabs; ++i) {
            keys({QStringLiteral("Tab")});
        }
        ASSERT_NO_FATAL_FAILURE(waitFocus(events, kFirstPosition));
        keys({QStringLiteral("Return")});
        ASSERT_TRUE(w.waitFocused(kRegistrationTitle));
        ASSERT_NO_FATAL_FAILURE(waitFocus(events, QStringLiteral("text\tアプリケーション名\t")));
        type(QStringLiteral("Recorder"));
        keys({QStringLiteral("Tab")});
        ASSERT_NO_FATAL_FAILURE(waitFocus(events, QStringLiteral("text\tコマンド文字列\t")));
        type(QStringLiteral("REC"));
        keys({QStringLiteral("Tab")});
        ASSERT_NO_FATAL_FAILURE(waitFocus(events, QStringLiteral("text\t実行ファイル名\t")));
        type(recorder);
        keys({QStringLiteral("Return")});
        ASSERT_TRUE(w.waitGone(kRegistrationTitle));
        EXPECT_TRUE(WaitUntil([] {
            return Stored("USERCOMMAND_1", "NAME_1") == QStringLiteral("Recorder") &&
                   Stored("USERCOMMAND_1", "CMD_1") == QStringLiteral("REC");
        }));
        EXPECT_EQ(Stored("USERCOMMAND_1", "RUN_1"), recorder);

        // Back on the position, now named by its title: Return runs it.
        ASSERT_TRUE(w.waitFocused(kMainTitle));
        EXPECT_TRUE(WaitUntil([&] { return firstPositionFocused(QStringLiteral("Recorder")); }));
        keys({QStringLiteral("Return")});
        EXPECT_TRUE(WaitUntil([&] { return QFileInfo::exists(record); })) << program.describe();

        // Its menu deletes it, after the question (Yes is the default).
        const std::size_t shown = viewableWindows();
        keys({QString::fromLatin1(c.menuKey)});
        ASSERT_TRUE(WaitUntil([&] { return viewableWindows() > shown; }));
        keys({QStringLiteral("d")});
        ASSERT_TRUE(WaitUntil([&] { return anotherWindowActive(); }));
        keys({QStringLiteral("Return")});
        EXPECT_TRUE(WaitUntil(
            [] { return Stored("USERCOMMAND_1", "NAME_1") == QStringLiteral("<missing>"); }));
        // The focus is back on the position, empty again.
        EXPECT_TRUE(WaitUntil([&] { return firstPositionFocused(QStringLiteral("( none )")); }));
        EXPECT_TRUE(program.terminate()) << program.describe();
    }
}

}  // namespace
}  // namespace tovix
