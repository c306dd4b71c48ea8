// The real tovixlanch program on a private desktop (openbox, and tint2 on
// the edge the registration names): the corner watcher bringing the hidden
// main window and the command input window, dragging by a drag label, the
// hide button and the resource display, all driven with xdotool and
// checked from the X side.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include "ProgramStore.h"
#include "RunTool.h"
#include "RunningProgram.h"
#include "WaitUntil.h"
#include "X11TestClient.h"
#include "platform/linux/HeapGaugeBinding.h"

namespace tovix {
namespace {

const QString kMainTitle = QStringLiteral("トヴィクスランチ");
const QString kCommandTitle = QStringLiteral("コマンド入力モード");
// The main window: standby 186 x 24 pixels, compact launcher 186 x 109.
constexpr QSize kStandby(186, 24);
constexpr QSize kCompact(186, 109);
// The drag label LabelDrag(0) covers the window's first 16 x 12 pixels.
constexpr QPoint kOnLabel(8, 5);
// Every corner brings the main window; the show/hide hot key is CTRL+ALT+H.
const QByteArray kEveryCorner =
    "[VIEWMODE]\nMouseView=1\nMouseViewPos_0=1\nMouseViewPos_1=1\nMouseViewPos_2=1\n"
    "MouseViewPos_3=1\n[HOTKEY]\nUSE_HOTKEY_VIEWMODE=1\nHOTKEY_VIEWMODE=72\n";

bool Xdotool(const QStringList& arguments) {
    return RunTool(QStringLiteral("xdotool"), arguments);
}

void Seed(const QByteArray& text) {
    SeedStore("[Password]\nVersion=1.10\n" + text);
}

struct ToolBarDesktop : ::testing::Test {
    X11TestClient x;
    QRect screen;
    QRect work;

    void SetUp() override {
        ASSERT_TRUE(x.connected());
        screen = x.screen();
        work = x.workArea();
    }

    xcb_window_t window(const QString& title) const { return x.clientNamed(title); }
    bool shown(const QString& title) const {
        const xcb_window_t w = window(title);
        return w != 0 && x.viewable(w);
    }
    // The outer rectangle, frame included; nothing while it is not shown.
    std::optional<QRect> outer(const QString& title) const {
        const xcb_window_t w = window(title);
        if (w == 0 || !x.viewable(w)) {
            return std::nullopt;
        }
        const std::optional<QRect> client = x.rootGeometry(w);
        return client ? std::optional(client->marginsAdded(x.frameExtents(w))) : std::nullopt;
    }
    bool settlesAt(const QString& title, const QRect& expected) const {
        return WaitUntil([&] { return outer(title) == expected; });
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
    // A window of this size standing in a corner of the work area.
    QRect inCorner(bool right, bool bottom, QSize size) const {
        return QRect(QPoint(right ? work.right() + 1 - size.width() : work.left(),
                            bottom ? work.bottom() + 1 - size.height() : work.top()),
                     size);
    }
    void pointerTo(QPoint p) {
        ASSERT_TRUE(
            Xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())}));
    }
    void mouse(const char* action) {
        ASSERT_TRUE(Xdotool({QString::fromLatin1(action), QStringLiteral("1")}));
    }
    // Starts the program in the standby type in the top-left corner, with
    // the pointer in the middle of the screen; where the window settled.
    QRect startInStandby(RunningProgram& program, const QByteArray& settings) {
        Seed("[STARTDATA]\nStartMode=0\nStartPos=0\n" + settings);
        pointerTo(screen.center());
        program.start();
        const QRect start = inCorner(false, false, kStandby);
        EXPECT_TRUE(settlesAt(kMainTitle, start)) << where(kMainTitle);
        return start;
    }
    // The left button pressed on the window's first drag label.
    void pressLabel(const QRect& window) {
        pointerTo(window.topLeft() + kOnLabel);
        mouse("mousedown");
    }
    // Nothing is shown over a stretch of several timer ticks.
    bool staysHidden(const QString& title, int milliseconds) const {
        return HoldsThroughout([&] { return !shown(title); }, milliseconds);
    }
};

TEST_F(ToolBarDesktop, EveryCornerBringsTheHiddenWindowOncePerVisit) {
    Seed("[STARTDATA]\nStartHide=1\nStartMode=1\nStartPos=0\n" + kEveryCorner + "LanchMode=1\n");
    RunningProgram program;
    pointerTo(screen.center());
    program.start();

    struct Corner {
        const char* name;
        bool right;
        bool bottom;
    };
    // Each corner straight from the one before, and back to the first: the
    // window comes to each, after leaving the first too.
    const Corner corners[] = {{"top-left", false, false},
                              {"top-right", true, false},
                              {"bottom-right", true, true},
                              {"bottom-left", false, true},
                              {"top-left again", false, false}};
    bool first = true;
    for (const Corner& c : corners) {
        SCOPED_TRACE(c.name);
        pointerTo(QPoint(c.right ? screen.right() : 0, c.bottom ? screen.bottom() : 0));
        // It comes clear of the panel, back in the launcher type.
        EXPECT_TRUE(settlesAt(kMainTitle, inCorner(c.right, c.bottom, kCompact)))
            << where(kMainTitle);
        ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+h")}));
        ASSERT_TRUE(WaitUntil([&] { return !shown(kMainTitle); }));
        if (std::exchange(first, false)) {
            // Once per visit: hidden again with the pointer still there, it
            // stays hidden.
            EXPECT_TRUE(staysHidden(kMainTitle, 1500));
        }
    }
    ASSERT_TRUE(program.terminate());
}

// Started hidden in the standby type, the window comes with its own size;
// the hot key, which goes through the window's hook, hides it and shows it
// in place afterwards.
TEST_F(ToolBarDesktop, AWindowStartedHiddenComesWithItsSizeAndKeepsItsHook) {
    Seed("[STARTDATA]\nStartHide=1\nStartMode=0\nStartPos=0\n" + kEveryCorner);
    RunningProgram program;
    pointerTo(screen.center());
    program.start();
    pointerTo(QPoint(screen.right(), screen.bottom()));
    const QRect corner = inCorner(true, true, kStandby);
    ASSERT_TRUE(settlesAt(kMainTitle, corner)) << where(kMainTitle);
    pointerTo(screen.center());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+h")}));
        ASSERT_TRUE(WaitUntil([&] { return !shown(kMainTitle); }));
        ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+h")}));
        EXPECT_TRUE(settlesAt(kMainTitle, corner)) << where(kMainTitle);
    }
    ASSERT_TRUE(program.terminate());
}

TEST_F(ToolBarDesktop, TheCommandWindowComesToItsCorner) {
    Seed(
        "[STARTDATA]\nStartMode=0\nStartPos=2\n[VIEWMODE]\nCommandMouseView=1\n"
        "CommandMouseViewPos_1=1\n");
    RunningProgram program;
    pointerTo(screen.center());
    program.start();
    ASSERT_TRUE(settlesAt(kMainTitle, inCorner(false, true, kStandby))) << where(kMainTitle);
    EXPECT_FALSE(shown(kCommandTitle));
    pointerTo(QPoint(screen.right(), 0));
    ASSERT_TRUE(WaitUntil([&] {
        const std::optional<QRect> r = outer(kCommandTitle);
        return r && r->right() == work.right() && r->top() == work.top();
    })) << where(kCommandTitle);
    const std::vector<QByteArray> state = x.netWmState(window(kCommandTitle));
    EXPECT_NE(std::find(state.begin(), state.end(), "_NET_WM_STATE_ABOVE"), state.end());
    ASSERT_TRUE(program.terminate());
}

TEST_F(ToolBarDesktop, DraggingALabelMovesTheWindowAndEscapePutsItBack) {
    RunningProgram program;
    const QRect start = startInStandby(program, {});
    pressLabel(start);
    for (const QPoint step : {QPoint(40, 30), QPoint(160, 120), QPoint(300, 200)}) {
        pointerTo(start.topLeft() + kOnLabel + step);
        EXPECT_TRUE(settlesAt(kMainTitle, start.translated(step))) << where(kMainTitle);
    }
    mouse("mouseup");
    EXPECT_TRUE(settlesAt(kMainTitle, start.translated(300, 200))) << where(kMainTitle);

    // Escape during a drag: back where that drag began.
    const QRect dropped = start.translated(300, 200);
    pressLabel(dropped);
    pointerTo(dropped.topLeft() + kOnLabel + QPoint(-150, 100));
    ASSERT_TRUE(settlesAt(kMainTitle, dropped.translated(-150, 100))) << where(kMainTitle);
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    EXPECT_TRUE(settlesAt(kMainTitle, dropped)) << where(kMainTitle);
    mouse("mouseup");
    EXPECT_TRUE(settlesAt(kMainTitle, dropped)) << where(kMainTitle);

    // Pulled far past the screen's bottom: it stops above the panel.
    pressLabel(dropped);
    pointerTo(QPoint(dropped.left() + kOnLabel.x(), screen.bottom()));
    EXPECT_TRUE(WaitUntil([&] {
        const std::optional<QRect> r = outer(kMainTitle);
        return r && r->bottom() == std::min(work.bottom(), screen.bottom());
    })) << where(kMainTitle);
    mouse("mouseup");
    ASSERT_TRUE(program.terminate());
}

TEST_F(ToolBarDesktop, WithDoNotMoveADragEndsInTheNearestCornerBesideThePanel) {
    RunningProgram program;
    pressLabel(startInStandby(program, "[VIEWMODE]\nDoNotMove=1\n"));
    // Dropped with its centre right of and below the middle of the screen.
    const QPoint drop(screen.center().x() + 40, screen.center().y() + 40);
    pointerTo(drop + kOnLabel);
    EXPECT_TRUE(settlesAt(kMainTitle, QRect(drop, kStandby))) << "the snap waits for the drop";
    mouse("mouseup");
    EXPECT_TRUE(settlesAt(kMainTitle, inCorner(true, true, kStandby))) << where(kMainTitle);
    ASSERT_TRUE(program.terminate());
}

TEST_F(ToolBarDesktop, TheHideButtonHidesTheWindow) {
    RunningProgram program;
    const QRect start = startInStandby(program, kEveryCorner);
    // cmdHide: 29 x 29 pixels from x = 160.
    pointerTo(start.topLeft() + QPoint(172, 12));
    mouse("click");
    EXPECT_TRUE(WaitUntil([&] { return !shown(kMainTitle); }));
    ASSERT_TRUE(program.terminate());
}

// ---------------------------------------------------------------------------
// The resource display

// The free memory figure as the labels show it, read from /proc/meminfo.
int MemoryFigureFromProc() {
    QFile file(QStringLiteral("/proc/meminfo"));
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    qulonglong kiloBytes = 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("MemAvailable:") || line.startsWith("SwapFree:")) {
            kiloBytes +=
                line.mid(line.indexOf(':') + 1).simplified().split(' ').front().toULongLong();
        }
    }
    return static_cast<int>(std::min<qulonglong>(kiloBytes / 1024, 99));
}

QColor ColourOf(int figure, int green, int yellow) {
    if (figure >= green) {
        return QColor(0, 255, 0);
    }
    return figure >= yellow ? QColor(255, 255, 0) : QColor(255, 0, 0);
}

// The part of a drag label that the window shows (16 x 12 pixels: the
// second label and the first tool button lie over the rest), drawn by the
// toolkit in this process as the program draws it.
QImage LabelAsDrawn(const QString& text, const QColor& background) {
    QLabel label;
    label.setAttribute(Qt::WA_DontShowOnScreen);
    label.resize(17, 13);
    label.setAlignment(Qt::AlignCenter);
    label.setAutoFillBackground(true);
    QFont small = label.font();
    small.setPixelSize(10);
    label.setFont(small);
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, background);
    label.setPalette(palette);
    label.setText(text);
    return label.grab().toImage().copy(0, 0, 16, 12).convertToFormat(QImage::Format_RGB32);
}

TEST_F(ToolBarDesktop, TheResourceLabelsShowTheProbeAndTheMemory) {
    // The probe library the program binds, from the same folder.
    HeapGaugeBinding probe(QFileInfo(RunningProgram::programPath()).path());
    RunningProgram program;
    startInStandby(program, "[VIEWMODE]\nWatchFreeMemory=1\n");
    QScreen* display = QGuiApplication::primaryScreen();
    ASSERT_TRUE(display);
    // The resource figure moves with the machine's load: the labels are
    // compared with the drawings of the figures read around the grab.
    const auto matches = [&](const QImage& shown, int low, int high, int green, int yellow) {
        for (int figure = low; figure <= high; ++figure) {
            if (shown == LabelAsDrawn(QString::number(figure), ColourOf(figure, green, yellow))) {
                return true;
            }
        }
        return false;
    };
    bool resourceShown = false;
    bool memoryShown = false;
    ASSERT_TRUE(WaitUntil([&] {
        const int before = probe.GetUserGdiResource(2).value_or(0);
        const int memoryBefore = MemoryFigureFromProc();
        const QImage picture =
            display->grabWindow(window(kMainTitle)).toImage().convertToFormat(QImage::Format_RGB32);
        const int after = probe.GetUserGdiResource(2).value_or(0);
        const int memoryAfter = MemoryFigureFromProc();
        resourceShown = matches(picture.copy(0, 0, 16, 12), std::min(before, after) - 1,
                                std::max(before, after) + 1, 50, 20);
        memoryShown = matches(picture.copy(0, 12, 16, 12), std::min(memoryBefore, memoryAfter),
                              std::max(memoryBefore, memoryAfter), 30, 10);
        return resourceShown && memoryShown;
    }));
    ASSERT_TRUE(program.terminate());
}

}  // namespace
}  // namespace tovix
