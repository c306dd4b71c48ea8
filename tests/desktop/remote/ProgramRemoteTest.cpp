// Requests sent to the real tovixlanch program by a second invocation of it,
// over a private session bus, on a private desktop (openbox, tint2 at the
// bottom). No hot key is registered: what changes is the request's doing.
// Windows, sizes and focus are checked from the X side, as for the hot
// keys; a command text's run by the argument vector the recorder saw. Both
// sides find the bus by one rule and never start one (dbus-launch, where
// it is installed, as on most X11 desktops); a request that meets the
// closing is refused, never taken and dropped.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <map>

#include "AutolaunchedBuses.h"
#include "LaunchTestSupport.h"
#include "PlantedFiles.h"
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
    // (nothing: none at all); changes: more changes to its environment.
    void startSending(QProcess& process, const QStringList& arguments,
                      std::optional<QString> address = std::nullopt,
                      const std::function<void(QProcessEnvironment&)>& changes = {}) {
        const QString to = address.value_or(bus.address());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (to.isEmpty()) {
            environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        } else {
            environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), to);
        }
        if (changes) {
            changes(environment);
        }
        process.setProcessEnvironment(environment);
        process.start(RunningProgram::programPath(), arguments);
    }
    static Sent sendingEnded(QProcess& process) {
        Sent sent;
        if (process.waitForFinished(15000) && process.exitStatus() == QProcess::NormalExit) {
            sent.exitCode = process.exitCode();
            sent.err = process.readAllStandardError().toStdString();
        }
        return sent;
    }
    Sent send(const QStringList& arguments, std::optional<QString> address = std::nullopt,
              const std::function<void(QProcessEnvironment&)>& changes = {}) {
        QProcess process;
        startSending(process, arguments, std::move(address), changes);
        return sendingEnded(process);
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
    // On the test's bus: without one, its accessibility bridge would start
    // dbus-launch where that is installed.
    QProcessEnvironment competitorEnvironment = QProcessEnvironment::systemEnvironment();
    competitorEnvironment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    competitor.setProcessEnvironment(competitorEnvironment);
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

// With no bus address in the environment and no user bus in the runtime
// folder, a request starts no bus of its own: not the dbus-launch of the
// machine (installed with dbus-x11, as on most X11 desktops: GIO would
// start it and its bus, then find no launcher there), nor one first on
// PATH. It says it cannot reach the session bus.
TEST_F(ProgramRemote, WithoutASessionBusARequestStartsNoBusAndSaysItCannotReachOne) {
    QTemporaryDir tools(QDir::tempPath() + QStringLiteral("/tools-XXXXXX"));
    const QString marker = tools.filePath(QStringLiteral("started"));
    const QString script = tools.filePath(QStringLiteral("dbus-launch"));
    ASSERT_TRUE(WriteFile(
        script, "#!/bin/sh\necho \"$@\" >>'" + QFile::encodeName(marker) + "'\nexit 1\n"));
    ASSERT_TRUE(
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const struct {
        const char* name;
        QString path;
    } cases[] = {
        {"the machine's PATH", qEnvironmentVariable("PATH")},
        {"a dbus-launch first on PATH", tools.path() + u':' + qEnvironmentVariable("PATH")},
    };
    // Measured against what ran before (nothing, when this test runs alone).
    const bool busBefore = AutolaunchedBusRuns(x);
    const QStringList launchesBefore = DbusLaunchesOfThisTest();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* request : {"--show-hide", "--run=xterm"}) {
            SCOPED_TRACE(request);
            const Sent sent =
                send({QString::fromLatin1(request)}, QString(),
                     [&](QProcessEnvironment& e) { e.insert(QStringLiteral("PATH"), c.path); });
            EXPECT_EQ(sent.exitCode, 1);
            EXPECT_EQ(sent.err,
                      "tovixlanch: cannot reach the session bus: DBUS_SESSION_BUS_ADDRESS is not "
                      "set and there is no user bus in $XDG_RUNTIME_DIR\n");
            EXPECT_FALSE(QFileInfo::exists(marker));
            EXPECT_EQ(AutolaunchedBusRuns(x), busBefore);
            EXPECT_EQ(DbusLaunchesOfThisTest(), launchesBefore);
        }
    }
}

// A bus at the user bus socket of the runtime folder, and no address in
// anyone's environment: the launcher takes requests there and a request
// finds it there, by the same rule. A request whose runtime folder is
// relative (which the XDG rules say to ignore) does not look there.
TEST_F(ProgramRemote, BothSidesFindTheUserBusInThePrivateRuntimeFolder) {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString config =
        qEnvironmentVariable("TOVIX_TEST_ROOT") + QStringLiteral("/user-bus.conf");
    ASSERT_TRUE(WriteFile(
        config,
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        "<busconfig><type>session</type><listen>unix:path=" +
            QFile::encodeName(runtime) +
            "/bus</listen><auth>EXTERNAL</auth><policy context=\"default\">"
            "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
            "<allow own=\"*\"/></policy></busconfig>\n"));
    test::PrivateSessionBus userBus(config);
    ASSERT_TRUE(userBus.started());
    SeedAfterFirstStart("");
    RunningProgram program;
    program.environment().remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.waitForWindow(x)) << program.describe();
    const auto ownedThere = [&] {
        return userBus.connection().interface()->isServiceRegistered(kService).value();
    };
    ASSERT_TRUE(WaitUntil([&] { return ownedThere() || !program.running(); }));
    ASSERT_TRUE(ownedThere()) << program.describe();

    const Sent found = send({QStringLiteral("--show-hide")}, QString());
    EXPECT_EQ(found.exitCode, 0) << found.err;
    EXPECT_TRUE(waitGone(kMainTitle));
    const Sent relative =
        send({QStringLiteral("--show-hide")}, QString(), [&](QProcessEnvironment& e) {
            e.insert(QStringLiteral("XDG_RUNTIME_DIR"), QFileInfo(runtime).fileName());
        });
    EXPECT_EQ(relative.exitCode, 1);
    EXPECT_EQ(relative.err.rfind("tovixlanch: cannot reach the session bus", 0), 0u)
        << relative.err;
    EXPECT_TRUE(program.terminate());
}

// Holds the program's main thread where it stands (ptrace) while its other
// threads go on: the bus's thread reads a call and posts it to the main
// thread, another thread takes a signal. Released, the main thread finds
// both waiting in the same turn of its event loop.
class MainThreadHold {
  public:
    explicit MainThreadHold(qint64 pid) : pid_(static_cast<pid_t>(pid)) {
        if (::ptrace(PTRACE_SEIZE, pid_, nullptr, nullptr) != 0) {
            return;
        }
        attached_ = true;
        int status = 0;
        held_ = ::ptrace(PTRACE_INTERRUPT, pid_, nullptr, nullptr) == 0 &&
                ::waitpid(pid_, &status, __WALL) == pid_ && WIFSTOPPED(status);
    }
    ~MainThreadHold() { release(); }
    MainThreadHold(const MainThreadHold&) = delete;
    MainThreadHold& operator=(const MainThreadHold&) = delete;
    bool held() const { return held_; }
    void release() {
        if (attached_) {
            ::ptrace(PTRACE_DETACH, pid_, nullptr, nullptr);
            attached_ = false;
            held_ = false;
        }
    }

  private:
    pid_t pid_;
    bool attached_ = false;
    bool held_ = false;
};

// The counts of the process's event descriptors (a thread's event loop is
// woken through one: an event posted to the main thread raises its count
// until the main thread reads it).
std::map<QString, quint64> EventCounts(qint64 pid) {
    std::map<QString, quint64> counts;
    const QString base = QStringLiteral("/proc/%1/").arg(pid);
    for (const QString& fd : QDir(base + QStringLiteral("fd")).entryList(QDir::System)) {
        const QByteArray target = QFile::encodeName(base + QStringLiteral("fd/") + fd);
        char name[64] = {};
        if (::readlink(target.constData(), name, sizeof name - 1) <= 0 ||
            std::strcmp(name, "anon_inode:[eventfd]") != 0) {
            continue;
        }
        QFile info(base + QStringLiteral("fdinfo/") + fd);
        if (!info.open(QIODevice::ReadOnly)) {
            continue;
        }
        for (const QByteArray& line : info.readAll().split('\n')) {
            if (line.startsWith("eventfd-count:")) {
                counts[fd] = line.mid(14).trimmed().toULongLong(nullptr, 16);
            }
        }
    }
    return counts;
}

bool SomethingPosted(qint64 pid, const std::map<QString, quint64>& before) {
    for (const auto& [fd, count] : EventCounts(pid)) {
        const auto was = before.find(fd);
        if (count > (was == before.end() ? 0 : was->second)) {
            return true;
        }
    }
    return false;
}

// Whether SIGTERM waits for a thread of the process to take it.
bool TermPending(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return false;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("ShdPnd:")) {
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) & (1ULL << (SIGTERM - 1))) != 0;
        }
    }
    return false;
}

// A request that reaches the launcher together with SIGTERM: the call is
// judged in the same turn of the event loop as the signal is read, before
// it, and the closing begins before the request could be carried out. It
// is refused as the closing's, and nothing of it is carried out; never
// answered as taken and then dropped.
TEST_F(ProgramRemote, ARequestThatMeetsTheClosingIsRefusedNeverTakenAndDropped) {
    const QString text = test::recorderProgram() + QStringLiteral(" closing");
    const struct {
        const char* name;
        QStringList arguments;
    } cases[] = {
        {"a text", {QStringLiteral("--run"), text}},
        {"the show/hide request", {QStringLiteral("--show-hide")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SeedAfterFirstStart("");
        RunningProgram program;
        startOnBus(program);
        QProcess sender;
        {
            MainThreadHold hold(program.pid());
            if (!hold.held() && errno == EPERM) {
                GTEST_SKIP() << "ptrace is not allowed here (Yama's ptrace_scope, seccomp)";
            }
            ASSERT_TRUE(hold.held()) << "ptrace: " << std::strerror(errno);
            const std::map<QString, quint64> before = EventCounts(program.pid());
            const auto connections = [&] {
                return bus.connection().interface()->registeredServiceNames().value().size();
            };
            const auto connectedBefore = connections();
            startSending(sender, c.arguments);
            // The sender is on the bus, and its call has been posted to the
            // main thread.
            ASSERT_TRUE(WaitUntil([&] {
                return connections() > connectedBefore && SomethingPosted(program.pid(), before);
            }));
            program.sendTerm();
            // Taken by another thread at once; else by the main thread as
            // soon as it is released, before it looks at its event loop.
            WaitUntil([&] { return !TermPending(program.pid()); }, 2000);
        }
        const Sent sent = sendingEnded(sender);
        EXPECT_EQ(sent.exitCode, 1);
        EXPECT_EQ(sent.err, "tovixlanch: the launcher is closing\n");
        EXPECT_TRUE(program.waitForExit()) << program.describe();
        EXPECT_EQ(Stored("HISTORY", "1"), QStringLiteral("<missing>"));
    }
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
