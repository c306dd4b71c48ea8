// What the launcher's keys do on a position and on the compact style's
// page label, and what assistive technology says of the positions and the
// window.
#include <gtest/gtest.h>

#include "mainwindow/LauncherKeys.h"
#include "mainwindow/LauncherSpeech.h"

namespace tovix {
namespace {

using Kind = LauncherKeyAction::Kind;
using Key = LauncherKey;

// Checks the launcher's keyboard rules as plain functions: a key and the place it was pressed go
// in, and a LauncherKeyAction comes out that says what to do, with a position or a page step where
// one is needed. Positions count from 0 to 9, and the page label closes the ring between the last
// and the first. The speech tests then check the texts made from the same positions, counted from
// 1 for the listener, and from the window's mode and style.
LauncherKeyAction To(int position) {
    return {Kind::FocusPosition, position, 0};
}
const LauncherKeyAction kPageList{Kind::FocusPageList, 0, 0};
// A default-made action has to mean that nothing is done, since keys without a rule and positions
// out of range are compared with it.
const LauncherKeyAction kNothing{};

TEST(LauncherKeys, ThePositionsOfBothStyles) {
    struct Case {
        const char* name;
        Key key;
        int position;
        bool compact;
        LauncherKeyAction action;
    };
    // In the compact grid down adds 5 and up takes 5 away: 3 goes to 8, while 7 would reach 12,
    // past the last position, and goes to the page label instead. In the large column, up and down
    // move by one like left and right. Positions -1 and 10 give no action even for a key that has
    // one elsewhere.
    const Case cases[] = {
        // The compact grid: two rows of five.
        {"right along the row", Key::Right, 2, true, To(3)},
        {"right from a row's end to the next row", Key::Right, 4, true, To(5)},
        {"right from the last to the page label", Key::Right, 9, true, kPageList},
        {"left from the first to the page label", Key::Left, 0, true, kPageList},
        {"left back a row", Key::Left, 5, true, To(4)},
        {"down a row", Key::Down, 3, true, To(8)},
        {"down off the lower row", Key::Down, 7, true, kPageList},
        {"up a row", Key::Up, 6, true, To(1)},
        {"up off the upper row", Key::Up, 1, true, kPageList},
        {"home", Key::Home, 7, true, To(0)},
        {"end", Key::End, 2, true, To(9)},
        // The large column: every arrow walks it.
        {"down the column", Key::Down, 3, false, To(4)},
        {"down from the last", Key::Down, 9, false, kPageList},
        {"up from the first", Key::Up, 0, false, kPageList},
        {"right down the column", Key::Right, 0, false, To(1)},
        {"left up the column", Key::Left, 5, false, To(4)},
        // Both.
        {"page down", Key::PageDown, 4, false, {Kind::TurnPage, 0, 1}},
        {"page up", Key::PageUp, 4, true, {Kind::TurnPage, 0, -1}},
        {"return runs as a click", Key::Activate, 6, true, {Kind::Activate, 6, 0}},
        {"the menu key", Key::Menu, 8, false, {Kind::OpenMenu, 8, 0}},
        {"another key is the control's", Key::Other, 1, true, kNothing},
        {"no such position", Key::Activate, 10, true, kNothing},
        {"no position", Key::Right, -1, false, kNothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PositionKeyAction(c.key, c.position, c.compact), c.action);
    }
}

TEST(LauncherKeys, ThePageLabelBetweenTheLastPositionAndTheFirst) {
    struct Case {
        const char* name;
        Key key;
        LauncherKeyAction action;
    };
    // Up and down turn pages here instead of moving the focus, so only left, right, home and end
    // lead back to the positions.
    const Case cases[] = {
        {"up turns back", Key::Up, {Kind::TurnPage, 0, -1}},
        {"page up turns back", Key::PageUp, {Kind::TurnPage, 0, -1}},
        {"down turns on", Key::Down, {Kind::TurnPage, 0, 1}},
        {"page down turns on", Key::PageDown, {Kind::TurnPage, 0, 1}},
        {"return turns on, as the left button", Key::Activate, {Kind::TurnPage, 0, 1}},
        {"right to the first position", Key::Right, To(0)},
        {"home to the first position", Key::Home, To(0)},
        {"left to the last position", Key::Left, To(9)},
        {"end to the last position", Key::End, To(9)},
        {"the menu key is nothing", Key::Menu, kNothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PageLabelKeyAction(c.key), c.action);
    }
}

TEST(LauncherKeys, PagesTurnWithinTheTwenty) {
    // Pages stop at 1 and 20 and do not wrap round: a step on from 20 stays at 20.
    const struct {
        std::int16_t page;
        int step;
        std::int16_t after;
    } cases[] = {{1, 1, 2}, {5, -1, 4}, {20, 1, 20}, {1, -1, 1}, {19, 1, 20}};
    for (const auto& c : cases) {
        EXPECT_EQ(PageAfterStep(c.page, c.step), c.after) << c.page << " " << c.step;
    }
}

TEST(LauncherSpeech, NamesAndDescriptions) {
    EXPECT_EQ(PositionAccessibleName(QStringLiteral("メモ帳")), QStringLiteral("メモ帳"));
    EXPECT_EQ(PositionAccessibleName(QStringLiteral("Tom & Jerry")), QStringLiteral("Tom & Jerry"));
    // A position without a title still gets a spoken name.
    EXPECT_EQ(PositionAccessibleName(QString()), QStringLiteral("( none )"));
    // The position is passed counting from 0 and spoken counting from 1. The overall number has
    // ten positions to a page: (3 - 1) * 10 + 3 + 1 = 24, and the last is 19 * 10 + 9 + 1 = 200.
    EXPECT_EQ(PositionAccessibleDescription(3, 3), QStringLiteral("ページ 3、4 番目、No.24"));
    EXPECT_EQ(PositionAccessibleDescription(20, 9), QStringLiteral("ページ 20、10 番目、No.200"));
    const QString title = QStringLiteral("トヴィクスランチ");
    // With 0 as the second argument the window is in standby, and the name leaves out the style
    // although 1 is passed for it.
    EXPECT_EQ(MainWindowAccessibleName(title, 0, 1),
              QStringLiteral("トヴィクスランチ（待機モード）"));
    EXPECT_EQ(MainWindowAccessibleName(title, 1, 0),
              QStringLiteral("トヴィクスランチ（ランチャーモード・ラージモード）"));
    EXPECT_EQ(MainWindowAccessibleName(title, 1, 1),
              QStringLiteral("トヴィクスランチ（ランチャーモード・コンパクトモード）"));
}

}  // namespace
}  // namespace tovix
