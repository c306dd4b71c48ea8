// The main window's timer on the offscreen platform, one tick at a time:
// the corner watcher bringing the main and the command input window, the
// resource display on the drag labels, the icon pre-fetch walk, and what
// may happen while a tick lets events run.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QResizeEvent>
#include <QScreen>
#include <QStringList>
#include <QWindow>

#include "CommandWindowRoute.h"
#include "MainWindowFixture.h"
#include "MessageSpy.h"
#include "hook/WindowMessage.h"
#include "hook/WindowPos.h"

namespace tovix {
namespace {

// Ticks are made by hand: a test moves a fake pointer, calls the timer handler directly and reads
// the outcome off the windows, the recorders and the fakes, so nothing waits for real time.
// CornerHarness carries the main window and the fakes through a test, ResourceHarness adds the
// drag labels and the memory figures, and the two fixtures join them to gtest. Settings go in
// before the load, and form is null until then, so ticks and label checks must follow it. The
// table tests build a new harness per row, so an armed corner or an earlier reading cannot leak
// into the next row.
constexpr std::uint64_t MiB = 1024u * 1024u;

struct CornerHarness {
    MainWindowHarness h;
    frmMain* form = nullptr;
    QSize screen = QGuiApplication::primaryScreen()->size();

    // The pointer starts away from the corners: the load ticks once too.
    CornerHarness() { h.fake.cursor.position = middle(); }

    // The pointer in a corner of the offscreen screen, or in its middle.
    PixelPoint topLeft() const { return {0, 0}; }
    // Pixels count from 0, so on a screen 800 wide the last column is 799; x = 800 would already
    // lie outside.
    PixelPoint topRight() const { return {screen.width() - 1, 0}; }
    PixelPoint bottomLeft() const { return {0, screen.height() - 1}; }
    PixelPoint bottomRight() const { return {screen.width() - 1, screen.height() - 1}; }
    PixelPoint middle() const { return {screen.width() / 2, screen.height() / 2}; }

    // Takes two settings: the general switch and the key of one corner. The key ends in 0 for top
    // left, 1 for top right, 2 for bottom left and 3 for bottom right. Call it before load().
    void watchMain(const char* corner) {
        h.set("VIEWMODE", "MouseView", QStringLiteral("1"));
        h.set("VIEWMODE", corner, QStringLiteral("1"));
    }
    void watchCommand(const char* corner) {
        h.set("VIEWMODE", "CommandMouseView", QStringLiteral("1"));
        h.set("VIEWMODE", corner, QStringLiteral("1"));
    }
    // The defaults bring the window up in the launcher type; a startMode of 0 brings it up in
    // standby. Keeps the window's address, which tickAt() needs.
    frmMain& load(int lanchMode = 1, int startMode = 1) {
        form = &h.load(lanchMode, startMode);
        return *form;
    }
    // The pointer is placed first because the handler reads it during the call. One call is
    // exactly one tick.
    void tickAt(PixelPoint pointer) {
        h.fake.cursor.position = pointer;
        form->timeMouseCapture_Timer();
    }
    // The top-left corner of a window of the given size standing in the
    // corner the pointer is in.
    QPoint cornerOf(PixelPoint pointer, QSize size) const {
        // Only 0 counts as the left or top edge; any other value is taken for the far edge, so
        // pass corner points only. On an 800 x 600 screen a 200 x 24 window at the bottom right
        // gets (800 - 200, 600 - 24) = (600, 576).
        return {pointer.x == 0 ? 0 : screen.width() - size.width(),
                pointer.y == 0 ? 0 : screen.height() - size.height()};
    }
};

// gtest builds a new fixture object for each test, so pointer, settings and window start afresh
// every time.
struct CornerWatcher : ::testing::Test, CornerHarness {};

TEST_F(CornerWatcher, AHiddenWindowComesOnTheSecondTickInStandbyThenInItsOwnType) {
    struct Case {
        const char* corner;
        // A pointer to a member function, since the point depends on the screen size of the
        // harness that is built later for the row.
        PixelPoint (CornerHarness::*pointer)() const;
    };
    const Case cases[] = {{"MouseViewPos_0", &CornerHarness::topLeft},
                          {"MouseViewPos_1", &CornerHarness::topRight},
                          {"MouseViewPos_2", &CornerHarness::bottomLeft},
                          {"MouseViewPos_3", &CornerHarness::bottomRight}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.corner);
        // The watcher remembers that it was armed or has already brought the window; a new harness
        // makes each corner start from its first tick.
        CornerHarness fresh;
        fresh.watchMain(c.corner);
        frmMain& f = fresh.load(1, 1);
        const QSize launcher = f.size();
        // Well away from the corners, so that the final position can only come from the ticks.
        f.move(300, 200);
        f.hide();
        // Attached after the move and the hide, so it records only what the ticks cause; the check
        // for no messages on the first tick rests on this.
        MessageSpy spy(&f);
        const PixelPoint pointer = (fresh.*c.pointer)();

        fresh.tickAt(pointer);
        EXPECT_FALSE(f.isVisible()) << "the first tick only arms";
        EXPECT_TRUE(spy.messages.empty());

        fresh.tickAt(pointer);
        ASSERT_TRUE(f.isVisible());
        EXPECT_EQ(f.WindowMode(), kWindowModeLauncher) << "back to the type it had";
        EXPECT_EQ(f.pos(), fresh.cornerOf(pointer, launcher));
        // On its way it stood in the corner in the standby type.
        const QSize standby(launcher.width(), 24);
        const QRect standbyInCorner(fresh.cornerOf(pointer, standby), standby);
        // The end state shows the launcher type again, so the standby stop can only be seen in the
        // messages recorded on the way.
        EXPECT_TRUE(std::any_of(spy.messages.begin(), spy.messages.end(),
                                [&](const MessageSpy::Message& m) {
                                    return m.geometry == standbyInCorner && m.visible;
                                }));

        const std::size_t before = spy.messages.size();
        fresh.tickAt(pointer);
        fresh.tickAt(pointer);
        EXPECT_EQ(spy.messages.size(), before) << "nothing more while the pointer stays";
    }
}

// A window hidden since the load is told the size its native window was
// made with, as the X server reports it once the load is over; it keeps its
// own and comes to the corner with it.
TEST_F(CornerWatcher, AHiddenWindowToldAnotherSizeComesWithItsOwn) {
    watchMain("MouseViewPos_3");
    load(1, 0);
    const QSize standby = form->size();
    form->hide();
    const QSize created(640, 480);
    // Qt holds back the resize event of a hidden widget until it is shown, so the event is also
    // sent by hand below, with the new size first and the old one second.
    form->resize(created);
    QResizeEvent told(created, standby);
    QApplication::sendEvent(form, &told);
    EXPECT_EQ(form->size(), standby);
    tickAt(bottomRight());
    tickAt(bottomRight());
    ASSERT_TRUE(form->isVisible());
    // Position and size are checked together: a window that had taken 640 x 480 would stand at
    // another origin as well.
    EXPECT_EQ(form->geometry(), QRect(cornerOf(bottomRight(), standby), standby));
}

TEST_F(CornerWatcher, AShownWindowJumpsToTheCornerAndKeepsItsType) {
    watchMain("MouseViewPos_3");
    load(1, 1);
    form->move(300, 200);
    const QSize launcher = form->size();
    MessageSpy spy(form);
    tickAt(bottomRight());
    tickAt(bottomRight());
    EXPECT_EQ(form->pos(), cornerOf(bottomRight(), launcher));
    EXPECT_EQ(form->WindowMode(), kWindowModeLauncher);
    // The type at the end would also be right after a switch to standby and back, so the size is
    // checked in every recorded message. Unlike a hidden window, a shown one makes no stop in
    // standby.
    for (const MessageSpy::Message& m : spy.messages) {
        EXPECT_EQ(m.geometry.size(), launcher) << "no type switch on the way";
    }
    EXPECT_TRUE(WindowPos::IsTopMost(form));
}

TEST_F(CornerWatcher, LeavingAndComingBackBringsItAgain) {
    watchMain("MouseViewPos_0");
    load(1, 0);
    form->hide();
    tickAt(topLeft());
    tickAt(topLeft());
    ASSERT_TRUE(form->isVisible());
    form->hide();
    tickAt(topLeft());
    EXPECT_FALSE(form->isVisible()) << "once per visit";
    // Leaving the corner resets the watcher. The next tick in the corner only arms it again, and
    // the one after that brings the window.
    tickAt(middle());
    tickAt(topLeft());
    EXPECT_FALSE(form->isVisible());
    tickAt(topLeft());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(CornerWatcher, TheCommandWindowIsLoadedInItsCornerAndComesOnTheSecondTick) {
    watchCommand("CommandMouseViewPos_3");
    load();
    RecordingCommandInput& command = h.host.recordingCommandInput;
    tickAt(middle());
    EXPECT_EQ(command.loads, 0);
    tickAt(bottomRight());
    EXPECT_EQ(command.loads, 1);
    EXPECT_TRUE(command.cornerShows.empty());
    tickAt(bottomRight());
    EXPECT_EQ(command.loads, 2) << "loaded on every tick in the corner";
    // The recorded point is the screen's far corner in twips, not the window's own top left; it is
    // passed once, on the second tick.
    EXPECT_EQ(command.cornerShows,
              (std::vector<TwipsPoint>{{form->ScreenWidth(), form->ScreenHeight()}}));
    tickAt(bottomRight());
    EXPECT_EQ(command.loads, 3);
    EXPECT_EQ(command.cornerShows.size(), 1u);
    // Only corner 3 is switched on, so the watcher does not even load the window here.
    tickAt(topLeft());
    EXPECT_EQ(command.loads, 3) << "a corner that does not bring it";
}

TEST_F(CornerWatcher, TheRealCommandWindowEndsInTheCornerTopmost) {
    // Made before load(), as the route requires. Being a local, it is destroyed before the
    // fixture's harness, whose host its destructor still writes to.
    CommandWindowRoute route(h);
    watchCommand("CommandMouseViewPos_1");
    load();
    tickAt(topRight());
    ASSERT_TRUE(route.port->IsLoaded());
    EXPECT_FALSE(route.port->IsVisible()) << "loaded, not shown";
    tickAt(topRight());
    frmCommandInput* window = route.window();
    ASSERT_TRUE(window && window->isVisible());
    // QRect's right edge is left + width - 1: a frame 300 wide at x = 500 ends at 799 on a screen
    // 800 wide, the same column as topRight().
    EXPECT_EQ(window->frameGeometry().topRight(), QPoint(screen.width() - 1, 0));
    EXPECT_TRUE(WindowPos::IsTopMost(window));
}

TEST_F(CornerWatcher, BothWindowsOnOneCornerTheMainWindowFirst) {
    watchMain("MouseViewPos_1");
    watchCommand("CommandMouseViewPos_1");
    load(1, 0);
    form->hide();
    QStringList log;
    // Set after the load, so the tick made by the load leaves nothing in the log.
    h.host.onDoEvents = [&] {
        log << QStringLiteral("events, main %1").arg(form->isVisible() ? "shown" : "hidden");
    };
    h.host.recordingCommandInput.onCornerShow = [&](TwipsPoint) {
        log << QStringLiteral("command window");
    };
    tickAt(topRight());
    EXPECT_EQ(log,
              QStringList({"events, main hidden", "events, main hidden", "events, main hidden"}));
    log.clear();
    tickAt(topRight());
    // The log gives the order within a tick: the main window is already shown at the first event
    // pass, the command window comes after that pass, and two more passes follow.
    EXPECT_EQ(log, QStringList({"events, main shown", "command window", "events, main shown",
                                "events, main shown"}));
}

TEST_F(CornerWatcher, WithEverythingOffATickOnlyCountsAndLetsEventsRunOnce) {
    load();
    int passes = 0;
    h.host.onDoEvents = [&] { ++passes; };
    tickAt(topLeft());
    tickAt(topLeft());
    EXPECT_EQ(passes, 2);
    // Only the two ticks made here are counted; the one made during the load does not show.
    EXPECT_EQ(form->nTimerCount(), 2);
    EXPECT_EQ(h.fake.probe.callCount(2), 0);
    EXPECT_EQ(h.fake.memory.reads, 0);
}

// ---------------------------------------------------------------------------
// The resource display

struct ResourceHarness : CornerHarness {
    QLabel* label(int i) const { return UI(*form).LabelDrag(i); }
    QColor colour(int i) const { return label(i)->palette().color(QPalette::Window); }
    // Takes bytes, not megabytes. The memory label shows the sum of both figures: 20 MiB physical
    // and 5 MiB swap read as 25.
    void memory(std::uint64_t physical, std::uint64_t swap) {
        MemoryStatus status;
        status.totalPhysical = 64ull * 1024 * MiB;
        status.availablePhysical = physical;
        status.availableVirtual = swap;
        h.fake.memory.status = status;
    }
};

struct ResourceDisplay : ::testing::Test, ResourceHarness {};

const QColor kGreen(0, 255, 0);
const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);

TEST_F(ResourceDisplay, ShownAtOnceWhenTheSettingsAreAppliedThenEveryTwoSeconds) {
    h.set("VIEWMODE", "WatchFreeMemory", QStringLiteral("1"));
    h.fake.probe.answers[2] = 45;
    memory(20 * MiB, 5 * MiB);
    // Fixes the time of the first reading at 0 ms, so the times set below are also the time passed
    // since then.
    h.fake.clock.now = 0;
    load();
    EXPECT_EQ(label(0)->text(), QStringLiteral("45"));
    EXPECT_EQ(colour(0), kYellow);
    EXPECT_EQ(label(1)->text(), QStringLiteral("25"));
    EXPECT_EQ(colour(1), kYellow);
    EXPECT_EQ(label(0)->toolTip(), QStringLiteral("システムメモリーの残り(%)"));
    EXPECT_EQ(label(1)->toolTip(), QStringLiteral("残り使用可能メモリー(Mb)"));
    ASSERT_EQ(h.fake.probe.callCount(2), 1);

    // Changed before the tick at 2000, so a reading made too early would show as 60 in the label.
    h.fake.probe.answers[2] = 60;
    h.fake.clock.now = 2000;
    tickAt(middle());
    EXPECT_EQ(h.fake.probe.callCount(2), 1) << "exactly two seconds: not yet";
    EXPECT_EQ(label(0)->text(), QStringLiteral("45"));
    h.fake.clock.now = 2001;
    tickAt(middle());
    EXPECT_EQ(h.fake.probe.callCount(2), 2);
    EXPECT_EQ(label(0)->text(), QStringLiteral("60"));
    EXPECT_EQ(colour(0), kGreen);
    // Applying the settings again reads nothing new within two seconds.
    form->RenewalFormSetting();
    // The last reading was at 2001 and the clock has not moved since, so no time has passed and
    // the probe is not asked again.
    EXPECT_EQ(h.fake.probe.callCount(2), 2);
}

TEST_F(ResourceDisplay, FiguresAndColours) {
    struct Case {
        const char* name;
        std::optional<int> probe;
        std::optional<std::uint64_t> memoryMiB;
        const char* resourceText;
        QColor resourceColour;
        const char* memoryText;
        QColor memoryColour;
    };
    // The rows sit on the colour limits: the first label turns from red to yellow between 19 and
    // 20 and is green at 50; the second turns between 9 and 10 and is still yellow at 29. Memory
    // is capped at 99, while a probe answer of -1 is shown as it is, in red.
    const Case cases[] = {
        {"the probe library missing", std::nullopt, 40, "0", kRed, "40", kGreen},
        {"no figure from the probe", -1, 40, "-1", kRed, "40", kGreen},
        {"19 and 9", 19, 9, "19", kRed, "9", kRed},
        {"20 and 10", 20, 10, "20", kYellow, "10", kYellow},
        {"50 and 29", 50, 29, "50", kGreen, "29", kYellow},
        {"150 MB shows 99", 80, 150, "80", kGreen, "99", kGreen},
        {"memory unreadable: its label keeps what it showed", 80, std::nullopt, "80", kGreen, "33",
         kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResourceHarness fresh;
        fresh.h.set("VIEWMODE", "WatchFreeMemory", QStringLiteral("1"));
        // Both labels first show 33, a figure no row sets, so the last row can tell a label left
        // alone from one written anew.
        fresh.h.fake.probe.answers[2] = 33;
        fresh.memory(33 * MiB, 0);
        fresh.load();
        if (c.probe) {
            fresh.h.fake.probe.answers[2] = c.probe;
        } else {
            // No answer at all stands for the missing library and shows 0, unlike an answer of -1.
            fresh.h.fake.probe.answers.clear();
        }
        if (c.memoryMiB) {
            fresh.memory(*c.memoryMiB * MiB, 0);
        } else {
            fresh.h.fake.memory.status.reset();
        }
        // One millisecond past the two-second limit, so the next tick is sure to read again.
        fresh.h.fake.clock.advance(2001);
        fresh.tickAt(fresh.middle());
        EXPECT_EQ(fresh.label(0)->text(), QString::fromLatin1(c.resourceText));
        EXPECT_EQ(fresh.colour(0), c.resourceColour);
        EXPECT_EQ(fresh.label(1)->text(), QString::fromLatin1(c.memoryText));
        EXPECT_EQ(fresh.colour(1), c.memoryColour);
    }
}

TEST_F(ResourceDisplay, OffTheLabelsAreEmptyAndNothingIsRead) {
    h.fake.probe.answers[2] = 45;
    memory(20 * MiB, 5 * MiB);
    load();
    tickAt(middle());
    for (int i : {0, 1}) {
        EXPECT_TRUE(label(i)->text().isEmpty());
        // With the display off both labels carry the same tip, about the menu on a right click,
        // instead of naming a figure.
        EXPECT_EQ(label(i)->toolTip(), QStringLiteral("右クリックでメニューを表示します"));
    }
    EXPECT_EQ(h.fake.probe.callCount(2), 0);
    EXPECT_EQ(h.fake.memory.reads, 0);
}

// ---------------------------------------------------------------------------
// The icon pre-fetch

TEST_F(CornerWatcher, ThePrefetchFetchesOneRegisteredIconEveryThirdTick) {
    const QString file = h.dir.filePath(QStringLiteral("notes.txt"));
    // Opening for writing creates the empty file, and the temporary closes it at once; slots 1 and
    // 200 need a target that exists.
    QFile(file).open(QIODevice::WriteOnly);
    h.slot(1, QStringLiteral("文書"), file);
    h.slot(2, QStringLiteral("名前だけ"), QStringLiteral("notesprogram"));
    h.slot(4, QStringLiteral("消えた"), h.dir.filePath(QStringLiteral("gone.txt")));
    h.slot(200, QStringLiteral("最後"), file);
    // Slot 2 holds a bare name without a path, so its file is found only by asking the runner;
    // that is the single query expected below.
    h.runner.resolvable[QStringLiteral("notesprogram")] = file;
    load(1, 0);  // standby: the load draws no icons
    ASSERT_TRUE(h.runner.liteQueries.empty());
    // The walk takes one slot every third tick: slot 1 on tick 3, slot 2 on tick 6.
    for (int tick = 0; tick < 6; ++tick) {
        form->timeMouseCapture_Timer();
    }
    EXPECT_EQ(form->prefetchedIcons(), 2);
    EXPECT_EQ(h.runner.liteQueries, std::vector<QString>{QStringLiteral("notesprogram")});
    for (int tick = 6; tick < 12; ++tick) {
        form->timeMouseCapture_Timer();
    }
    // Slot 3 is empty; slot 4's target is gone: the stock error icon.
    EXPECT_EQ(form->prefetchedIcons(), 3);
    // Slot n falls on tick 3 * n, so slot 200 comes on tick 600. The loop runs to 603, where the
    // next step would fall, to show that the walk has ended.
    for (int tick = 12; tick < 603; ++tick) {
        form->timeMouseCapture_Timer();
    }
    EXPECT_EQ(form->prefetchedIcons(), 4) << "slot 200 on tick 600, nothing after";
    EXPECT_EQ(form->nTimerCount(), 603);
}

// ---------------------------------------------------------------------------
// While a tick lets events run

TEST_F(CornerWatcher, ATickNeverRunsInsideAnother) {
    h.set("VIEWMODE", "WatchFreeMemory", QStringLiteral("1"));
    watchMain("MouseViewPos_0");
    load();
    // Taken after the load, which has already probed once for the display.
    const int probed = h.fake.probe.callCount(2);
    const std::int16_t counted = form->nTimerCount();
    // What runs meanwhile ticks again directly, and applies the settings
    // (which ticks too).
    h.host.onDoEvents = [&] {
        // A nested tick that really ran would let events run and enter this handler again, without
        // end.
        form->timeMouseCapture_Timer();
        form->RenewalFormSetting();
    };
    // Past the two seconds, so a reading is due and a nested tick would have a chance to make a
    // second one.
    h.fake.clock.advance(5000);
    tickAt(topLeft());
    EXPECT_EQ(form->nTimerCount(), counted + 1);
    EXPECT_EQ(form->nMainCornerState(), 1) << "armed once, not brought by a nested tick";
    EXPECT_EQ(h.fake.probe.callCount(2), probed + 1);
}

TEST_F(CornerWatcher, AWindowThatUnloadsDuringATickEndsIt) {
    watchMain("MouseViewPos_0");
    watchCommand("CommandMouseViewPos_0");
    load();
    bool first = true;
    h.host.onDoEvents = [&] {
        // exchange() clears the flag before Unload() runs, so an event pass during the unload does
        // not unload again.
        if (std::exchange(first, false)) {
            ASSERT_TRUE(form->Unload());  // "@EXIT" typed meanwhile
        }
    };
    const std::int16_t counted = form->nTimerCount();
    const int loads = h.host.recordingCommandInput.loads;
    tickAt(topLeft());
    EXPECT_TRUE(form->isUnloaded());
    EXPECT_EQ(h.host.recordingCommandInput.loads, loads) << "the command machine did not run";
    // The tick that was cut short is not counted. The window object outlives its unload, so it can
    // still be asked here.
    EXPECT_EQ(form->nTimerCount(), counted);
    // A tick that still comes does nothing.
    tickAt(topLeft());
    EXPECT_EQ(form->nTimerCount(), counted);
}

// The hot key closes the command window in the event pass after the main
// window's machine; the command machine then finds no window and loads a
// new one to bring.
TEST_F(CornerWatcher, ACommandWindowClosedDuringATickIsLoadedAnew) {
    CommandWindowRoute route(h);
    watchCommand("CommandMouseViewPos_3");
    load();
    tickAt(bottomRight());
    ASSERT_TRUE(route.port->IsLoaded());
    // A QPointer turns null when its object is deleted, which proves the old window gone even if
    // the new one gets the same address.
    const QPointer<frmCommandInput> old = route.window();
    bool first = true;
    h.host.onDoEvents = [&] {
        if (std::exchange(first, false)) {
            route.port->Unload();
            // Deferred deletes normally wait for the event loop; sending them here destroys the
            // old window before the command machine runs in this same tick.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    tickAt(bottomRight());
    EXPECT_TRUE(old.isNull()) << "the closed window is gone";
    frmCommandInput* window = route.window();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->frameGeometry().bottomRight(),
              QPoint(screen.width() - 1, screen.height() - 1));
}

}  // namespace
}  // namespace tovix
