// The real tovixlanch program while the desktop changes under it, on one
// monitor: tint2 moved from the bottom edge to the top, the screen made
// smaller (RandR), and the keyboard map switched to other layouts
// (setxkbmap), after which the hot key still works. Checked from the X side.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRect>

#include "ProgramStore.h"
#include "RunTool.h"
#include "RunningProgram.h"
#include "WaitUntil.h"
#include "X11TestClient.h"

namespace tovix {
namespace {

const QString kMainTitle = QStringLiteral("トヴィクスランチ");
constexpr QSize kStandby(186, 24);

void Seed(const QByteArray& text) {
    SeedStore("[Password]\nVersion=1.10\n" + text);
}

bool Tool(const char* program, const QStringList& arguments) {
    return RunTool(QString::fromLatin1(program), arguments);
}

// tint2 on one edge, as the test's own child, ended with the test.
class Panel {
  public:
    ~Panel() { stop(); }
    void start(const char* edge) {
        process_.start(
            QStringLiteral("tint2"),
            {QStringLiteral("-c"), QStringLiteral(TOVIX_PANEL_CONFIGS "/panel-%1.tint2rc")
                                       .arg(QString::fromLatin1(edge))});
        ASSERT_TRUE(process_.waitForStarted());
    }
    void stop() {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(5000)) {
                process_.kill();
                process_.waitForFinished();
            }
        }
    }

  private:
    QProcess process_;
};

struct DesktopChanges : ::testing::Test {
    X11TestClient x;

    QRect screenAtStart;

    void SetUp() override {
        ASSERT_TRUE(x.connected());
        screenAtStart = x.screen();
    }
    // The keyboard map and the screen's size as they were, for the next
    // test, whatever this one did to them.
    void TearDown() override {
        Tool("setxkbmap", {QStringLiteral("us")});
        if (x.screen() != screenAtStart) {
            Tool("xrandr",
                 {QStringLiteral("--fb"),
                  QStringLiteral("%1x%2").arg(screenAtStart.width()).arg(screenAtStart.height())});
        }
    }

    std::optional<QRect> outer() const {
        const xcb_window_t w = x.clientNamed(kMainTitle);
        if (w == 0 || !x.viewable(w)) {
            return std::nullopt;
        }
        const std::optional<QRect> client = x.rootGeometry(w);
        return client ? std::optional(client->marginsAdded(x.frameExtents(w))) : std::nullopt;
    }
    std::string where() const {
        const std::optional<QRect> r = outer();
        return r ? QStringLiteral("at %1,%2").arg(r->x()).arg(r->y()).toStdString() : "not shown";
    }
};

TEST_F(DesktopChanges, ThePanelMovedToTheTopEdgeIsKeptClearOf) {
    const QRect screen = x.screen();
    Panel bottom;
    bottom.start("bottom");
    ASSERT_TRUE(WaitUntil([&] { return x.workArea().bottom() < screen.bottom(); }));
    Seed("[STARTDATA]\nStartMode=0\nStartPos=0\n");
    RunningProgram program;
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(WaitUntil([&] { return outer() == QRect(QPoint(0, 0), kStandby); })) << where();

    // The panel goes to the top edge while the program runs: the window in
    // the top-left corner moves down, below it.
    bottom.stop();
    ASSERT_TRUE(WaitUntil([&] { return x.workArea() == screen; }));
    Panel top;
    top.start("top");
    ASSERT_TRUE(WaitUntil([&] { return x.workArea().top() > 0; }));
    const int panelBottom = x.workArea().top();
    EXPECT_TRUE(WaitUntil([&] { return outer() == QRect(QPoint(0, panelBottom), kStandby); }))
        << where();
    ASSERT_TRUE(program.terminate());
}

TEST_F(DesktopChanges, AScreenMadeSmallerPullsTheWindowOntoIt) {
    const QRect screen = x.screen();
    // In the bottom-right corner of the whole screen (no panel).
    Seed("[STARTDATA]\nStartMode=0\nStartPos=3\n");
    RunningProgram program;
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(WaitUntil([&] {
        return outer() == QRect(screen.bottomRight() - QPoint(185, 23), kStandby);
    })) << where();
    // RandR makes the screen 800 x 600 (Xvfb cannot keep its output on it,
    // which xrandr reports; the screen's size changes all the same).
    Tool("xrandr", {QStringLiteral("--fb"), QStringLiteral("800x600")});
    ASSERT_EQ(x.screen(), QRect(0, 0, 800, 600));
    EXPECT_TRUE(WaitUntil([&] { return outer() == QRect(QPoint(800 - 186, 600 - 24), kStandby); }))
        << where();
    ASSERT_TRUE(program.terminate());
}

TEST_F(DesktopChanges, TheHotKeyWorksAfterTheKeyboardMapChanged) {
    ASSERT_TRUE(Tool("setxkbmap", {QStringLiteral("us")}));
    // CTRL+ALT+Q shows and hides the window: Q sits on another key in the
    // French layout, the same one in the Japanese.
    Seed(
        "[STARTDATA]\nStartMode=0\nStartPos=0\n[VIEWMODE]\nMouseView=0\n[HOTKEY]\n"
        "USE_HOTKEY_VIEWMODE=1\nHOTKEY_VIEWMODE=81\n");
    RunningProgram program;
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(WaitUntil([&] { return outer().has_value(); })) << where();
    const std::optional<xcb_keycode_t> usKey = x.keycode('q');
    for (const char* layout : {"jp", "fr", "us"}) {
        SCOPED_TRACE(layout);
        ASSERT_TRUE(Tool("setxkbmap", {QString::fromLatin1(layout)}));
        if (std::string(layout) == "fr") {
            ASSERT_NE(x.keycode('q'), usKey) << "the French layout moves Q";
        }
        // The program hears of the new map in its own time: the key is
        // pressed until the window answers, a few times at most.
        const bool wasShown = outer().has_value();
        bool answered = false;
        for (int press = 0; press < 5 && !answered; ++press) {
            ASSERT_TRUE(Tool("xdotool", {QStringLiteral("key"), QStringLiteral("ctrl+alt+q")}));
            answered = WaitUntil([&] { return outer().has_value() != wasShown; }, 1000);
        }
        EXPECT_TRUE(answered) << "the hot key did nothing with the " << layout << " layout";
    }
    ASSERT_TRUE(program.terminate());
}

}  // namespace
}  // namespace tovix
