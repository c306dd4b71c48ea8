// The launcher's end of the requests on a private session bus, with the real
// tovixlanch program as the sending invocation (no display at all): what
// arrives and in which order, what is refused and what the sender prints,
// a caller of another user, and the name owned by one launcher only.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <cstdlib>
#include <utility>
#include <vector>

#include "LaunchTestSupport.h"
#include "app/RemoteCallRule.h"
#include "app/RemoteService.h"

namespace tovix {
namespace {

// Runs a RemoteService inside the test process, on a bus of its own, and lets the built program
// send it requests as a child process. The service answers from this process's event loop, so Send
// and the waits keep that loop turning instead of blocking. What the service carries out reaches
// the fixture's callbacks and is noted in received. A sender can end before its request is carried
// out, so the tests wait for the list to fill, or let pending events run before they expect it to
// be empty.
constexpr int kWaitMs = 15000;

// The exit code -1 means that the sender did not start, did not end in time or crashed; the tests
// expect 0 or 1.
struct Sent {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs `tovixlanch arguments` against the bus at address, keeping this
// process's event loop (and so the service in it) going meanwhile.
// runAs: a command put in front (setpriv for another user).
void StartSending(QProcess& process, const QString& address, const QStringList& arguments,
                  const QStringList& runAs = QStringList()) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    process.setProcessEnvironment(environment);
    if (runAs.isEmpty()) {
        process.start(QStringLiteral(TOVIX_PROGRAM), arguments);
    } else {
        process.start(runAs.first(),
                      runAs.mid(1) + QStringList{QStringLiteral(TOVIX_PROGRAM)} + arguments);
    }
}

// How the sending invocation started with StartSending ended, once it has.
Sent SendingEnded(QProcess& process) {
    Sent sent;
    if (!process.waitForStarted() ||
        !QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, kWaitMs) ||
        process.exitStatus() != QProcess::NormalExit) {
        return sent;
    }
    sent.exitCode = process.exitCode();
    sent.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    sent.err = QString::fromLocal8Bit(process.readAllStandardError());
    return sent;
}

Sent Send(const QString& address, const QStringList& arguments,
          const QStringList& runAs = QStringList()) {
    QProcess process;
    StartSending(process, address, arguments, runAs);
    return SendingEnded(process);
}

struct Received {
    RemoteRequest request;
    QString text;
    // Compares request and text together, so one EXPECT_EQ on the whole list checks number, order
    // and contents.
    bool operator==(const Received&) const = default;
};

struct RemoteEnd : ::testing::Test {
    test::PrivateSessionBus bus;
    bool takesRequests = true;
    bool modalWindowUp = false;
    // How often the service has looked at the launcher's state (on a
    // request's arrival and when it is answered).
    int judged = 0;
    // Right after the next look: the closing begins, a modal window comes
    // up.
    bool closeAfterLook = false;
    bool dialogAfterLook = false;
    std::vector<Received> received;
    // Called with a copy: the list grows while it runs.
    std::function<void(Received)> duringCarryOut;

    // A fatal failure in SetUp keeps the test body from running without a bus.
    void SetUp() override { ASSERT_TRUE(bus.started()); }

    RemoteService::Launcher launcher() {
        RemoteService::Launcher l;
        l.takesRequests = [this] {
            ++judged;
            const bool now = takesRequests;
            takesRequests = takesRequests && !std::exchange(closeAfterLook, false);
            return now;
        };
        l.modalWindowUp = [this] {
            const bool now = modalWindowUp;
            modalWindowUp = modalWindowUp || std::exchange(dialogAfterLook, false);
            return now;
        };
        l.carryOut = [this](RemoteRequest request, const QString& text) {
            received.push_back({request, text});
            if (duringCarryOut) {
                duringCarryOut(received.back());
            }
        };
        return l;
    }
    Sent send(const QStringList& arguments) { return Send(bus.address(), arguments); }
    bool waitReceived(std::size_t count) {
        return QTest::qWaitFor([&] { return received.size() >= count; }, kWaitMs);
    }
};

TEST_F(RemoteEnd, EachRequestArrivesAsSentAndTheSenderSaysNothing) {
    RemoteService service(bus.connection(), ::getuid(), launcher());
    ASSERT_TRUE(service.start()) << service.problem().toStdString();
    // No shell touches the arguments, so the tilde, $HOME and the outer blanks reach the sender as
    // written here. They have to arrive unchanged: a sender that trimmed or expanded the text
    // would fail these rows.
    const struct {
        const char* name;
        QStringList arguments;
        Received expected;
    } cases[] = {
        {"show or hide", {"--show-hide"}, {RemoteRequest::ShowHide, {}}},
        {"switch the type", {"--switch-type"}, {RemoteRequest::SwitchType, {}}},
        {"the command input window", {"--command-input"}, {RemoteRequest::CommandInput, {}}},
        {"a text", {"--run=firefox"}, {RemoteRequest::Run, QStringLiteral("firefox")}},
        {"a text as typed: blanks, quotes, a variable, a backslash, Japanese",
         {"--run", " ~/My Tools/edit \"two words\" $HOME a\\b 日本語 "},
         {RemoteRequest::Run, QStringLiteral(" ~/My Tools/edit \"two words\" $HOME a\\b 日本語 ")}},
        {"a text that starts with a dash",
         {"--run", "-x"},
         {RemoteRequest::Run, QStringLiteral("-x")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the entry from the row before would satisfy waitReceived(1) at once.
        received.clear();
        const Sent sent = send(c.arguments);
        EXPECT_EQ(sent.exitCode, 0) << sent.err.toStdString();
        EXPECT_EQ(sent.out.toStdString(), "");
        EXPECT_EQ(sent.err.toStdString(), "");
        ASSERT_TRUE(waitReceived(1));
        EXPECT_EQ(received, std::vector<Received>{c.expected});
    }
}

TEST_F(RemoteEnd, ARefusalIsPrintedAndNothingIsCarriedOut) {
    RemoteService service(bus.connection(), ::getuid(), launcher());
    ASSERT_TRUE(service.start()) << service.problem().toStdString();
    struct Case {
        const char* name;
        bool takes;
        bool modal;
        QStringList arguments;
        const char* err;
    };
    // The long text has one character more than the limit of 32767, the shortest that must be
    // refused. Its message ends with a D-Bus error name in parentheses, while the refusals for
    // closing and for an open dialog are printed without one.
    const Case cases[] = {
        {"closing", false, false, {"--show-hide"}, "tovixlanch: the launcher is closing\n"},
        {"a dialog is up",
         true,
         true,
         {"--run=x"},
         "tovixlanch: the launcher has a dialog open; close it and try again\n"},
        {"a text longer than the command input window takes",
         true,
         false,
         {QStringLiteral("--run=") + QString(kRemoteTextMaxLength + 1, u'x')},
         "tovixlanch: the command text is longer than the command input window takes (32767 "
         "characters) (org.freedesktop.DBus.Error.InvalidArgs)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The one service serves all rows; its callbacks see the new flags when the next request
        // comes in.
        takesRequests = c.takes;
        modalWindowUp = c.modal;
        const Sent sent = send(c.arguments);
        EXPECT_EQ(sent.exitCode, 1);
        EXPECT_EQ(sent.err.toStdString(), c.err);
    }
    // Anything carried out would have been queued behind the answers.
    QTest::qWait(0);
    // The list is not cleared between the rows, so this one check covers them all.
    EXPECT_TRUE(received.empty());
}

TEST_F(RemoteEnd, ACallerOfAnotherUserIsRefused) {
    // The launcher here runs as a user other than the sender's, as the bus
    // tells them apart.
    RemoteService service(bus.connection(), ::getuid() + 1, launcher());
    ASSERT_TRUE(service.start()) << service.problem().toStdString();
    // One request without a text and one with: both must be refused for the sender's sake, before
    // their contents matter.
    for (const char* request : {"--show-hide", "--run=xterm"}) {
        SCOPED_TRACE(request);
        const Sent sent = send({QString::fromLatin1(request)});
        EXPECT_EQ(sent.exitCode, 1);
        EXPECT_EQ(sent.err.toStdString(),
                  "tovixlanch: only the user the launcher runs as may send it requests "
                  "(org.freedesktop.DBus.Error.AccessDenied)\n");
    }
    // Lets anything queued run first; otherwise an empty list would prove nothing.
    QTest::qWait(0);
    EXPECT_TRUE(received.empty());
}

// A bus that lets every user connect (a session bus lets in only its own
// user), and a sender that really is another user.
TEST(RemoteBusOtherUser, ASenderOfAnotherUserIsRefused) {
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    // Changing to another user id takes root, so without it the test is skipped rather than
    // failed.
    if (::geteuid() != 0 || setpriv.isEmpty()) {
        GTEST_SKIP() << "sending as another user needs root and setpriv";
    }
    // The socket's folder must be open to the other user; the test's own
    // temporary root is not.
    QByteArray folder = "/tmp/tovix-remote-XXXXXX";
    // mkdtemp writes the final name over the X characters in place, so folder holds the real path
    // from here on. It needs the writable buffer that data() gives.
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    // mkdtemp creates the folder for its owner alone; 0755 lets the other user get through to the
    // socket.
    ASSERT_EQ(::chmod(folder.constData(), 0755), 0);
    const QString config = QString::fromLocal8Bit(folder) + QStringLiteral("/bus.conf");
    {
        // The inner block closes the file, and so writes it out, before the bus reads it.
        QFile file(config);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // EXTERNAL authentication goes by the user id of the connecting process, which is what the
        // service's check relies on. The line that allows every user lifts the bus's own barrier,
        // so that a refusal has to come from the service.
        file.write(
            "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
            " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
            "<busconfig><type>session</type><listen>unix:dir=" +
            folder +
            "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
            "<allow user=\"*\"/><allow send_destination=\"*\" eavesdrop=\"true\"/>"
            "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
    }
    // Declared outside the block below, so that it outlives the service that writes to it and can
    // be checked once service and bus are gone.
    std::vector<Received> received;
    {
        test::PrivateSessionBus bus(config);
        ASSERT_TRUE(bus.started());
        RemoteService::Launcher launcher;
        launcher.takesRequests = [] { return true; };
        launcher.modalWindowUp = [] { return false; };
        launcher.carryOut = [&](RemoteRequest request, const QString& text) {
            received.push_back({request, text});
        };
        RemoteService service(bus.connection(), ::getuid(), launcher);
        ASSERT_TRUE(service.start()) << service.problem().toStdString();
        // setpriv changes user and group and drops the extra groups, then starts env, which
        // removes the caller's XDG_RUNTIME_DIR, sets HOME and starts what follows. Send appends
        // the launcher's path, so env's part has to come last.
        const QStringList nobody{setpriv,
                                 QStringLiteral("--reuid=65534"),
                                 QStringLiteral("--regid=65534"),
                                 QStringLiteral("--clear-groups"),
                                 QStringLiteral("env"),
                                 QStringLiteral("-u"),
                                 QStringLiteral("XDG_RUNTIME_DIR"),
                                 QStringLiteral("HOME=/")};
        const Sent sent = Send(bus.address(), {QStringLiteral("--run=xterm")}, nobody);
        EXPECT_EQ(sent.exitCode, 1);
        // Only the end is compared, so lines printed ahead of the refusal do no harm.
        EXPECT_TRUE(sent.err.endsWith(
            QStringLiteral("tovixlanch: only the user the launcher runs as may send it requests "
                           "(org.freedesktop.DBus.Error.AccessDenied)\n")))
            << sent.err.toStdString();
        // The launcher's own user still gets through on the same bus.
        const Sent own = Send(bus.address(), {QStringLiteral("--show-hide")});
        EXPECT_EQ(own.exitCode, 0) << own.err.toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !received.empty(); }, kWaitMs));
    }
    // The single entry is the show/hide request; the refused --run=xterm left no trace.
    EXPECT_EQ(received, (std::vector<Received>{{RemoteRequest::ShowHide, {}}}));
    QDir(QString::fromLocal8Bit(folder)).removeRecursively();
}

TEST_F(RemoteEnd, TextsRunOneAfterAnotherInTheOrderTheyCame) {
    RemoteService service(bus.connection(), ::getuid(), launcher());
    ASSERT_TRUE(service.start()) << service.problem().toStdString();
    // The first text opens something that lets events run (a message box):
    // the second is taken meanwhile, and waits until the first is over; its
    // sender is answered when its turn comes.
    std::vector<QString> events;
    QProcess second;
    duringCarryOut = [&](Received r) {
        events.push_back(QStringLiteral("begin ") + r.text);
        if (r.text == QLatin1String("first")) {
            const int before = judged;
            StartSending(second, bus.address(), {QStringLiteral("--run=second")});
            EXPECT_TRUE(QTest::qWaitFor([&] { return judged > before; }, kWaitMs));
            // The show/hide request is carried out as it comes, as a key
            // press would be.
            const Sent key = send({QStringLiteral("--show-hide")});
            EXPECT_EQ(key.exitCode, 0) << key.err.toStdString();
            EXPECT_TRUE(QTest::qWaitFor([&] { return received.size() == 2; }, kWaitMs));
            EXPECT_EQ(second.state(), QProcess::Running);
        }
        events.push_back(QStringLiteral("end ") + r.text);
    };
    EXPECT_EQ(send({QStringLiteral("--run=first")}).exitCode, 0);
    ASSERT_TRUE(waitReceived(3));
    const Sent answered = SendingEnded(second);
    EXPECT_EQ(answered.exitCode, 0) << answered.err.toStdString();
    EXPECT_EQ(events,
              (std::vector<QString>{QStringLiteral("begin first"), QStringLiteral("begin "),
                                    QStringLiteral("end "), QStringLiteral("end first"),
                                    QStringLiteral("begin second"), QStringLiteral("end second")}));
}

// A request taken on arrival is answered only when it is carried out, after
// a look at the launcher as it stands then: a closing begun meanwhile (a
// SIGTERM handled in the same turn of the event loop) or a modal window
// come up refuses it, and nothing is carried out. Never "taken" and then
// dropped.
TEST_F(RemoteEnd, WhatChangesBeforeARequestIsCarriedOutRefusesIt) {
    RemoteService service(bus.connection(), ::getuid(), launcher());
    ASSERT_TRUE(service.start()) << service.problem().toStdString();
    struct Case {
        const char* name;
        bool closing;
        QStringList arguments;
        const char* err;
    };
    const Case cases[] = {
        {"the closing began before the show/hide request was carried out",
         true,
         {QStringLiteral("--show-hide")},
         "tovixlanch: the launcher is closing\n"},
        {"the closing began before the text ran",
         true,
         {QStringLiteral("--run=xterm")},
         "tovixlanch: the launcher is closing\n"},
        {"a dialog came up before the text ran",
         false,
         {QStringLiteral("--run=xterm")},
         "tovixlanch: the launcher has a dialog open; close it and try again\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        takesRequests = true;
        modalWindowUp = false;
        closeAfterLook = c.closing;
        dialogAfterLook = !c.closing;
        const Sent sent = send(c.arguments);
        EXPECT_EQ(sent.exitCode, 1);
        EXPECT_EQ(sent.err.toStdString(), c.err);
    }
    QTest::qWait(0);
    EXPECT_TRUE(received.empty());
}

// A text that waits behind a running one when the service stops (the first
// text ended the program, as "@EXIT" does) is refused, never carried out.
TEST_F(RemoteEnd, ATextStillWaitingWhenTheServiceStopsIsRefused) {
    RemoteService service(bus.connection(), ::getuid(), launcher());
    ASSERT_TRUE(service.start()) << service.problem().toStdString();
    QProcess second;
    duringCarryOut = [&](Received r) {
        if (r.text != QLatin1String("first")) {
            return;
        }
        const int before = judged;
        StartSending(second, bus.address(), {QStringLiteral("--run=second")});
        EXPECT_TRUE(QTest::qWaitFor([&] { return judged > before; }, kWaitMs));
        takesRequests = false;
        service.stop();
    };
    EXPECT_EQ(send({QStringLiteral("--run=first")}).exitCode, 0);
    const Sent refused = SendingEnded(second);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err.toStdString(), "tovixlanch: the launcher is closing\n");
    QTest::qWait(0);
    EXPECT_EQ(received, (std::vector<Received>{{RemoteRequest::Run, QStringLiteral("first")}}));
}

TEST_F(RemoteEnd, OneLauncherOwnsTheNameAndNoneAfterItStops) {
    const char* const noLauncher =
        "tovixlanch: no launcher is running (nothing owns io.github.tovixlanch.TovixLanch on the "
        "session bus)\n";
    Sent sent = send({QStringLiteral("--switch-type")});
    EXPECT_EQ(sent.exitCode, 1);
    EXPECT_EQ(sent.err.toStdString(), noLauncher);

    RemoteService first(bus.connection(), ::getuid(), launcher());
    ASSERT_TRUE(first.start()) << first.problem().toStdString();
    // Another process cannot take it over.
    QProcess other;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    other.setProcessEnvironment(environment);
    // It has to be another process with its own connection, as the bus treats a repeated request
    // from the present owner differently. The 6 is 2 (replace the owner) plus 4 (do not queue);
    // without the 4 the caller would be put in the queue and get the reply 2.
    other.start(QStringLiteral("gdbus"),
                {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"),
                 QStringLiteral("org.freedesktop.DBus"), QStringLiteral("--object-path"),
                 QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("--method"),
                 QStringLiteral("org.freedesktop.DBus.RequestName"),
                 QString::fromLatin1(tovix::RemoteBus::kService), QStringLiteral("6")});
    // Blocking is fine here: RequestName is answered by the bus itself, not by the service in this
    // process.
    ASSERT_TRUE(other.waitForFinished(kWaitMs));
    // Flags: replace the owner, do not queue. 3: DBUS_REQUEST_NAME_REPLY_EXISTS.
    EXPECT_EQ(QString::fromUtf8(other.readAllStandardOutput()).trimmed().toStdString(),
              "(uint32 3,)");

    sent = send({QStringLiteral("--switch-type")});
    EXPECT_EQ(sent.exitCode, 0) << sent.err.toStdString();
    ASSERT_TRUE(waitReceived(1));

    // The service object lives on after this, so it is stop() and not the destructor that has to
    // give up the name.
    first.stop();
    sent = send({QStringLiteral("--switch-type")});
    EXPECT_EQ(sent.exitCode, 1);
    EXPECT_EQ(sent.err.toStdString(), noLauncher);
    // Still the one request from before the stop; the refused ones on either side of it added
    // nothing.
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(RemoteEnd, ASecondServiceFindsTheNameTaken) {
    RemoteService first(bus.connection(), ::getuid(), launcher());
    ASSERT_TRUE(first.start());
    const QString address = bus.address();
    // A bus name belongs to a connection, so a second service on the first connection would not
    // meet a foreign owner. The connection gets its own name because Qt keeps its connections by
    // name.
    QDBusConnection secondConnection =
        QDBusConnection::connectToBus(address, QStringLiteral("tovix-second-launcher"));
    {
        // The inner block destroys this service before its connection is closed below.
        RemoteService second(secondConnection, ::getuid(), launcher());
        EXPECT_FALSE(second.start());
        EXPECT_EQ(second.problem().toStdString(),
                  "another process owns io.github.tovixlanch.TovixLanch");
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("tovix-second-launcher"));
    // The first one still answers.
    EXPECT_EQ(send({QStringLiteral("--command-input")}).exitCode, 0);
    EXPECT_TRUE(waitReceived(1));
}

}  // namespace
}  // namespace tovix
