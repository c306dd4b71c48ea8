// The index kept fresh: the installed part built on its own thread after
// Start and again after its sources change, the store's part read again
// when the store changed, and rows ranked by the record of runs.
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FakeDesktopEntries.h"
#include "FakeFindSources.h"
#include "FakeSystemFolders.h"
#include "WaitUntil.h"
#include "engine/RunCounts.h"
#include "engine/find/FindIndexKeeper.h"
#include "platform/linux/LinuxProgramFiles.h"
#include "settings/SettingsStore.h"
#include "settings/UserCommandTable.h"

namespace tovix {
namespace {

// Runs a FindIndexKeeper against a settings store in a temporary folder and fake sources held by
// the fixture, so a test decides what is installed, which folders count and which texts have
// readings. A typical test fills the fakes, calls Start and waits on builds() or ready(), because
// the installed part arrives some time after Start returns, and then compares the row names that
// Find gives. Changes reach the keeper through the watcher it left in the fake applications,
// through the store or through a real folder. The fake readings record which texts were asked for,
// which shows what was read again.
DesktopApplication Application(const QString& name, const QString& nameJa, const QString& path) {
    DesktopApplication application;
    application.desktopFile =
        QStringLiteral("/usr/share/applications/") + name + QStringLiteral(".desktop");
    application.name = name;
    application.nameJa = nameJa;
    // The part after the last slash, so /usr/bin/xterm gives xterm.
    application.program = path.section(u'/', -1);
    application.programPath = path;
    return application;
}

// Keeps the order of the hits, so comparing the result with a list checks the ranking as well as
// the set of rows.
QStringList Names(const std::vector<FindHit>& hits) {
    QStringList names;
    for (const FindHit& hit : hits) {
        names.append(hit.item->name);
    }
    return names;
}

class Keeper : public ::testing::Test {
  protected:
    Keeper() : store(folder.filePath(QStringLiteral("TovixLanch.ini"))) {
        applications.installed = {
            Application(QStringLiteral("XTerm"), QString(), QStringLiteral("/usr/bin/xterm")),
            Application(QStringLiteral("Terminal"), QStringLiteral("端末"),
                        QStringLiteral("/usr/bin/example-terminal"))};
        // The order matters: xclock lies in both folders, and the first folder listed must win, so
        // the row expected for it is /usr/local/bin/xclock.
        folders.path = {QStringLiteral("/usr/local/bin"), QStringLiteral("/usr/bin")};
        programs.folders.insert(QStringLiteral("/usr/bin"),
                                {QStringLiteral("xterm"), QStringLiteral("xclock"),
                                 QStringLiteral("example-terminal")});
        programs.folders.insert(QStringLiteral("/usr/local/bin"), {QStringLiteral("xclock")});
        // The one reading known at first. Through it "tanma", the beginning of "tanmatsu", can
        // find the row shown as 端末.
        readings.table.insert(QStringLiteral("端末"), {{QStringLiteral("タンマツ"), {}}});
    }
    // The sources stay tied to the fixture's own fakes: a test can change applications.installed
    // after the keeper is made, and the next build sees the change.
    FindSources sources() { return {applications, programs, readings, folders}; }

    // Declared before the store, whose file path is taken from this folder in the constructor.
    // Members go away in reverse order, so the folder is still there while the store is being
    // destroyed.
    QTemporaryDir folder;
    SettingsStore store;
    FakeDesktopEntries applications;
    FakeProgramFiles programs;
    FakeTextReadings readings;
    FakeSystemFolders folders;
};

TEST_F(Keeper, BeforeTheFirstBuildTheStoreAndTheWordsOnly) {
    // Start is not called in this test, so this slot has to come from the store alone. The row is
    // named by the title エディタ although "edit" is what finds it.
    WriteUserCommand(store, 12,
                     UserCommand{QStringLiteral("エディタ"), QStringLiteral("EDIT"),
                                 QStringLiteral("/usr/bin/editor")});
    FindIndexKeeper keeper(store, sources());
    EXPECT_EQ(Names(keeper.Find(QStringLiteral("@he"), 10)), QStringList{QStringLiteral("@HELP")});
    EXPECT_EQ(Names(keeper.Find(QStringLiteral("edit"), 10)),
              QStringList{QStringLiteral("エディタ")});
    // XTerm is in the fake applications, but it belongs to the installed part, which nothing has
    // built yet.
    EXPECT_EQ(Names(keeper.Find(QStringLiteral("xterm"), 10)), QStringList());
    EXPECT_FALSE(keeper.ready());
    // Searching by itself must not ask for readings; only a build does.
    EXPECT_TRUE(readings.asked().isEmpty());
}

TEST_F(Keeper, TheInstalledPartAfterStart) {
    FindIndexKeeper keeper(store, sources());
    keeper.Start();
    ASSERT_TRUE(WaitUntil([&] { return keeper.builds() == 1; }));
    // The application, not the program it runs; the program in /usr/local/bin
    // once, from the first PATH folder.
    EXPECT_EQ(Names(keeper.Find(QStringLiteral("xte"), 10)), QStringList{QStringLiteral("XTerm")});
    const std::vector<FindHit> clocks = keeper.Find(QStringLiteral("xclock"), 10);
    ASSERT_EQ(clocks.size(), 1u);
    EXPECT_EQ(clocks.front().item->detail, QStringLiteral("/usr/local/bin/xclock"));
    // The typed letters are matched against the reading タンマツ, while the row keeps its Japanese
    // name.
    EXPECT_EQ(Names(keeper.Find(QStringLiteral("tanma"), 10)), QStringList{QStringLiteral("端末")});
    EXPECT_EQ(Names(keeper.FindApplications(QStringLiteral("xt"), 10)),
              QStringList{QStringLiteral("XTerm")});
    // The whole list is compared, so it also shows that XTerm and the program names were not sent
    // to be read.
    EXPECT_EQ(readings.asked(), QStringList{QStringLiteral("端末")});
}

TEST_F(Keeper, AChangeOfTheApplicationsBuildsAgainAndReadsOnlyNewTexts) {
    FindIndexKeeper keeper(store, sources());
    keeper.Start();
    ASSERT_TRUE(WaitUntil([&] { return keeper.builds() == 1; }));
    // The list has to change before the watcher is called, since the build that follows reads
    // whatever is installed by then.
    applications.installed.push_back(Application(QStringLiteral("Calculator"),
                                                 QStringLiteral("電卓"),
                                                 QStringLiteral("/usr/bin/example-calc")));
    // The keeper must have registered its watcher by now; without one the calls below would have
    // nothing to call.
    ASSERT_TRUE(applications.watcher);
    applications.watcher();
    applications.watcher();  // changes that come together build once
    ASSERT_TRUE(WaitUntil([&] { return keeper.builds() == 2; }));
    EXPECT_EQ(Names(keeper.Find(QStringLiteral("電卓"), 10)), QStringList{QStringLiteral("電卓")});
    // Two builds have run, yet 端末 is listed once: its reading was kept from the first build and
    // only 電卓 was new.
    EXPECT_EQ(readings.asked(), (QStringList{QStringLiteral("端末"), QStringLiteral("電卓")}));
    // Waits past the half-second settle time, so a separate build caused by the second call would
    // show up in the count.
    EXPECT_TRUE(HoldsThroughout([&] { return keeper.builds() == 2; }, 800));
}

TEST_F(Keeper, AProgramAddedToAPathFolderIsFound) {
    // A real folder read by the real LinuxProgramFiles, because the change to be noticed is a file
    // on disk. It is the only PATH folder here, so no program of the machine can stand in for
    // newtool.
    QTemporaryDir bin;
    folders.path = {bin.path()};
    LinuxProgramFiles realPrograms;
    FindIndexKeeper keeper(store, {applications, realPrograms, readings, folders});
    keeper.Start();
    ASSERT_TRUE(WaitUntil([&] { return keeper.ready(); }));
    // Checked before the file exists, so the row found later can only come from the added file.
    EXPECT_EQ(Names(keeper.Find(QStringLiteral("newtool"), 10)), QStringList());
    QFile tool(bin.filePath(QStringLiteral("newtool")));
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    tool.close();
    // The execute permission comes in a second step after the file is created, so a listing made
    // in between may meet a file that cannot be run yet.
    tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Waits for the row itself and not for a number of builds, because creating the file and
    // changing its permissions may lead to one build or more.
    EXPECT_TRUE(WaitUntil([&] { return !keeper.Find(QStringLiteral("newtool"), 10).empty(); }));
}

TEST_F(Keeper, TheHistoryRanksTheRowsItNamesAndIsNoRowOfItsOwn) {
    FindIndexKeeper keeper(store, sources());
    keeper.Start();
    ASSERT_TRUE(WaitUntil([&] { return keeper.ready(); }));
    // Both begin with "x"; the shorter name first while nothing ran.
    const auto firstTwo = [&] { return Names(keeper.Find(QStringLiteral("x"), 2)); };
    EXPECT_EQ(firstTwo(), (QStringList{QStringLiteral("XTerm"), QStringLiteral("xclock")}));
    // xclock ran (the history holds its path), then an application that is
    // recorded by its name.
    store.WriteSetting(QStringLiteral("HISTORY"), QStringLiteral("1"),
                       QStringLiteral("/usr/local/bin/xclock"));
    CountRun(store, QStringLiteral("/usr/local/bin/xclock"));
    // No wait is needed: what is written to the store shows in the next Find, unlike a change of
    // the installed part, which needs a build.
    EXPECT_EQ(firstTwo(), (QStringList{QStringLiteral("xclock"), QStringLiteral("XTerm")}));
    store.WriteSetting(QStringLiteral("HISTORY"), QStringLiteral("2"), QStringLiteral("XTerm"));
    CountRun(store, QStringLiteral("XTerm"));
    // Two runs against one, and both later than the run of xclock, so XTerm leads by number and by
    // recency alike.
    CountRun(store, QStringLiteral("XTerm"));
    EXPECT_EQ(firstTwo(), (QStringList{QStringLiteral("XTerm"), QStringLiteral("xclock")}));
    // The history now holds the text XTerm too, but it names an existing row and so must not add a
    // second one.
    EXPECT_EQ(Names(keeper.Find(QStringLiteral("XTerm"), 10)),
              QStringList{QStringLiteral("XTerm")});
    // A history text no row stands for is a row of its own.
    store.WriteSetting(QStringLiteral("HISTORY"), QStringLiteral("3"),
                       QStringLiteral("xdg-open ."));
    EXPECT_EQ(Names(keeper.Find(QStringLiteral("xdg"), 10)),
              QStringList{QStringLiteral("xdg-open .")});
}

TEST_F(Keeper, UsableBeforeTheReadingsComeAndReadOnceTheyHave) {
    FindIndexKeeper keeper(store, sources());
    int handedOver = 0;
    // Connected before Start, so that the first hand-over cannot be missed.
    QObject::connect(&keeper, &FindIndexKeeper::installedChanged, [&] { ++handedOver; });
    keeper.Start();
    ASSERT_TRUE(WaitUntil([&] { return keeper.builds() == 1; }));
    // Once without the readings of 端末, once with them.
    EXPECT_EQ(handedOver, 2);
    EXPECT_EQ(Names(keeper.Find(QStringLiteral("tanma"), 10)), QStringList{QStringLiteral("端末")});
    // Nothing left to read: one hand-over.
    applications.watcher();
    // The applications are unchanged and the reading of 端末 is already known, so this build adds
    // one hand-over to the two before it: 2 + 1 = 3.
    ASSERT_TRUE(WaitUntil([&] { return keeper.builds() == 2; }));
    EXPECT_EQ(handedOver, 3);
}

TEST_F(Keeper, ASlotsTitleIsFoundByItsReading) {
    // Added before Start, because the build that Start begins is the one that asks for the reading
    // of the slot's title.
    readings.table.insert(QStringLiteral("日記"), {{QStringLiteral("ニッキ"), {}}});
    WriteUserCommand(store, 3,
                     UserCommand{QStringLiteral("日記"), QStringLiteral("DIARY"),
                                 QStringLiteral("/usr/bin/diary")});
    FindIndexKeeper keeper(store, sources());
    keeper.Start();
    ASSERT_TRUE(WaitUntil([&] { return keeper.builds() == 1; }));
    // The small ッ doubles the consonant after it, so ニッキ is typed as ni and kki.
    EXPECT_EQ(Names(keeper.Find(QStringLiteral("nikki"), 10)), QStringList{QStringLiteral("日記")});
    EXPECT_TRUE(readings.asked().contains(QStringLiteral("日記")));
}

// The timers the keeper and everything under it hold with the event loop.
int TimersUnder(QObject& keeper) {
    // The dispatcher of the calling thread, so timers that belong to another thread are not
    // counted.
    QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance();
    int timers = static_cast<int>(loop->registeredTimers(&keeper).size());
    // The dispatcher reports timers for one object at a time, and findChildren goes down through
    // all levels, so a timer held by a nested helper is counted too.
    for (QObject* child : keeper.findChildren<QObject*>()) {
        timers += static_cast<int>(loop->registeredTimers(child).size());
    }
    return timers;
}

// Between changes the keeper waits on its watches alone: no timer of its
// own wakes the program, after the first build and after one a change
// started (whose half second is a single shot).
TEST_F(Keeper, NothingTicksWhileTheKeeperWaits) {
    FindIndexKeeper keeper(store, sources());
    keeper.Start();
    ASSERT_TRUE(WaitUntil([&] { return keeper.builds() == 1; }));
    EXPECT_EQ(TimersUnder(keeper), 0);
    ASSERT_TRUE(applications.watcher);
    applications.watcher();
    // Counted before the event loop runs again, so the single shot cannot have fired yet.
    EXPECT_EQ(TimersUnder(keeper), 1);  // the settle time, counting
    ASSERT_TRUE(WaitUntil([&] { return keeper.builds() == 2; }));
    EXPECT_EQ(TimersUnder(keeper), 0);
}

TEST_F(Keeper, GoingAwayDuringABuild) {
    // Each keeper is destroyed straight after Start, while its build may still be running. How far
    // the build has come differs from round to round, so several rounds cover more of the possible
    // moments.
    for (int round = 0; round < 20; ++round) {
        FindIndexKeeper keeper(store, sources());
        keeper.Start();
    }
    // There is no value to compare; the test passes when no round crashes or hangs.
    SUCCEED();
}

}  // namespace
}  // namespace tovix
