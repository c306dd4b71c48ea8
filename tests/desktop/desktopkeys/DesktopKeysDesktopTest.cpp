// The keys bound in the desktop's own shortcut settings reach the real
// launcher: through KDE's global-shortcut service (the real kglobalaccel5,
// started by the private bus, runs the bound command when xdotool presses
// the key) and through the GlobalShortcuts portal (a stand-in on the
// private bus: the launcher makes its session, binds the three requests in
// it and carries out each Activated). The launcher runs as in a Wayland
// session for the portal: it selects xcb and says what works there.
#include <gtest/gtest.h>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "PrivateSessionBus.h"
#include "ProgramStore.h"
#include "ProgramWindows.h"
#include "RunTool.h"
#include "RunningProgram.h"
#include "WaitUntil.h"

namespace tovix {
namespace {

const QString kMainTitle = QStringLiteral("トヴィクスランチ");
const QString kCommandTitle = QStringLiteral("コマンド入力モード");
// The bus name the launcher owns while it runs; startLauncher() takes its appearance as the sign
// that the launcher can be reached over the bus.
const QString kLauncherName = QStringLiteral("io.github.tovixlanch.TovixLanch");
const QString kPortalName = QStringLiteral("org.freedesktop.portal.Desktop");

// What one finished run() left behind. exitCode stays -1 when the process failed to start, crashed
// or outlasted the wait, so a test that expects 0 fails in each of these cases too.
struct Ran {
    int exitCode = -1;
    QString out;
    QString err;
};

struct DesktopKeys : ::testing::Test, ProgramWindows {
    test::PrivateSessionBus bus;

    void SetUp() override {
        ASSERT_TRUE(x.connected());
        ASSERT_TRUE(bus.started());
        // A store the program has started with before, hot keys off.
        SeedStore("[Password]\nVersion=1.10\n");
    }

    // A call that fails gives a default reply value, false, so a bus that doesn't answer reads as
    // a name nobody owns.
    bool owned(const QString& name) {
        return bus.connection().interface()->isServiceRegistered(name).value();
    }

    RunningProgram::Environment environment(const RunningProgram::Environment& extra) const {
        RunningProgram::Environment variables = extra;
        // The address goes in last: run() inserts the pairs in order, so the private bus wins even
        // over an address given in `extra`.
        variables.append({QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address()});
        return variables;
    }

    void startLauncher(RunningProgram& program, const RunningProgram::Environment& extra) {
        ASSERT_TRUE(program.start(environment(extra)));
        ASSERT_TRUE(program.waitForWindow(x)) << program.describe();
        // Stops waiting as soon as the program dies instead of using up the whole timeout; the
        // assertion after it then tells the two outcomes apart.
        ASSERT_TRUE(WaitUntil([&] { return owned(kLauncherName) || !program.running(); }));
        ASSERT_TRUE(owned(kLauncherName)) << program.describe();
    }

    // The program run once with arguments, to its end.
    Ran run(const QStringList& arguments, const RunningProgram::Environment& extra) const {
        QProcess process;
        // setProcessEnvironment() replaces the whole environment, so it has to start from the
        // test's own, or the child would lose DISPLAY and PATH.
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, value] : environment(extra)) {
            variables.insert(name, value);
        }
        process.setProcessEnvironment(variables);
        process.start(RunningProgram::programPath(), arguments);
        Ran ran;
        // Blocks the test for up to 60 seconds. The exit code has a meaning only after a normal
        // exit, hence the second condition. After a timeout the output written so far is still
        // returned, and QProcess's destructor kills the child.
        if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit) {
            ran.exitCode = process.exitCode();
        }
        ran.out = QString::fromUtf8(process.readAllStandardOutput());
        ran.err = QString::fromUtf8(process.readAllStandardError());
        return ran;
    }
};

// The portal stand-in, a child of the test on the private bus.
struct PortalStandIn {
    // A process of its own, so that it can answer the launcher while the test itself is blocked in
    // run() or in a bus call.
    QProcess process;
    QDBusConnection connection;

    explicit PortalStandIn(const test::PrivateSessionBus& bus) : connection(bus.connection()) {
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        variables.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        process.setProcessEnvironment(variables);
        // Sends the script's error output straight to the test's own, where a Python traceback
        // shows up in the test log.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Debian's own interpreter, which has python3-dbus and python3-gi.
        process.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(TOVIX_PORTAL_STAND_IN)});
    }
    ~PortalStandIn() {
        // End of input on its stdin is the first request to leave; a script still running after 5
        // seconds is killed, and the second wait collects it before the QProcess goes.
        process.closeWriteChannel();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished();
        }
    }
    bool ready() {
        // The wait ends when the name appears or the script quits. The state is then checked
        // again, so an early exit, for example over a missing Python module, gives false at once
        // rather than after the timeout.
        return WaitUntil([&] {
                   return connection.interface()->isServiceRegistered(kPortalName).value() ||
                          process.state() == QProcess::NotRunning;
               }) &&
               process.state() == QProcess::Running;
    }
    QDBusMessage call(const char* method, const QVariantList& arguments = {}) {
        QDBusMessage message = QDBusMessage::createMethodCall(
            kPortalName, QStringLiteral("/org/freedesktop/portal/desktop"),
            QStringLiteral("org.tovixlanch.test.PortalStandIn"), QLatin1String(method));
        message.setArguments(arguments);
        // Blocks until the answer. A failure comes back as a message of type ErrorMessage, which
        // press() checks for.
        return connection.call(message);
    }
    bool press(const QString& id) {
        const QDBusMessage reply = call("Press", {id});
        return reply.type() == QDBusMessage::ReplyMessage && reply.arguments().value(0).toBool();
    }
    QStringList log() { return call("Log").arguments().value(0).toStringList(); }
    // Matches a whole log line. Where only the start of an entry is known, the tests search the
    // joined log instead.
    bool logged(const QString& line) {
        return WaitUntil([&] { return log().contains(line); });
    }
};

// Only these variables speak of Wayland; the windows are still watched through the X connection.
// The kglobalaccel test names the same desktop with the session type x11.
const RunningProgram::Environment kPlasmaWayland{
    {QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("KDE")},
    {QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland")},
};

TEST_F(DesktopKeys, ThePortalsActivatedIsCarriedOutByTheRunningLauncher) {
    PortalStandIn portal(bus);
    ASSERT_TRUE(portal.ready());
    RunningProgram program;
    startLauncher(program, kPlasmaWayland);
    ASSERT_TRUE(waitShown(kMainTitle));
    // Through XWayland, said once.
    const QString err = QString::fromUtf8(program.standardError());
    // Exactly one, so a missing message fails as well as a repeated one.
    EXPECT_EQ(err.count(QStringLiteral("Wayland session: the launcher runs through XWayland")), 1)
        << err.toStdString();
    // Nothing is bound without the user asking.
    EXPECT_FALSE(portal.log().join(u'\n').contains(QStringLiteral("Bind")))
        << portal.log().join(u'\n').toStdString();

    const Ran bound = run({QStringLiteral("--bind-desktop-keys")}, kPlasmaWayland);
    ASSERT_EQ(bound.exitCode, 0) << bound.out.toStdString() << bound.err.toStdString();
    // The seeded store names no keys, so the launcher's defaults A, B and C are asked for. The
    // line gives both the key requested and the one the portal reported back.
    EXPECT_TRUE(bound.out.contains(QStringLiteral(
        "GlobalShortcuts portal: --show-hide (show or hide the main window) bound, asking for "
        "CTRL+ALT+A; the portal's key: Ctrl+Alt+a")))
        << bound.out.toStdString();
    const QStringList log = portal.log();
    for (const char* line : {"Bind show-hide CTRL+ALT+a tovixLanch: メインWindowの表示・非表示",
                             "Bind switch-type CTRL+ALT+b tovixLanch: Windowのモード切り替え",
                             "Bind command-input CTRL+ALT+c tovixLanch: "
                             "コマンド入力Windowの表示・非表示"}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(log.contains(QString::fromUtf8(line))) << log.join(u'\n').toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(
        QFileInfo(StorePath()).dir().filePath(QStringLiteral("PortalShortcuts"))));

    // The user presses the keys; the portal tells the launcher.
    ASSERT_TRUE(portal.press(QStringLiteral("show-hide")));
    EXPECT_TRUE(waitGone(kMainTitle));
    // The same request toggles the window, so each press has to wait for the effect of the one
    // before; otherwise a hide and a show could not be told apart.
    ASSERT_TRUE(portal.press(QStringLiteral("show-hide")));
    EXPECT_TRUE(waitShown(kMainTitle));
    ASSERT_TRUE(portal.press(QStringLiteral("command-input")));
    EXPECT_TRUE(waitShown(kCommandTitle));
    ASSERT_TRUE(portal.press(QStringLiteral("command-input")));
    EXPECT_TRUE(waitGone(kCommandTitle));

    // Undone: the session closed, the note gone.
    const Ran unbound = run({QStringLiteral("--unbind-desktop-keys")}, kPlasmaWayland);
    ASSERT_EQ(unbound.exitCode, 0) << unbound.err.toStdString();
    // Waits for the close before the next press, which must find no session left to deliver to.
    EXPECT_TRUE(
        WaitUntil([&] { return portal.log().join(u'\n').contains(QStringLiteral("Close ")); }));
    EXPECT_FALSE(portal.press(QStringLiteral("show-hide")));
    EXPECT_FALSE(QFileInfo::exists(
        QFileInfo(StorePath()).dir().filePath(QStringLiteral("PortalShortcuts"))));
    EXPECT_TRUE(program.terminate());
}

TEST_F(DesktopKeys, ALauncherStartedAfterTheBindHoldsThePortalsSessionItself) {
    PortalStandIn portal(bus);
    ASSERT_TRUE(portal.ready());
    // Bound while no launcher ran.
    const Ran bound = run({QStringLiteral("--bind-desktop-keys")}, kPlasmaWayland);
    ASSERT_EQ(bound.exitCode, 0) << bound.err.toStdString();
    EXPECT_TRUE(bound.out.contains(QStringLiteral("when it starts"))) << bound.out.toStdString();
    // The launcher's keys, from the settings dialog: H for show/hide.
    SeedStore("[Password]\nVersion=1.10\n[HOTKEY]\nHOTKEY_VIEWMODE=72\n");
    RunningProgram program;
    startLauncher(program, kPlasmaWayland);
    // Owning the bus name says nothing about the binding being done, so this waits for the log
    // line. The key is h and not the default a: 72 is the character code of H, read from the store
    // seeded after the bind command ran.
    EXPECT_TRUE(portal.logged(
        QStringLiteral("Bind show-hide CTRL+ALT+h tovixLanch: メインWindowの表示・非表示")))
        << portal.log().join(u'\n').toStdString();
    ASSERT_TRUE(waitShown(kMainTitle));
    ASSERT_TRUE(portal.press(QStringLiteral("show-hide")));
    EXPECT_TRUE(waitGone(kMainTitle))
        << program.describe() << portal.log().join(u'\n').toStdString();
    // The main window is hidden at this point, so its return shows that the type switch was
    // carried out.
    ASSERT_TRUE(portal.press(QStringLiteral("switch-type")));
    EXPECT_TRUE(waitShown(kMainTitle));
    EXPECT_TRUE(program.terminate());
    // The session ends with the launcher.
    EXPECT_TRUE(WaitUntil([&] {
        return portal.log().join(u'\n').contains(QStringLiteral("Gone ")) ||
               portal.log().join(u'\n').contains(QStringLiteral("Close "));
    }));
}

TEST_F(DesktopKeys, KdesServiceRunsTheBoundCommandOnTheKeyAndTheUnbindTakesItAway) {
    if (QStandardPaths::findExecutable(QStringLiteral("kglobalaccel5")).isEmpty()) {
        // A failure and not a skip, so that a machine without the service can't pass for one where
        // the keys work.
        GTEST_FAIL() << "kglobalaccel5 (libkf5globalaccel-bin) is not installed";
    }
    const RunningProgram::Environment plasmaX11{
        {QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("KDE")},
        {QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("x11")},
    };
    // The launcher holds H for show/hide; the file says J meanwhile (the
    // launcher's records reach the file only at its end): H is bound.
    SeedStore("[Password]\nVersion=1.10\n[HOTKEY]\nHOTKEY_VIEWMODE=72\n");
    RunningProgram program;
    startLauncher(program, plasmaX11);
    ASSERT_TRUE(waitShown(kMainTitle));
    // Has to come after the start, so that the launcher has H (72) while the file says J (74). A
    // bind that read the file would print CTRL+ALT+J and fail the check below.
    SeedStore("[Password]\nVersion=1.10\n[HOTKEY]\nHOTKEY_VIEWMODE=74\n");
    const Ran bound = run({QStringLiteral("--bind-desktop-keys")}, plasmaX11);
    ASSERT_EQ(bound.exitCode, 0) << bound.out.toStdString() << bound.err.toStdString();
    const QString programPath = RunningProgram::programPath();
    // The bound command carries the program's path with symbolic links resolved, so the expected
    // text is built the same way.
    EXPECT_TRUE(bound.out.contains(QStringLiteral("KDE Plasma: CTRL+ALT+H runs ") +
                                   QFileInfo(programPath).canonicalFilePath() +
                                   QStringLiteral(" --show-hide")))
        << bound.out.toStdString();
    const Ran again = run({QStringLiteral("--bind-desktop-keys")}, plasmaX11);
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    // One line for each of the three requests: a second bind finds them all in place and still
    // succeeds.
    EXPECT_EQ(again.out.count(QStringLiteral(" already runs ")), 3) << again.out.toStdString();

    // The key, pressed as a user does: kglobalaccel5 runs the command.
    ASSERT_TRUE(
        RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+alt+h")}));
    EXPECT_TRUE(waitGone(kMainTitle));
    // The store sets no key for the command window, so its default C applies beside the chosen H.
    ASSERT_TRUE(
        RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+alt+c")}));
    EXPECT_TRUE(waitShown(kCommandTitle));

    const Ran unbound = run({QStringLiteral("--unbind-desktop-keys")}, plasmaX11);
    ASSERT_EQ(unbound.exitCode, 0) << unbound.err.toStdString();
    EXPECT_EQ(unbound.out.count(QStringLiteral("removed the shortcut")), 3)
        << unbound.out.toStdString();
    // run() hands on the test's own environment, so this resolves to the same data folder the bind
    // command used.
    const QString entry =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
            .filePath(QStringLiteral("kglobalaccel/tovixlanch-keys.desktop"));
    EXPECT_FALSE(QFileInfo::exists(entry));
    // The service no longer knows the key.
    QDBusMessage action = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.kglobalaccel"), QStringLiteral("/kglobalaccel"),
        QStringLiteral("org.kde.KGlobalAccel"), QStringLiteral("action"));
    // The service's method takes a plain integer over D-Bus, so the modifiers and the key are
    // combined into one int.
    action.setArguments({(Qt::CTRL | Qt::ALT | Qt::Key_H).toCombined()});
    const QDBusMessage reply = bus.connection().call(action);
    // Checked first, so that a failed call can't pass for the empty answer that means the key
    // belongs to no action.
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_TRUE(reply.arguments().value(0).toStringList().isEmpty());
    EXPECT_TRUE(program.terminate());
}

}  // namespace
}  // namespace tovix
