// "@EXITWIN" through the product's session code, on a private session bus
// this test starts, with a stand-in session manager that records the call.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <csignal>

#include "FakeEngineUi.h"
#include "FakePlatform.h"
#include "engine/tovixCommandRunApp.h"
#include "platform/linux/LinuxSession.h"
#include "settings/SettingsRecords.h"
#include "settings/SettingsStore.h"

namespace tovix {

// Answers org.gnome.SessionManager.Shutdown; lives in its own thread so it
// can answer while the engine waits for the reply.
class StandInSessionManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.SessionManager")
  public:
    // Atomic because the slot adds to it in the service thread while the test reads it from its
    // own.
    std::atomic<int> shutdownCalls{0};
  public Q_SLOTS:
    // The slot's name is the method name that callers use on the bus. Returning from it sends the
    // empty reply the engine waits for.
    void Shutdown() { ++shutdownCalls; }
};

namespace {

// Starts a session bus daemon of its own and ends it again. If the start fails, address stays
// empty and pid stays 0; the tests notice through bus.isConnected().
class PrivateBus {
  public:
    PrivateBus() {
        QProcess daemon;
        // With --fork the started process exits once the daemon runs in the background, so waiting
        // for its end also waits for the bus to be ready. The daemon is then no child of this
        // QProcess, which is why its pid is printed and kept.
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--fork"),
                      QStringLiteral("--print-address=1"), QStringLiteral("--print-pid=1")});
        if (!daemon.waitForFinished(10000)) {
            return;
        }
        const QStringList lines =
            QString::fromLocal8Bit(daemon.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        if (lines.size() >= 2) {
            address = lines[0].trimmed();
            pid = lines[1].trimmed().toLongLong();
        }
    }
    ~PrivateBus() {
        // A pid of 0 must not reach kill, which would signal the test's whole process group.
        if (pid > 0) {
            ::kill(static_cast<pid_t>(pid), SIGTERM);
        }
    }
    QString address;
    qint64 pid = 0;
};

// Puts a real LinuxSession into a platform that is fake in every other part. The order of the
// members matters: the daemon must run before bus connects to it, session needs bus, and platform,
// store and ui must exist before engine.
class ExitWinOverTheBus : public ::testing::Test {
  protected:
    ExitWinOverTheBus()
        : bus(QDBusConnection::connectToBus(busDaemon.address, QStringLiteral("engine"))),
          session(bus),
          platform{fakes.files,    fakes.folders,     fakes.desktop,     fakes.hotKeys,
                   fakes.clock,    fakes.memory,      fakes.cursor,      fakes.beeper,
                   fakes.launcher, fakes.fileManager, fakes.drives,      fakes.network,
                   session,        fakes.probe,       fakes.formWindows, fakes.desktopEntries,
                   fakes.monitors, fakes.pointerZones},
          store(storeFolder.filePath(QStringLiteral("TovixLanch.ini"))),
          ui(fakes.files, PathSyntax::posix()),
          engine(store, records, platform, ui, PathSyntax::posix()) {
        // No leave program can be found.
        savedPath = qgetenv("PATH");
        // Done in the constructor's body, after the members are built, so dbus-daemon was still
        // found through the real PATH.
        qputenv("PATH", emptyFolder.path().toLocal8Bit());
    }
    ~ExitWinOverTheBus() override {
        qputenv("PATH", savedPath);
        // The thread has to be finished before the members go, as destroying a running QThread
        // aborts the program.
        if (serviceThread.isRunning()) {
            serviceThread.quit();
            serviceThread.wait();
        }
        // Connections are kept by name for the whole process. Without this the next test would get
        // the old connection back instead of one to its own daemon.
        QDBusConnection::disconnectFromBus(QStringLiteral("engine"));
        QDBusConnection::disconnectFromBus(QStringLiteral("service"));
    }

    // The manager moves to its thread before it is registered, so its calls are handled there
    // while RunCommand blocks the test's thread. The object is registered before the service name,
    // so whoever sees the name also finds the object.
    void startService() {
        manager.moveToThread(&serviceThread);
        serviceThread.start();
        QDBusConnection service =
            QDBusConnection::connectToBus(busDaemon.address, QStringLiteral("service"));
        ASSERT_TRUE(service.registerObject(QStringLiteral("/org/gnome/SessionManager"), &manager,
                                           QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(service.registerService(QStringLiteral("org.gnome.SessionManager")));
    }

    PrivateBus busDaemon;
    QDBusConnection bus;
    LinuxSession session;
    FakePlatform fakes;
    Platform platform;
    QTemporaryDir storeFolder;
    QTemporaryDir emptyFolder;
    SettingsStore store;
    SettingsRecords records;
    FakeEngineUi ui;
    tovixCommandRunApp engine;
    QByteArray savedPath;
    StandInSessionManager manager;
    QThread serviceThread;
};

TEST_F(ExitWinOverTheBus, ReachesTheSessionManager) {
    ASSERT_TRUE(bus.isConnected());
    startService();
    // The lower-case word works like the upper-case one in the next test. The result is 0 there
    // too, so only the call count shows that the manager was reached.
    EXPECT_EQ(engine.RunCommand(QStringLiteral("@exitwin"), 0), 0);
    EXPECT_EQ(manager.shutdownCalls.load(), 1);
    EXPECT_TRUE(ui.events.empty());
}

TEST_F(ExitWinOverTheBus, DoesNothingWhenNoneAnswers) {
    // The bus itself must be up, so that what is tested is a missing session manager and not a
    // missing bus. The command still returns 0, shows nothing to the user and enters the history
    // as typed.
    ASSERT_TRUE(bus.isConnected());
    EXPECT_EQ(engine.RunCommand(QStringLiteral("@EXITWIN"), 0), 0);
    EXPECT_EQ(manager.shutdownCalls.load(), 0);
    EXPECT_TRUE(ui.events.empty());
    EXPECT_EQ(store.ReadSetting(QStringLiteral("HISTORY"), QStringLiteral("1")),
              QStringLiteral("@EXITWIN"));
}

}  // namespace
}  // namespace tovix

#include "ExitWinBusTest.moc"
