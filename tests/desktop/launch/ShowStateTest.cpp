// Show states of started programs under openbox, checked from the X side:
// a program started minimised ends up iconic, one started maximised ends up
// maximised both ways, one started normally is left alone. Real clients: a
// Qt-free xterm (sets _NET_WM_PID) and a bare xcb window (does not).
#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QTest>
#include <QUuid>
#include <algorithm>
#include <cstring>

#include "LaunchTestSupport.h"
#include "platform/linux/LinuxFileManager.h"
#include "platform/linux/LinuxLauncher.h"
#include "platform/linux/X11Connection.h"

namespace tovix {
namespace {

// Each start goes through launcher_, and its effect is read back over x11_, the X connection that
// the launcher is given too. A window is recognised by the random title passed on its command
// line: waitForWindow polls the window manager's client list for that title and notes the window
// in started_, stateOf turns its properties into a WindowState, and TearDown kills the noted
// clients. SetUp has to come first, because the lookups use the atoms it interns. Programs, window
// manager and tests run independently, so expected changes are polled for with a time limit.
constexpr int kWindowTimeoutMs = 15000;

// The iconic flag comes from WM_STATE and the other three from _NET_WM_STATE. A property that is
// missing leaves its flags false, so a window without either reads as a normal one.
struct WindowState {
    bool iconic = false;
    bool maximizedVert = false;
    bool maximizedHorz = false;
    bool hidden = false;
};

class ShowStateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so nothing is launched
        // without a display.
        ASSERT_TRUE(x11_.connected()) << "no X display";
        wmState_ = atom("WM_STATE");
        netWmState_ = atom("_NET_WM_STATE");
        maxVert_ = atom("_NET_WM_STATE_MAXIMIZED_VERT");
        maxHorz_ = atom("_NET_WM_STATE_MAXIMIZED_HORZ");
        hidden_ = atom("_NET_WM_STATE_HIDDEN");
        clientList_ = atom("_NET_CLIENT_LIST");
    }
    void TearDown() override {
        // Killing by window ends the client that owns it and needs no process id, which suits the
        // bare window as well as xterm.
        for (xcb_window_t window : started_) {
            xcb_kill_client(x11_.connection(), window);
        }
        // xcb only queues requests; the flush sends the kills before the fixture goes away.
        xcb_flush(x11_.connection());
    }

    xcb_atom_t atom(const char* name) const {
        xcb_connection_t* c = x11_.connection();
        // The 0 (only_if_exists) has the server create an atom that is not there yet, so the
        // result does not depend on whether the window manager has used the name already.
        auto* reply = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t value = reply != nullptr ? reply->atom : XCB_NONE;
        // xcb hands over the reply as malloc memory for the caller to free; it is null after an
        // error, which free accepts.
        std::free(reply);
        return value;
    }

    // The managed client window whose WM_NAME is the title.
    xcb_window_t findWindow(const QByteArray& title) const {
        const auto windows = x11_.property32(x11_.root(), clientList_, XCB_ATOM_WINDOW);
        if (!windows) {
            return XCB_NONE;
        }
        for (std::uint32_t window : *windows) {
            // property8 gives an optional, and an empty one never equals the title, so a window
            // whose name cannot be read is passed over.
            if (x11_.property8(window, XCB_ATOM_WM_NAME) == title) {
                return window;
            }
        }
        return XCB_NONE;
    }

    WindowState stateOf(xcb_window_t window) const {
        WindowState state;
        // The type of the WM_STATE property is the WM_STATE atom itself, hence the same atom
        // twice.
        if (auto wmState = x11_.property32(window, wmState_, wmState_);
            wmState && !wmState->empty()) {
            // The first value is the ICCCM state, where 3 is IconicState and 1 is NormalState.
            state.iconic = wmState->front() == 3;
        }
        if (auto net = x11_.property32(window, netWmState_, XCB_ATOM_ATOM)) {
            // _NET_WM_STATE is a list of atoms in no fixed order, so each state is searched for
            // instead of read from a position.
            const auto has = [&](xcb_atom_t a) {
                return std::find(net->begin(), net->end(), a) != net->end();
            };
            state.maximizedVert = has(maxVert_);
            state.maximizedHorz = has(maxHorz_);
            state.hidden = has(hidden_);
        }
        return state;
    }

    // Returns XCB_NONE when the title does not show up in time. Only a window that was found goes
    // into started_ and is killed at the end.
    xcb_window_t waitForWindow(const QByteArray& title) {
        xcb_window_t window = XCB_NONE;
        if (QTest::qWaitFor([&] { return (window = findWindow(title)) != XCB_NONE; },
                            kWindowTimeoutMs)) {
            started_.push_back(window);
        }
        return window;
    }

    // What the window manager shows now, for a failure message.
    std::string managedWindows() const {
        std::string text = "managed windows:";
        const auto windows = x11_.property32(x11_.root(), clientList_, XCB_ATOM_WINDOW);
        for (std::uint32_t window : windows.value_or(std::vector<std::uint32_t>())) {
            text +=
                " '" + x11_.property8(window, XCB_ATOM_WM_NAME).value_or("?").toStdString() + "'";
        }
        // An EWMH window manager sets this property on the root window. It tells a missing window
        // manager apart from a running one that does not list the window.
        const auto check =
            x11_.property32(x11_.root(), atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
        text += check ? "; a window manager is announced" : "; no window manager announced";
        return text;
    }

    // launcher_ is built from fileManager_ and x11_, so both must stay declared before it; members
    // are constructed in this order and destroyed in reverse.
    X11Connection x11_;
    // A QDBusConnection made from a name that was not connected is a disconnected one, so the file
    // manager cannot reach a bus through it.
    LinuxFileManager fileManager_{QDBusConnection(QStringLiteral("tovix-no-bus"))};
    LinuxLauncher launcher_{fileManager_, &x11_};
    std::vector<xcb_window_t> started_;
    xcb_atom_t wmState_ = XCB_NONE, netWmState_ = XCB_NONE, maxVert_ = XCB_NONE,
               maxHorz_ = XCB_NONE, hidden_ = XCB_NONE, clientList_ = XCB_NONE;
};

// The first two are started with startProgram. XtermEntry goes through open() with a desktop
// entry, so the show state is checked on that path too.
enum class Client { Xterm, PlainWindow, XtermEntry };

struct ShowCase {
    const char* name;
    Client client;
    ShowState state;
};

TEST_F(ShowStateTest, StartedProgramsEndUpInTheirShowState) {
    const QString xterm = QStandardPaths::findExecutable(QStringLiteral("xterm"));
    ASSERT_FALSE(xterm.isEmpty());
    const std::vector<ShowCase> cases = {
        {"xterm minimised", Client::Xterm, ShowState::Minimized},
        {"xterm maximised", Client::Xterm, ShowState::Maximized},
        {"xterm normal", Client::Xterm, ShowState::Normal},
        {"bare window minimised", Client::PlainWindow, ShowState::Minimized},
        {"bare window maximised", Client::PlainWindow, ShowState::Maximized},
        {"desktop entry maximised", Client::XtermEntry, ShowState::Maximized},
        {"desktop entry minimised", Client::XtermEntry, ShowState::Minimized},
    };
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Windows of earlier cases stay open until TearDown, so each case needs a title of its
        // own. Id128 gives 32 hex digits without braces or dashes, which makes 43 plain ASCII
        // characters: Latin-1 conversion loses nothing, and the Exec= line needs no escaping.
        const QByteArray title = "show-state " + QUuid::createUuid().toByteArray(QUuid::Id128);
        const QString titleText = QString::fromLatin1(title);
        switch (c.client) {
            case Client::Xterm:
                ASSERT_TRUE(
                    launcher_.startProgram(xterm, {QStringLiteral("-T"), titleText}, c.state));
                break;
            case Client::PlainWindow:
                ASSERT_TRUE(
                    launcher_.startProgram(test::plainWindowProgram(), {titleText}, c.state));
                break;
            case Client::XtermEntry: {
                const QString entry =
                    test::makeFolder(QStringLiteral("entries")) + QStringLiteral("/xterm.desktop");
                QFile file(entry);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                // The title contains a blank; the quotes keep it one argument after -T.
                file.write("[Desktop Entry]\nType=Application\nName=Terminal\nExec=xterm -T \"" +
                           title + "\"\n");
                // Closing writes out the buffered text, so the entry is complete before the
                // launcher reads it.
                file.close();
                ASSERT_TRUE(launcher_.open(entry, QString(), c.state));
                break;
            }
        }
        const xcb_window_t window = waitForWindow(title);
        ASSERT_NE(window, XCB_NONE) << "the window did not show; " << managedWindows();
        // Declared outside the polling lambdas so that the last state they read remains for the
        // checks after the wait.
        WindowState state;
        switch (c.state) {
            case ShowState::Minimized:
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] {
                        state = stateOf(window);
                        return state.iconic && state.hidden;
                    },
                    kWindowTimeoutMs));
                EXPECT_FALSE(state.maximizedVert || state.maximizedHorz);
                break;
            case ShowState::Maximized:
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] {
                        state = stateOf(window);
                        return state.maximizedVert && state.maximizedHorz;
                    },
                    kWindowTimeoutMs));
                EXPECT_FALSE(state.iconic);
                break;
            case ShowState::Normal:
                // No change is expected here, so there is nothing to poll for and one read is
                // enough.
                state = stateOf(window);
                EXPECT_FALSE(state.iconic || state.hidden || state.maximizedVert ||
                             state.maximizedHorz);
                break;
        }
    }
}

// A window that existed before the start is never taken for the new one,
// even when it belongs to the same program.
TEST_F(ShowStateTest, OnlyTheStartedProcessWindowIsChanged) {
    const QByteArray first = "first " + QUuid::createUuid().toByteArray(QUuid::Id128);
    const QByteArray second = "second " + QUuid::createUuid().toByteArray(QUuid::Id128);
    ASSERT_TRUE(launcher_.startProgram(test::plainWindowProgram(), {QString::fromLatin1(first)},
                                       ShowState::Normal));
    // The second start must wait until the first window is managed; otherwise the first would not
    // be the already existing window this test is about.
    const xcb_window_t bystander = waitForWindow(first);
    ASSERT_NE(bystander, XCB_NONE) << managedWindows();
    ASSERT_TRUE(launcher_.startProgram(test::plainWindowProgram(), {QString::fromLatin1(second)},
                                       ShowState::Minimized));
    const xcb_window_t target = waitForWindow(second);
    ASSERT_NE(target, XCB_NONE) << managedWindows();
    EXPECT_TRUE(QTest::qWaitFor([&] { return stateOf(target).iconic; }, kWindowTimeoutMs));
    // Looked at only after the wait for the target, when the minimising has had its time to take
    // effect.
    EXPECT_FALSE(stateOf(bystander).iconic);
}

}  // namespace
}  // namespace tovix
