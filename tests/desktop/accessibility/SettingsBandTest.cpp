// The real program's settings dialog and its pickers, pressed through the
// accessibility bus as a screen reader presses them: opened from the tool
// bar, the dialog stands outside the topmost band; after one of its pickers
// it stands in the band (_NET_WM_STATE_ABOVE, from the X side), above the
// program's other windows, and has the focus again.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <algorithm>

#include "AccessibilitySession.h"
#include "ProgramStore.h"
#include "ProgramWindows.h"
#include "RunTool.h"
#include "RunningProgram.h"
#include "WaitUntil.h"

namespace tovix {
namespace {

const QString kMainTitle = QStringLiteral("トヴィクスランチ");
const QString kSettingTitle = QStringLiteral("環境設定");

bool InTheBand(const X11TestClient& x, xcb_window_t window) {
    const std::vector<QByteArray> states = x.netWmState(window);
    return std::find(states.begin(), states.end(), QByteArray("_NET_WM_STATE_ABOVE")) !=
           states.end();
}

TEST(SettingsBand, AfterAPickerTheSettingsDialogStandsInTheTopmostBand) {
    ProgramWindows w;
    ASSERT_TRUE(w.x.connected());
    AccessibilitySession session;
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.setEnabled(true));
    // The launcher type, where the tool bar shows; an editor for files of
    // no program, which the first page's picker chooses.
    SeedStore("[Password]\nVersion=1.10\n[VIEWMODE]\nLanchMode=0\n[RUNDATA]\nUseEditor=1\n");
    RunningProgram program;
    ASSERT_TRUE(program.start(session.environment()));
    ASSERT_TRUE(w.waitShown(kMainTitle)) << program.describe();
    ASSERT_TRUE(session.waitRegistered()) << program.describe();
    const xcb_window_t main = w.window(kMainTitle);

    ASSERT_TRUE(session.press(QStringLiteral("push button"), kSettingTitle));
    ASSERT_TRUE(w.waitFocused(kSettingTitle));
    const xcb_window_t dialog = w.window(kSettingTitle);
    EXPECT_TRUE(HoldsThroughout([&] { return !InTheBand(w.x, dialog); }, 300))
        << "opened from the tool bar, out of the band";

    struct Case {
        const char* name;
        const char* page;
    };
    const Case cases[] = {
        {"the editor's file picker", "実行設定"},
        {"the search folder's folder picker", "ファイル検索"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(session.press(QStringLiteral("page tab"), QString::fromUtf8(c.page)));
        ASSERT_TRUE(session.press(QStringLiteral("push button"), QStringLiteral("参照")));
        // The picker is the program's window other than these two.
        xcb_window_t picker = XCB_WINDOW_NONE;
        ASSERT_TRUE(WaitUntil([&] {
            picker = w.x.activeWindow();
            return picker != XCB_WINDOW_NONE && picker != dialog && picker != main &&
                   w.x.viewable(picker);
        }));
        ASSERT_TRUE(
            RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")}));
        ASSERT_TRUE(WaitUntil([&] { return !w.x.viewable(picker); }));
        EXPECT_TRUE(WaitUntil([&] { return w.x.activeWindow() == dialog; }));
        EXPECT_TRUE(WaitUntil([&] { return InTheBand(w.x, dialog); }));
        EXPECT_TRUE(WaitUntil([&] { return w.x.standsAbove(dialog, main); }));
    }
    ASSERT_TRUE(
        RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+c")}));
    ASSERT_TRUE(w.waitGone(kSettingTitle));
    EXPECT_TRUE(program.terminate()) << program.describe();
}

}  // namespace
}  // namespace tovix
