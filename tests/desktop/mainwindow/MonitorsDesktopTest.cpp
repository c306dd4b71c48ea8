// The real tovixlanch program on a private desktop of two RandR monitors
// side by side (M1 1280 x 800 at 0, 0 with the server's output; M2 1024 x 768
// at 1280, 0, declared with xrandr --setmonitor) and tint2 at the bottom of
// M2 only: dragging onto M2, the corner snap of DoNotMove on each monitor
// clear of that monitor's panel alone, the type switch in each monitor's
// corner, the corner recall on M2, the command input window on the main
// window's monitor (on the pointer's while the main window is hidden), a
// dialog centred on its opener's monitor, a stored position off every
// monitor, and M2 going away (with a dialog on it) and coming back while
// the program runs.
// Driven with xdotool and xrandr, checked from the X side.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRect>
#include <cstdio>
#include <cstdlib>

#include "ProgramStore.h"
#include "RunTool.h"
#include "RunningProgram.h"
#include "WaitUntil.h"
#include "X11TestClient.h"

namespace tovix {
namespace {

const QString kMainTitle = QStringLiteral("トヴィクスランチ");
const QString kCommandTitle = QStringLiteral("コマンド入力モード");
const QString kOrganiserTitle = QStringLiteral("アプリケーションの登録・整理");
// The organiser's tool button, from the main window's top-left corner.
constexpr QPoint kOrganiserButton(52, 12);
constexpr QSize kStandby(186, 24);
// The drag label LabelDrag(0) covers the window's first 16 x 12 pixels.
constexpr QPoint kOnLabel(8, 5);
// The two monitors and what the panel (30 pixels at M2's bottom) leaves.
const QRect kM1(0, 0, 1280, 800);
const QRect kM2(1280, 0, 1024, 768);
const QRect kM2Work(1280, 0, 1024, 738);
const QString kM2Geometry = QStringLiteral("1024/270x768/203+1280+0");

bool Xdotool(const QStringList& arguments) {
    return RunTool(QStringLiteral("xdotool"), arguments);
}

bool Xrandr(const QStringList& arguments) {
    return RunTool(QStringLiteral("xrandr"), arguments);
}

// Twips of a pixel position at 96 dots per inch.
QByteArray Twips(int pixels) {
    return QByteArray::number(pixels * 15);
}

void Seed(const QByteArray& text) {
    SeedStore("[Password]\nVersion=1.10\n" + text);
}

QRect InCorner(const QRect& area, bool right, bool bottom, QSize size) {
    return QRect(QPoint(right ? area.right() + 1 - size.width() : area.left(),
                        bottom ? area.bottom() + 1 - size.height() : area.top()),
                 size);
}

struct MonitorsDesktop : ::testing::Test {
    X11TestClient x;

    void SetUp() override {
        ASSERT_TRUE(x.connected());
        ASSERT_EQ(x.screen(), QRect(0, 0, 2304, 800)) << "the harness declares the two monitors";
    }
    void TearDown() override {
        // M2 back for the next test, whatever this one did to it.
        Xrandr({QStringLiteral("--setmonitor"), QStringLiteral("M2"), kM2Geometry,
                QStringLiteral("none")});
    }

    std::optional<QRect> outer(const QString& title) const {
        const xcb_window_t w = x.clientNamed(title);
        if (w == 0 || !x.viewable(w)) {
            return std::nullopt;
        }
        const std::optional<QRect> client = x.rootGeometry(w);
        return client ? std::optional(client->marginsAdded(x.frameExtents(w))) : std::nullopt;
    }
    bool shown(const QString& title) const { return outer(title).has_value(); }
    bool settlesAt(const QString& title, const QRect& expected, int milliseconds = 15000) const {
        return WaitUntil([&] { return outer(title) == expected; }, milliseconds);
    }
    std::string where(const QString& title) const {
        const std::optional<QRect> r = outer(title);
        if (!r) {
            return "not shown";
        }
        return QStringLiteral("at %1,%2 %3x%4")
            .arg(r->x())
            .arg(r->y())
            .arg(r->width())
            .arg(r->height())
            .toStdString();
    }
    void pointerTo(QPoint p) {
        ASSERT_TRUE(
            Xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())}));
    }
    void mouse(const char* action) {
        ASSERT_TRUE(Xdotool({QString::fromLatin1(action), QStringLiteral("1")}));
    }
    // A drag by the first drag label from where the window stands to the
    // pointer position to, in a few steps.
    void drag(const QRect& from, QPoint to) {
        pointerTo(from.topLeft() + kOnLabel);
        mouse("mousedown");
        const QPoint start = from.topLeft() + kOnLabel;
        for (int step = 1; step <= 4; ++step) {
            pointerTo(start + (to - start) * step / 4);
        }
        mouse("mouseup");
    }
};

TEST_F(MonitorsDesktop, TheWindowIsDraggedOntoTheSecondMonitor) {
    Seed("[STARTDATA]\nStartMode=0\nStartPos=0\n");
    pointerTo(kM1.center());
    RunningProgram program;
    ASSERT_TRUE(program.start());
    const QRect start = InCorner(kM1, false, false, kStandby);
    ASSERT_TRUE(settlesAt(kMainTitle, start)) << where(kMainTitle);
    const QPoint drop(1700, 300);
    drag(start, drop);
    EXPECT_TRUE(settlesAt(kMainTitle, QRect(drop - kOnLabel, kStandby))) << where(kMainTitle);
    // Pulled far past M2's right edge it stops at that edge, not at M1's.
    drag(QRect(drop - kOnLabel, kStandby), QPoint(2303, 300));
    EXPECT_TRUE(
        settlesAt(kMainTitle,
                  QRect(QPoint(kM2.right() + 1 - kStandby.width(), 300 - kOnLabel.y()), kStandby)))
        << where(kMainTitle);
    ASSERT_TRUE(program.terminate());
}

TEST_F(MonitorsDesktop, DoNotMoveSnapsIntoEachCornerOfEachMonitorClearOfItsOwnPanel) {
    Seed("[STARTDATA]\nStartMode=0\nStartPos=0\n[VIEWMODE]\nDoNotMove=1\n");
    pointerTo(kM1.center());
    RunningProgram program;
    ASSERT_TRUE(program.start());
    QRect at = InCorner(kM1, false, false, kStandby);
    ASSERT_TRUE(settlesAt(kMainTitle, at)) << where(kMainTitle);
    struct Corner {
        const char* name;
        QRect monitor;
        QRect clear;  // the monitor less its own panel
        bool right;
        bool bottom;
    };
    // M1 has no panel of its own: its bottom corners reach its bottom edge,
    // not the height of M2's panel.
    const Corner corners[] = {
        {"M1 bottom-right", kM1, kM1, true, true},
        {"M1 top-right", kM1, kM1, true, false},
        {"M2 top-left", kM2, kM2Work, false, false},
        {"M2 bottom-left", kM2, kM2Work, false, true},
        {"M2 bottom-right", kM2, kM2Work, true, true},
        {"M2 top-right", kM2, kM2Work, true, false},
        {"M1 bottom-left", kM1, kM1, false, true},
        {"M1 top-left", kM1, kM1, false, false},
    };
    for (const Corner& c : corners) {
        SCOPED_TRACE(c.name);
        // Dropped well inside that quarter of the monitor.
        const QPoint drop(c.monitor.left() + c.monitor.width() * (c.right ? 3 : 1) / 4,
                          c.monitor.top() + c.monitor.height() * (c.bottom ? 3 : 1) / 4);
        drag(at, drop);
        const QRect expected = InCorner(c.clear, c.right, c.bottom, kStandby);
        EXPECT_TRUE(settlesAt(kMainTitle, expected)) << where(kMainTitle);
        at = outer(kMainTitle).value_or(expected);
    }
    ASSERT_TRUE(program.terminate());
}

TEST_F(MonitorsDesktop, TheCornersOfTheSecondMonitorRecallTheWindow) {
    Seed(
        "[STARTDATA]\nStartHide=1\nStartMode=0\nStartPos=0\n[VIEWMODE]\nMouseView=1\n"
        "MouseViewPos_0=1\nMouseViewPos_1=1\nMouseViewPos_2=1\nMouseViewPos_3=1\n"
        "[HOTKEY]\nUSE_HOTKEY_VIEWMODE=1\nHOTKEY_VIEWMODE=72\n");
    pointerTo(kM1.center());
    RunningProgram program;
    ASSERT_TRUE(program.start());
    const auto hide = [&] {
        pointerTo(kM2.center());
        ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+h")}));
        ASSERT_TRUE(WaitUntil([&] { return !shown(kMainTitle); })) << where(kMainTitle);
    };
    // The top edge of M2 is no corner (before, the whole of it beyond M1's
    // width recalled the window).
    pointerTo(QPoint(1700, 0));
    EXPECT_TRUE(HoldsThroughout([&] { return !shown(kMainTitle); }, 1500));
    // M2's outer corners, clear of M2's panel.
    pointerTo(QPoint(kM2.right(), 0));
    EXPECT_TRUE(settlesAt(kMainTitle, InCorner(kM2Work, true, false, kStandby)))
        << where(kMainTitle);
    hide();
    pointerTo(QPoint(kM2.right(), kM2.bottom()));
    EXPECT_TRUE(settlesAt(kMainTitle, InCorner(kM2Work, true, true, kStandby)))
        << where(kMainTitle);
    hide();
    // With the window on M2, M2's inner corner beside M1 counts too, and
    // M1's inner corner beside M2 does not.
    pointerTo(QPoint(kM1.right(), 0));
    EXPECT_TRUE(HoldsThroughout([&] { return !shown(kMainTitle); }, 1500));
    pointerTo(QPoint(kM2.left(), 0));
    EXPECT_TRUE(settlesAt(kMainTitle, InCorner(kM2Work, false, false, kStandby)))
        << where(kMainTitle);
    ASSERT_TRUE(program.terminate());
}

TEST_F(MonitorsDesktop, TheCommandWindowOpensOnTheMainWindowsMonitor) {
    // The main window where it was closed, on M2; the command window at
    // the top-left corner (CommandStartPos 1) of that monitor.
    Seed("[STARTDATA]\nStartMode=0\nStartPos=4\n[WINDOW]\nMAIN_LEFT=" + Twips(1700) +
         "\nMAIN_TOP=" + Twips(400) +
         "\n[VIEWMODE]\nCommandStartPos=1\n[HOTKEY]\nUSE_HOTKEY_COMMANDVIEW=1\n"
         "HOTKEY_COMMANDVIEW=67\n");
    pointerTo(kM1.center());
    RunningProgram program;
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(settlesAt(kMainTitle, QRect(QPoint(1700, 400), kStandby))) << where(kMainTitle);
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+c")}));
    EXPECT_TRUE(WaitUntil([&] {
        const std::optional<QRect> r = outer(kCommandTitle);
        return r && r->topLeft() == kM2.topLeft();
    })) << where(kCommandTitle);
    ASSERT_TRUE(program.terminate());
}

TEST_F(MonitorsDesktop, TheCommandWindowOfAHiddenMainWindowOpensOnThePointersMonitor) {
    // Started hidden (the hot key CTRL+ALT+H can bring it back), in M1's
    // bottom-right corner, away from where the command window opens.
    Seed(
        "[STARTDATA]\nStartHide=1\nStartMode=0\nStartPos=3\n[VIEWMODE]\nCommandStartPos=1\n"
        "[HOTKEY]\nUSE_HOTKEY_VIEWMODE=1\nHOTKEY_VIEWMODE=72\nUSE_HOTKEY_COMMANDVIEW=1\n"
        "HOTKEY_COMMANDVIEW=67\n");
    pointerTo(kM1.center());
    RunningProgram program;
    ASSERT_TRUE(program.start());
    struct Case {
        const char* name;
        QPoint pointer;
        QPoint topLeft;
    };
    const Case cases[] = {
        {"pointer on M2", kM2.center(), kM2.topLeft()},
        {"pointer on M1", kM1.center(), kM1.topLeft()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pointerTo(c.pointer);
        // The program grabs its hot keys in its own time after the start:
        // the key is pressed until the command window shows, a few times at
        // most.
        bool answered = false;
        for (int press = 0; press < 5 && !answered; ++press) {
            ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+c")}));
            answered = WaitUntil([&] { return shown(kCommandTitle); }, 1000);
        }
        ASSERT_TRUE(answered) << "the command window did not open";
        EXPECT_TRUE(WaitUntil([&] {
            const std::optional<QRect> r = outer(kCommandTitle);
            return r && r->topLeft() == c.topLeft;
        })) << where(kCommandTitle);
        EXPECT_FALSE(shown(kMainTitle)) << where(kMainTitle);
        ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+c")}));
        ASSERT_TRUE(WaitUntil([&] { return !shown(kCommandTitle); })) << where(kCommandTitle);
    }
    ASSERT_TRUE(program.terminate());
}

TEST_F(MonitorsDesktop, TheTypeSwitchKeepsTheWindowOnItsMonitorClearOfItsPanel) {
    struct Case {
        const char* name;
        QRect clear;  // the monitor less its own panel
        QByteArray view;
    };
    // In the bottom-right corner of each monitor: on M2 above M2's panel; on
    // M1 (no panel of its own, shorter M2 beside it) down to M1's bottom,
    // also by the corner rule of DoNotMove.
    const Case cases[] = {
        {"M2, above its panel", kM2Work, "DoNotMove=0\n"},
        {"M1, DoNotMove", kM1, "DoNotMove=1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect standby = InCorner(c.clear, true, true, kStandby);
        Seed("[STARTDATA]\nStartMode=0\nStartPos=4\n[WINDOW]\nMAIN_LEFT=" + Twips(standby.left()) +
             "\nMAIN_TOP=" + Twips(standby.top()) + "\n[VIEWMODE]\nLanchMode=1\n" + c.view +
             "[HOTKEY]\nUSE_HOTKEY_VIEWSTYLE=1\nHOTKEY_VIEWSTYLE=86\n");
        pointerTo(kM1.center());
        RunningProgram program;
        ASSERT_TRUE(program.start());
        ASSERT_TRUE(settlesAt(kMainTitle, standby)) << where(kMainTitle);
        // The launcher type stands in the same corner.
        ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+v")}));
        EXPECT_TRUE(WaitUntil([&] {
            const std::optional<QRect> r = outer(kMainTitle);
            return r && r->height() > kStandby.height() &&
                   *r == InCorner(c.clear, true, true, r->size());
        })) << where(kMainTitle);
        // And back to standby where it began.
        ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+v")}));
        EXPECT_TRUE(settlesAt(kMainTitle, standby)) << where(kMainTitle);
        ASSERT_TRUE(program.terminate());
    }
}

TEST_F(MonitorsDesktop, AStoredPositionOffEveryMonitorOpensOnTheNearest) {
    struct Case {
        const char* name;
        bool withoutM2;
        QPoint stored;
        QPoint opensAt;
    };
    const Case cases[] = {
        // Closed on M2, started while M2 is away: at M1's near edge.
        {"on M2 while M2 is away", true, {1700, 400}, {kM1.right() + 1 - kStandby.width(), 400}},
        // Beyond the desktop's right edge: onto M2, not the primary M1.
        {"beyond M2's right edge", false, {2400, 300}, {kM2.right() + 1 - kStandby.width(), 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Xrandr(c.withoutM2
                               ? QStringList{QStringLiteral("--delmonitor"), QStringLiteral("M2")}
                               : QStringList{QStringLiteral("--setmonitor"), QStringLiteral("M2"),
                                             kM2Geometry, QStringLiteral("none")}));
        Seed("[STARTDATA]\nStartMode=0\nStartPos=4\n[WINDOW]\nMAIN_LEFT=" + Twips(c.stored.x()) +
             "\nMAIN_TOP=" + Twips(c.stored.y()) + "\n");
        pointerTo(kM1.center());
        RunningProgram program;
        ASSERT_TRUE(program.start());
        EXPECT_TRUE(settlesAt(kMainTitle, QRect(c.opensAt, kStandby))) << where(kMainTitle);
        ASSERT_TRUE(program.terminate());
    }
}

TEST_F(MonitorsDesktop, ADialogOpensCentredOnTheMonitorOfTheWindowThatOpensIt) {
    Seed("[STARTDATA]\nStartMode=0\nStartPos=4\n[WINDOW]\nMAIN_LEFT=" + Twips(1700) +
         "\nMAIN_TOP=" + Twips(400) + "\n");
    pointerTo(kM1.center());
    RunningProgram program;
    ASSERT_TRUE(program.start());
    const QRect main(QPoint(1700, 400), kStandby);
    ASSERT_TRUE(settlesAt(kMainTitle, main)) << where(kMainTitle);
    pointerTo(main.topLeft() + kOrganiserButton);
    mouse("click");
    // Never placed before: centred on M2, where the main window stands.
    EXPECT_TRUE(WaitUntil([&] {
        const std::optional<QRect> r = outer(kOrganiserTitle);
        return r && std::abs(r->center().x() - kM2.center().x()) <= 1 &&
               std::abs(r->center().y() - kM2.center().y()) <= 1;
    })) << where(kOrganiserTitle);
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    ASSERT_TRUE(WaitUntil([&] { return !shown(kOrganiserTitle); }));
    ASSERT_TRUE(program.terminate());
}

TEST_F(MonitorsDesktop, ADialogOnAMonitorThatGoesComesWhollyOntoTheOther) {
    Seed("[STARTDATA]\nStartMode=0\nStartPos=4\n[WINDOW]\nMAIN_LEFT=" + Twips(1700) +
         "\nMAIN_TOP=" + Twips(400) + "\n");
    pointerTo(kM1.center());
    RunningProgram program;
    ASSERT_TRUE(program.start());
    const QRect main(QPoint(1700, 400), kStandby);
    ASSERT_TRUE(settlesAt(kMainTitle, main)) << where(kMainTitle);
    pointerTo(main.topLeft() + kOrganiserButton);
    mouse("click");
    ASSERT_TRUE(WaitUntil([&] {
        const std::optional<QRect> r = outer(kOrganiserTitle);
        return r && kM2.contains(*r);
    })) << where(kOrganiserTitle);
    ASSERT_TRUE(Xrandr({QStringLiteral("--delmonitor"), QStringLiteral("M2")}));
    EXPECT_TRUE(WaitUntil([&] {
        const std::optional<QRect> r = outer(kOrganiserTitle);
        return r && kM1.contains(*r);
    })) << where(kOrganiserTitle);
    EXPECT_TRUE(WaitUntil([&] {
        const std::optional<QRect> r = outer(kMainTitle);
        return r && kM1.contains(*r);
    })) << where(kMainTitle);
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    ASSERT_TRUE(WaitUntil([&] { return !shown(kOrganiserTitle); }));
    ASSERT_TRUE(program.terminate());
}

TEST_F(MonitorsDesktop, AMonitorThatGoesTakesItsWindowAlongAndGivesItBack) {
    const QPoint onM2(1500, 300);
    Seed("[STARTDATA]\nStartMode=0\nStartPos=4\n[WINDOW]\nMAIN_LEFT=" + Twips(onM2.x()) +
         "\nMAIN_TOP=" + Twips(onM2.y()) + "\n");
    pointerTo(kM1.center());
    RunningProgram program;
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(settlesAt(kMainTitle, QRect(onM2, kStandby))) << where(kMainTitle);

    // M2 goes: the window comes onto M1, as far from M1's top-left corner
    // as it stood from M2's.
    const QRect moved(QPoint(onM2.x() - kM2.left(), onM2.y()), kStandby);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(Xrandr({QStringLiteral("--delmonitor"), QStringLiteral("M2")}));
    ASSERT_TRUE(WaitUntil([&] { return outer(kMainTitle) == moved; }, 5000)) << where(kMainTitle);
    const qint64 movedAfter = clock.elapsed();
    std::printf("monitor gone -> window moved onto the other: %lld ms\n",
                static_cast<long long>(movedAfter));
    RecordProperty("moved_after_ms", static_cast<int>(movedAfter));

    // M2 back: the window returns to where it stood on it.
    ASSERT_TRUE(Xrandr({QStringLiteral("--setmonitor"), QStringLiteral("M2"), kM2Geometry,
                        QStringLiteral("none")}));
    EXPECT_TRUE(settlesAt(kMainTitle, QRect(onM2, kStandby), 5000)) << where(kMainTitle);

    // Moved by the user while M2 is away, it stays where the user put it.
    ASSERT_TRUE(Xrandr({QStringLiteral("--delmonitor"), QStringLiteral("M2")}));
    ASSERT_TRUE(WaitUntil([&] { return outer(kMainTitle) == moved; }, 5000)) << where(kMainTitle);
    const QPoint put(600, 500);
    drag(moved, put);
    const QRect kept(put - kOnLabel, kStandby);
    ASSERT_TRUE(settlesAt(kMainTitle, kept)) << where(kMainTitle);
    ASSERT_TRUE(Xrandr({QStringLiteral("--setmonitor"), QStringLiteral("M2"), kM2Geometry,
                        QStringLiteral("none")}));
    EXPECT_TRUE(HoldsThroughout([&] { return outer(kMainTitle) == kept; }, 1500))
        << where(kMainTitle);
    ASSERT_TRUE(program.terminate());
}

}  // namespace
}  // namespace tovix
