// Requests sent to the real tovixlanch program by a second invocation of it,
// over a private session bus, on a private desktop (openbox, tint2 at the
// bottom). No hot key is registered: what changes is the request's doing.
// Windows, sizes and focus are checked from the X side, as for the hot
// keys; a command text's run by the argument vector the recorder saw.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QDBusConnectionInterface>
#include <QProcess>
#include <QTest>
#include <algorithm>

#include "LaunchTestSupport.h"
#include "ProgramStore.h"
#include "ProgramWindows.h"
#include "RunTool.h"
#include "RunningProgram.h"
#include "WaitUntil.h"
#include "X11TestClient.h"

namespace tovix {
namespace {

const QString kMainTitle = QStringLiteral("トヴィクスランチ");
const QString kCommandTitle = QStringLiteral("コマンド入力モード");
const QString kService = QStringLiteral("io.github.tovixlanch.TovixLanch");
const char* const kNoLauncher =
    "tovixlanch: no launcher is running (nothing owns io.github.tovixlanch.TovixLanch on the "
    "session bus)\n";

// A store the program has started with before (no first-start contents).
void SeedAfterFirstStart(const QByteArray& text) {
    SeedStore("[Password]\nVersion=1.10\n" + text);
}

bool Xdotool(const QStringList& arguments) {
    return RunTool(QStringLiteral("xdotool"), arguments);
}

struct Sent {
    int exitCode = -1;
    std::string err;
};

struct ProgramRemote : ::testing::Test, ProgramWindows {
    test::PrivateSessionBus bus;
    QRect work;

    void SetUp() override {
        ASSERT_TRUE(x.connected());
        ASSERT_TRUE(bus.started());
        work = x.workArea();
    }

    // The launcher on this test's bus, once it owns its name.
    void startOnBus(RunningProgram& program, const RunningProgram::Environment& extra = {}) {
        RunningProgram::Environment environment = extra;
        environment.append({QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address()});
        ASSERT_TRUE(program.start(environment));
        ASSERT_TRUE(program.waitForWindow(x)) << program.describe();
        ASSERT_TRUE(WaitUntil([&] { return nameOwned() || !program.running(); }));
        ASSERT_TRUE(nameOwned()) << program.describe();
    }
    bool nameOwned() { return bus.connection().interface()->isServiceRegistered(kService).value(); }
    // A second invocation with one request; address: the bus it is given
    // (nothing: none at all).
    Sent send(const QStringList& arguments, std::optional<QString> address = std::nullopt) {
        const QString to = address.value_or(bus.address());
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (to.isEmpty()) {
            environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        } else {
            environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), to);
        }
        process.setProcessEnvironment(environment);
        process.start(RunningProgram::programPath(), arguments);
        Sent sent;
        if (process.waitForFinished(15000) && process.exitStatus() == QProcess::NormalExit) {
            sent.exitCode = process.exitCode();
            sent.err = process.readAllStandardError().toStdString();
        }
        return sent;
    }
    void request(const char* option) {
        const Sent sent = send({QString::fromUtf8(option)});
        ASSERT_EQ(sent.exitCode, 0) << option << ": " << sent.err;
        EXPECT_EQ(sent.err, "") << option;
    }

    bool waitOuterHeight(int height) {
        return WaitUntil(
            [&] { return outer(kMainTitle) && outer(kMainTitle)->height() == height; });
    }
};

TEST_F(ProgramRemote, ShowHideHidesAndShowsWithTheFocusAfterAnotherProgramsClick) {
    SeedAfterFirstStart("");
    QProcess competitor;
    // On the test's bus: with none named, its toolkit would start a bus of
    // its own for the display (dbus-launch, where dbus-x11 is installed),
    // which a later request without a bus would then find.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    competitor.setProcessEnvironment(environment);
    competitor.start(QStringLiteral(TOVIX_COMPETITOR), {QStringLiteral("competitor")});
    xcb_window_t other = 0;
    ASSERT_TRUE(WaitUntil([&] { return (other = window(QStringLiteral("competitor"))) != 0; }));
    RunningProgram program;
    startOnBus(program);
    ASSERT_TRUE(waitShown(kMainTitle));
    request("--show-hide");
    ASSERT_TRUE(waitGone(kMainTitle));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The user was working in another program last.
        ASSERT_TRUE(ClickInWindow(other));
        ASSERT_TRUE(WaitUntil([&] { return x.activeWindow() == other; }));
        request("--show-hide");
        ASSERT_TRUE(waitShown(kMainTitle));
        EXPECT_TRUE(waitFocused(kMainTitle));
        request("--show-hide");
        ASSERT_TRUE(waitGone(kMainTitle));
    }
    EXPECT_TRUE(program.terminate());
    competitor.kill();
    competitor.waitForFinished(5000);
}

TEST_F(ProgramRemote, SwitchTypeOnlyShowsAHiddenWindowFirstThenSwitches) {
    SeedAfterFirstStart("[STARTDATA]\nStartMode=0\nStartPos=0\n[VIEWMODE]\nLanchMode=1\n");
    RunningProgram program;
    startOnBus(program);
    ASSERT_TRUE(waitShown(kMainTitle));
    request("--show-hide");
    ASSERT_TRUE(waitGone(kMainTitle));
    // Standby 186 x 24 pixels, compact launcher 186 x 109.
    request("--switch-type");
    ASSERT_TRUE(waitShown(kMainTitle));
    EXPECT_TRUE(waitOuterHeight(24));
    request("--switch-type");
    EXPECT_TRUE(waitOuterHeight(109));
    EXPECT_TRUE(waitFocused(kMainTitle));
    // Topmost, as the window manager answers.
    EXPECT_TRUE(WaitUntil([&] {
        const std::vector<QByteArray> state = x.netWmState(window(kMainTitle));
        return std::find(state.begin(), state.end(), "_NET_WM_STATE_ABOVE") != state.end();
    }));
    request("--switch-type");
    EXPECT_TRUE(waitOuterHeight(24));
    EXPECT_TRUE(program.terminate());
}

TEST_F(ProgramRemote, CommandInputOpensWhereItsSettingsSayWithTheFocusAndCloses) {
    SeedAfterFirstStart("[VIEWMODE]\nCommandStartPos=4\n");
    RunningProgram program;
    startOnBus(program);
    request("--command-input");
    ASSERT_TRUE(waitShown(kCommandTitle));
    // Bottom-right, clear of the panel, frame included.
    EXPECT_TRUE(WaitUntil([&] {
        const auto r = outer(kCommandTitle);
        return r && r->right() == work.right() && r->bottom() == work.bottom();
    }));
    EXPECT_TRUE(waitFocused(kCommandTitle));
    request("--command-input");
    EXPECT_TRUE(waitGone(kCommandTitle));
    ASSERT_TRUE(program.terminate());
    // Closed by the request as by its button: its place was saved.
    EXPECT_NE(Stored("WINDOW", "COMMAND_TOP"), QStringLiteral("<missing>"));
}

TEST_F(ProgramRemote, ATextRunsExactlyAsTheSameTextTypedIntoTheCommandInputWindow) {
    SeedAfterFirstStart("");
    const QString command =
        test::recorderProgram() + QStringLiteral(" one \"two words\" $HOME 'single'");
    const QStringList expected{QStringLiteral("one"), QStringLiteral("two words"),
                               QStringLiteral("$HOME"), QStringLiteral("'single'")};
    // Typed. The launcher's environment names the record file.
    const QString typedRecord = test::expectRecord(QStringLiteral("typed"));
    RunningProgram program;
    startOnBus(program);
    request("--command-input");
    ASSERT_TRUE(waitFocused(kCommandTitle));
    ASSERT_TRUE(
        Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), command}));
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    const std::optional<QStringList> typed = test::waitForRecord(typedRecord);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->mid(1), expected);
    request("--command-input");
    ASSERT_TRUE(waitGone(kCommandTitle));

    // Sent, to a launcher with a record file of its own.
    ASSERT_TRUE(program.terminate());
    const QString sentRecord = test::expectRecord(QStringLiteral("sent"));
    RunningProgram again;
    startOnBus(again);
    const Sent sent = send({QStringLiteral("--run"), command});
    ASSERT_EQ(sent.exitCode, 0) << sent.err;
    const std::optional<QStringList> run = test::waitForRecord(sentRecord);
    ASSERT_TRUE(run);
    EXPECT_EQ(*run, *typed);
    // Remembered as the typed one was: the same line, once.
    EXPECT_TRUE(WaitUntil([&] { return Stored("HISTORY", "1") == command; }))
        << Stored("HISTORY", "1").toStdString();
    EXPECT_EQ(Stored("HISTORY", "2").toStdString(), "");
    EXPECT_TRUE(again.terminate());
}

TEST_F(ProgramRemote, WithNoLauncherRunningARequestSaysSoAndFails) {
    const QStringList requests{QStringLiteral("--show-hide"), QStringLiteral("--switch-type"),
                               QStringLiteral("--command-input"), QStringLiteral("--run=xterm")};
    for (const QString& option : requests) {
        SCOPED_TRACE(option.toStdString());
        const Sent sent = send({option});
        EXPECT_EQ(sent.exitCode, 1);
        EXPECT_EQ(sent.err, kNoLauncher);
    }
    // Nor once the one that ran has ended.
    SeedAfterFirstStart("");
    RunningProgram program;
    startOnBus(program);
    ASSERT_TRUE(program.terminate());
    ASSERT_TRUE(WaitUntil([&] { return !nameOwned(); }));
    const Sent afterwards = send({QStringLiteral("--show-hide")});
    EXPECT_EQ(afterwards.exitCode, 1);
    EXPECT_EQ(afterwards.err, kNoLauncher);
    // Without any session bus.
    const Sent noBus = send({QStringLiteral("--show-hide")}, QString());
    EXPECT_EQ(noBus.exitCode, 1);
    EXPECT_EQ(noBus.err.rfind("tovixlanch: cannot reach the session bus", 0), 0u) << noBus.err;
}

TEST_F(ProgramRemote, ASecondStartStillEndsSilentlyAndTheFirstKeepsTakingRequests) {
    SeedAfterFirstStart("");
    RunningProgram first;
    startOnBus(first);
    RunningProgram second;
    ASSERT_TRUE(second.start({{QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address()}}));
    EXPECT_TRUE(second.waitForExit());
    EXPECT_EQ(second.standardError(), QByteArray());
    EXPECT_EQ(x.windowsOfClass(RunningProgram::kWindowClass).size(), 1u);
    request("--show-hide");
    EXPECT_TRUE(waitGone(kMainTitle));
    EXPECT_TRUE(first.terminate());
}

}  // namespace
}  // namespace tovix
