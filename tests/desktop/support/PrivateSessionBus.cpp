#include "PrivateSessionBus.h"

#include <sys/prctl.h>

#include <QStandardPaths>
#include <QTest>
#include <QUuid>
#include <csignal>

namespace tovix::test {

namespace {
// The bus prints its address at once; this is only the bound after which
// it counts as not started.
constexpr int kStartTimeoutMs = 15000;
}  // namespace

PrivateSessionBus::PrivateSessionBus(const QString& configFile)
    : connectionName_(QStringLiteral("tovix-test-bus-") + QUuid::createUuid().toString()) {
    // Found once, before any test narrows PATH.
    static const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    daemon_.setProgram(program);
    daemon_.setArguments({configFile.isEmpty() ? QStringLiteral("--session")
                                               : QStringLiteral("--config-file=") + configFile,
                          QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    // A test that dies takes its bus (and what the bus started) with it.
    daemon_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    daemon_.start();
    if (!daemon_.waitForStarted()) {
        return;
    }
    if (!QTest::qWaitFor(
            [this] { return daemon_.canReadLine() || daemon_.state() != QProcess::Running; },
            kStartTimeoutMs)) {
        return;
    }
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    if (address_.isEmpty()) {
        qWarning("dbus-daemon: %s", daemon_.readAllStandardError().constData());
    }
}

PrivateSessionBus::~PrivateSessionBus() {
    QDBusConnection::disconnectFromBus(connectionName_);
    daemon_.terminate();
    daemon_.waitForFinished();
}

QDBusConnection PrivateSessionBus::connection() const {
    return QDBusConnection::connectToBus(address_, connectionName_);
}

}  // namespace tovix::test
