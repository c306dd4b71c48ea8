// The main window's timer arms only the ticks something needs: the icon
// pre-fetch walk and the icon store's upkeep until they are done, the
// resource display while its labels can be seen, the corner machines while
// the pointer stands where they would act. The ticks are fired one at a
// time (as the timer would fire them), with the pointer moved through the
// fake pointer watch and the fake cursor together.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "MainWindowFixture.h"
#include "WaitUntil.h"
#include "mainwindow/CornerWatcher.h"
#include "mainwindow/CornerZones.h"

namespace tovix {
namespace {

// Far more ticks than the walk's restart is away: asleep until then.
constexpr int kAsleep = 9000;

struct TimerTicks : ::testing::Test {
    MainWindowHarness h;
    frmMain* form = nullptr;
    QSize screen = QGuiApplication::primaryScreen()->size();

    PixelPoint topLeft() const { return {0, 0}; }
    PixelPoint middle() const { return {screen.width() / 2, screen.height() / 2}; }

    void watchTopLeft() {
        h.set("VIEWMODE", "MouseView", QStringLiteral("1"));
        h.set("VIEWMODE", "MouseViewPos_0", QStringLiteral("1"));
    }
    void pointerTo(PixelPoint p) {
        h.fake.cursor.position = p;
        h.fake.pointerZones.moveTo(p);
    }
    frmMain& load(int startMode = 1) {
        pointerTo(middle());
        form = &h.load(1, startMode);
        return *form;
    }
    // Fires armed ticks while the coming tick is the one armed (the
    // store's upkeep, a corner machine at work); at most a few dozen.
    void fireWhileEveryTick() {
        for (int i = 0; i < 50 && form->timerPlannedAhead() == 1; ++i) {
            form->fireArmedTick();
        }
    }
    // Fires the walk's ticks until it is over (the counter at the last
    // slot's tick).
    void walkToTheEnd() {
        for (int i = 0; i < 700 && form->nTimerCount() < 600; ++i) {
            form->fireArmedTick();
        }
        ASSERT_EQ(form->nTimerCount(), 600) << "the last slot's tick";
    }
};

TEST_F(TimerTicks, TheWalkWakesOnItsOwnTicksOnlyAndSleepsOnceOver) {
    const QString file = h.dir.filePath(QStringLiteral("notes.txt"));
    QFile(file).open(QIODevice::WriteOnly);
    h.slot(1, QStringLiteral("文書"), file);
    h.slot(200, QStringLiteral("最後"), file);
    load(0);
    fireWhileEveryTick();  // the store's upkeep
    ASSERT_TRUE(form->timerArmed());
    const std::int16_t start = form->nTimerCount();
    EXPECT_LE(form->timerPlannedAhead().value_or(0), 3);
    // Each tick that runs is one the walk fetches on; the two before it are
    // slept through and counted.
    form->fireArmedTick();
    EXPECT_EQ(form->nTimerCount() % 3, 0);
    EXPECT_GT(form->nTimerCount(), start);
    EXPECT_EQ(form->timerPlannedAhead(), 3);

    walkToTheEnd();
    EXPECT_EQ(form->prefetchedIcons(), 2) << "slots 1 and 200, on ticks 3 and 600";
    fireWhileEveryTick();  // the store keeps what the walk drew
    EXPECT_TRUE(form->timerArmed());
    EXPECT_GT(form->timerPlannedAhead().value_or(0), kAsleep) << "until the walk starts again";
    // And it does start again, with the first slot on the third tick after
    // the restart.
    form->fireArmedTick();
    EXPECT_EQ(form->nTimerCount(), 3);
    EXPECT_EQ(form->prefetchedIcons(), 3);
}

TEST_F(TimerTicks, TheCornersNeedTicksOnlyWhileThePointerIsWhereTheyAct) {
    watchTopLeft();
    load(0);
    form->hide();
    walkToTheEnd();
    ASSERT_TRUE(h.fake.pointerZones.watching());
    const WinRect whole{0, 0, screen.width(), screen.height()};
    EXPECT_EQ(h.fake.pointerZones.zones(), PointerZonesOf(CornerZones({&whole, 1}, 0)));
    EXPECT_GT(form->timerPlannedAhead().value_or(0), kAsleep) << "the pointer rests in the middle";

    // Into the corner: the coming tick arms, the one after brings the window.
    pointerTo(topLeft());
    EXPECT_EQ(form->timerPlannedAhead(), 1);
    form->fireArmedTick();
    EXPECT_EQ(form->nMainCornerState(), 1);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->timerPlannedAhead(), 1);
    form->fireArmedTick();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->nMainCornerState(), 5);
    // Resting there, nothing more is to happen.
    EXPECT_GT(form->timerPlannedAhead().value_or(0), kAsleep);

    // Out again: one tick puts the machine back to idle.
    pointerTo(middle());
    EXPECT_EQ(form->timerPlannedAhead(), 1);
    form->fireArmedTick();
    EXPECT_EQ(form->nMainCornerState(), 0);
    EXPECT_GT(form->timerPlannedAhead().value_or(0), kAsleep);
}

// On several monitors the watch follows their corners: the outline's, and
// all four of the monitor the window stands on, so a move onto another
// monitor and a monitor that goes give it other zones.
TEST_F(TimerTicks, OnSeveralMonitorsTheWatchFollowsTheCornersOfTheWindowsMonitor) {
    const WinRect m1Rect{0, 0, screen.width(), screen.height()};
    const WinRect m2Rect{screen.width(), 0, screen.width() + 1024, 768};
    const std::vector<WinRect> both{m1Rect, m2Rect};
    Monitor m1;
    m1.identity.output = QStringLiteral("M1");
    m1.rect = m1.workArea = m1Rect;
    m1.primary = true;
    Monitor m2;
    m2.identity.output = QStringLiteral("M2");
    m2.rect = m2.workArea = m2Rect;
    h.fake.monitors.list = {m1, m2};
    watchTopLeft();
    load(1);
    walkToTheEnd();
    fireWhileEveryTick();  // the store keeps what the walk drew
    // Asleep: no tick plans anything again unless the move or the change does.
    ASSERT_GT(form->timerPlannedAhead().value_or(0), kAsleep);
    ASSERT_TRUE(h.fake.pointerZones.watching());
    EXPECT_EQ(h.fake.pointerZones.zones(), PointerZonesOf(CornerZones(both, 0)));
    // Onto M2: its inner corners count now, M1's no longer.
    form->move(screen.width() + 200, 300);
    EXPECT_TRUE(WaitUntil(
        [&] { return h.fake.pointerZones.zones() == PointerZonesOf(CornerZones(both, 1)); }));
    // M2 goes: the one screen's four corners.
    h.fake.monitors.list = {m1};
    h.fake.monitors.change();
    EXPECT_TRUE(WaitUntil([&] {
        return h.fake.pointerZones.zones() == PointerZonesOf(CornerZones({&m1Rect, 1}, 0));
    }));
}

TEST_F(TimerTicks, ThePointerAskedForOnEveryTickWhereItCannotBeFollowed) {
    h.fake.pointerZones.canWatch = false;
    h.set("VIEWMODE", "CommandMouseView", QStringLiteral("1"));
    h.set("VIEWMODE", "CommandMouseViewPos_3", QStringLiteral("1"));
    load(0);
    walkToTheEnd();
    EXPECT_EQ(form->timerPlannedAhead(), 1);
    form->fireArmedTick();
    EXPECT_EQ(form->timerPlannedAhead(), 1) << "every tick, as before";
}

TEST_F(TimerTicks, ThePointerLostFallsBackToAskingForIt) {
    watchTopLeft();
    load(0);
    walkToTheEnd();
    EXPECT_GT(form->timerPlannedAhead().value_or(0), kAsleep);
    h.fake.pointerZones.lose();
    EXPECT_EQ(form->timerPlannedAhead(), 1);
}

TEST_F(TimerTicks, ADialogThatStopsTheWatcherStopsThePointerWatchToo) {
    watchTopLeft();
    load(0);
    ASSERT_TRUE(h.fake.pointerZones.watching());
    form->BeginModal(true);
    EXPECT_FALSE(form->timerArmed());
    EXPECT_FALSE(h.fake.pointerZones.watching());
    form->EndModal(true);
    EXPECT_TRUE(form->timerArmed());
    EXPECT_TRUE(h.fake.pointerZones.watching());
    // Switched off in the settings, the pointer is no longer followed.
    h.records.view.MouseView = 0;
    form->RenewalFormSetting();
    EXPECT_FALSE(h.fake.pointerZones.watching());
}

TEST_F(TimerTicks, TheResourceDisplayWakesTheTimerOnlyWhileItCanBeSeen) {
    h.set("VIEWMODE", "WatchFreeMemory", QStringLiteral("1"));
    h.fake.probe.answers[2] = 45;
    h.fake.clock.now = 0;
    load(0);
    walkToTheEnd();
    ASSERT_TRUE(form->isVisible());
    const int probed = h.fake.probe.callCount(2);
    // Shown: the tick that finds it due, past two seconds.
    const int ahead = form->timerPlannedAhead().value_or(0);
    EXPECT_GE(ahead, 1);
    EXPECT_LE(ahead, 8);
    h.fake.clock.advance(2001);
    form->fireArmedTick();
    EXPECT_EQ(h.fake.probe.callCount(2), probed + 1);

    // Hidden: nothing to wake for.
    form->hide();
    EXPECT_GT(form->timerPlannedAhead().value_or(0), kAsleep);
    // Shown again after a while: the figures are read at once.
    h.fake.probe.answers[2] = 60;
    h.fake.clock.advance(60000);
    form->show();
    EXPECT_EQ(h.fake.probe.callCount(2), probed + 2);
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("LabelDrag(0)"))->text(),
              QStringLiteral("60"));
    EXPECT_LE(form->timerPlannedAhead().value_or(0), 8);
}

TEST_F(TimerTicks, NothingIsArmedOnceTheWindowHasUnloaded) {
    watchTopLeft();
    load(0);
    ASSERT_TRUE(form->Unload());
    EXPECT_FALSE(form->timerArmed());
    EXPECT_FALSE(h.fake.pointerZones.watching());
}

}  // namespace
}  // namespace tovix
