// The requests of other invocations carried out on the program's own forms
// (offscreen): each hot key's request does what a press of the key does,
// with the server's time in the focus request; a command text runs as the
// command input window runs a typed one; nothing is done once the main
// window is closing or gone.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include "MainWindowFixture.h"
#include "app/CommandInputForm.h"
#include "app/RemoteRequests.h"
#include "hook/WindowPos.h"
#include "mainwindow/TypeSwitch.h"

namespace tovix {
namespace {

// The fixture joins a RemoteRequests to a harness main window, a real command input form and a
// clock that gives one fixed time. Each test sends requests through CarryOut and then reads the
// outcome from the forms, from the runs the fake runner kept and from the recorded focus requests.
// The main window has to be loaded before a request can have an effect, because remote looks it up
// through a callback that gives nullptr without one. The later tests unload that window before,
// around or during a request.
constexpr std::uint32_t kServerTime = 777000;

// The harness comes first because the members after it are built from its parts and keep lambdas
// that reach into it; being destroyed in reverse order, they go before it does. The factory
// dereferences h.store and h.form only when a window is opened, so load() must have run by then.
struct RemoteRequestsOnForms : ::testing::Test {
    MainWindowHarness h;
    CommandInputForm commandInput{[this] {
                                      return new frmCommandInput(*h.store, h.records, h.runner,
                                                                 *h.form, h.host,
                                                                 h.fake.formWindows);
                                  },
                                  h.fake.formWindows};
    int timeQueries = 0;
    // The first callback gives nullptr in two cases: before load(), and once the main window has
    // unloaded while its object still exists. A test for a null pointer alone would miss the
    // second.
    RemoteRequests remote{
        [this]() -> frmMain* { return h.form && !h.form->isUnloaded() ? h.form.get() : nullptr; },
        h.runner, commandInput,
        [this] {
            // Counted so that a test can show that a request never asked for the time.
            ++timeQueries;
            return kServerTime;
        }};

    RemoteRequestsOnForms() {
        // The host is given the same form that remote uses, so both act on one command input
        // window.
        h.host.commandInput = &commandInput;
        // Really activates the window, so that a test can wait for it to become active and not
        // only look at the recorded request.
        h.fake.formWindows.activate = [](QWidget* window) { window->activateWindow(); };
    }
    frmMain& load(int startMode = 0) { return h.load(1, startMode); }
    // The focus requests made so far, by their timestamps.
    std::vector<std::uint32_t> focusTimes() const {
        std::vector<std::uint32_t> times;
        for (const auto& request : h.fake.formWindows.focusRequests) {
            times.push_back(request.timestamp);
        }
        return times;
    }
};

TEST_F(RemoteRequestsOnForms, ShowHideAsItsHotKeyWithTheServersTime) {
    frmMain& f = load();
    ASSERT_TRUE(remote.TakesRequests());
    remote.CarryOut(RemoteRequest::ShowHide, QString());
    EXPECT_FALSE(f.isVisible());
    remote.CarryOut(RemoteRequest::ShowHide, QString());
    EXPECT_TRUE(f.isVisible());
    // Two requests but one entry: hiding asks for no focus, only showing does.
    EXPECT_EQ(focusTimes(), std::vector<std::uint32_t>{kServerTime});
    EXPECT_EQ(h.fake.formWindows.focusRequests.back().window, &f);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
}

TEST_F(RemoteRequestsOnForms, SwitchTypeAsItsHotKey) {
    frmMain& f = load(kWindowModeStandby);
    // A hidden window is the special case: the first request only brings it back in the mode it
    // had, and the switching starts with the second.
    f.hide();
    remote.CarryOut(RemoteRequest::SwitchType, QString());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.WindowMode(), kWindowModeStandby);
    remote.CarryOut(RemoteRequest::SwitchType, QString());
    EXPECT_EQ(f.WindowMode(), kWindowModeLauncher);
    EXPECT_TRUE(WindowPos::IsTopMost(&f));
    remote.CarryOut(RemoteRequest::SwitchType, QString());
    EXPECT_EQ(f.WindowMode(), kWindowModeStandby);
    // All three requests ask for focus, including the first, which left the mode alone.
    EXPECT_EQ(focusTimes(), (std::vector<std::uint32_t>{kServerTime, kServerTime, kServerTime}));
}

TEST_F(RemoteRequestsOnForms, CommandInputAsItsHotKey) {
    // Stored before the main window loads; 3 is the bottom-left placement that the position checks
    // below expect.
    h.set("VIEWMODE", "CommandStartPos", QStringLiteral("3"));
    load();
    remote.CarryOut(RemoteRequest::CommandInput, QString());
    // A QPointer turns null if the window is deleted, so a failed opening or an early close shows
    // up as a failed check and not as a dangling pointer.
    QPointer<frmCommandInput> opened = commandInput.form();
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->isVisible());
    // Bottom-left, frame included, by its own placement.
    EXPECT_EQ(opened->pos().x(), 0);
    // QRect's bottom() is the last row inside the rectangle, hence the 1: on a screen 600 pixels
    // high a window that touches the edge has bottom 599.
    EXPECT_EQ(opened->frameGeometry().bottom(),
              QGuiApplication::primaryScreen()->size().height() - 1);
    EXPECT_TRUE(WindowPos::IsTopMost(opened.data()));
    EXPECT_EQ(focusTimes(), std::vector<std::uint32_t>{kServerTime});
    EXPECT_EQ(h.fake.formWindows.focusRequests.back().window, opened.data());
    // With the window open, the same request closes it.
    remote.CarryOut(RemoteRequest::CommandInput, QString());
    EXPECT_EQ(commandInput.form(), nullptr);
}

TEST_F(RemoteRequestsOnForms, ATextRunsAsTheWindowRunsATypedOne) {
    load();
    // The outer spaces, the quotes and the Japanese text must all reach the runner as they are,
    // with no trimming or splitting on the way.
    const QString text = QStringLiteral("  notes \"two words\" 日本語 ");
    // Typed into a freshly opened window and run.
    commandInput.Show();
    commandInput.form()->comboInput->setEditText(text);
    commandInput.form()->cmdRun_Click();
    // Sent from outside.
    remote.CarryOut(RemoteRequest::Run, text);
    ASSERT_EQ(h.runner.runs.size(), 2u);
    EXPECT_EQ(h.runner.runs[0], (FakeCommandRunner::Run{text, 0, 0}));
    // Comparing the whole run, not just its text, makes sure that the request passes the same
    // other arguments as the window does.
    EXPECT_EQ(h.runner.runs[1], h.runner.runs[0]);
    // Running a text moves no focus to the main window, so the server's time is not needed.
    EXPECT_EQ(timeQueries, 0);
}

TEST_F(RemoteRequestsOnForms, AnOpenCommandInputWindowKeepsItsTextAndShowsTheNewHistory) {
    load();
    commandInput.Show();
    frmCommandInput* open = commandInput.form();
    open->comboInput->setEditText(QStringLiteral("half typed"));
    // The engine records the history as it runs.
    h.runner.duringRun = [&] {
        h.set("HISTORY", "1", QStringLiteral("sent"));
        h.set("HISTORY", "2", QStringLiteral("older"));
    };
    remote.CarryOut(RemoteRequest::Run, QStringLiteral("sent"));
    ASSERT_EQ(commandInput.form(), open);
    // Refilling a combo box can replace its edit text; what the user has half typed must survive
    // it.
    EXPECT_EQ(open->comboInput->currentText(), QStringLiteral("half typed"));
    ASSERT_EQ(open->comboInput->count(), 2);
    EXPECT_EQ(open->comboInput->itemText(0), QStringLiteral("sent"));
}

TEST_F(RemoteRequestsOnForms, NothingOnceTheMainWindowHasUnloaded) {
    frmMain& f = load();
    // The form object outlives Unload, so it is the isUnloaded() test in the fixture's callback
    // that turns the requests away here.
    ASSERT_TRUE(f.Unload());
    EXPECT_FALSE(remote.TakesRequests());
    for (RemoteRequest request : {RemoteRequest::ShowHide, RemoteRequest::SwitchType,
                                  RemoteRequest::CommandInput, RemoteRequest::Run}) {
        remote.CarryOut(request, QStringLiteral("x"));
    }
    EXPECT_TRUE(h.runner.runs.empty());
    EXPECT_EQ(commandInput.form(), nullptr);
    EXPECT_TRUE(h.fake.formWindows.focusRequests.empty());
}

TEST_F(RemoteRequestsOnForms, NothingWhileTheMainWindowCloses) {
    load();
    // A request that comes while the closing steps let events run.
    h.host.onDoEvents = [&] {
        EXPECT_FALSE(remote.TakesRequests());
        remote.CarryOut(RemoteRequest::Run, QStringLiteral("x"));
        remote.CarryOut(RemoteRequest::CommandInput, QString());
    };
    ASSERT_TRUE(h.form->Unload());
    EXPECT_TRUE(h.runner.runs.empty());
}

TEST_F(RemoteRequestsOnForms, ATextThatEndsTheProgramIsTheLastThingDone) {
    load();
    commandInput.Show();
    // Unloads the main window while CarryOut is still waiting for the run to return, so whatever
    // follows the run has to cope with the window being gone.
    h.runner.duringRun = [&] { h.form->Unload(); };
    remote.CarryOut(RemoteRequest::Run, QStringLiteral("@EXIT"));
    EXPECT_TRUE(h.form->isUnloaded());
    EXPECT_EQ(commandInput.form(), nullptr);
}

}  // namespace
}  // namespace tovix
