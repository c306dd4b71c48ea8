/*
 * Runs at-spi's bus launcher on a private session bus and puts questions to it through a Python
 * probe in separate processes. The session part starts the launcher, sets the accessibility switch
 * and runs one probe process per request, blocking until it ends. The events part keeps one
 * listening probe alive and reads its output line by line through a shared buffer, from which
 * nextFocus and waitName pick their events. Lines they pass over are consumed, so the order in
 * which a test asks matters.
 */
#include "AccessibilitySession.h"

#include <sys/prctl.h>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <csignal>

#include "WaitUntil.h"

namespace tovix {

namespace {

const QString kPython = QStringLiteral("/usr/bin/python3");
const QString kLauncher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
constexpr int kProbeMilliseconds = 30000;

// Runs in the child between fork and exec; the setting survives the exec. If the test crashes and
// no destructor runs, the kernel still sends SIGTERM to the child. Linux ties this to the thread
// that started it, so that thread must outlive the child.
void DieWithTheTest() {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
}

}  // namespace

AccessibilitySession::AccessibilitySession() : bus_(std::make_unique<test::PrivateSessionBus>()) {
    if (!bus_->started()) {
        return;
    }
    QProcessEnvironment env = probeEnvironment();
    launcher_.setProcessEnvironment(env);
    launcher_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    launcher_.setChildProcessModifier(DieWithTheTest);
    launcher_.start(kLauncher, {});
    if (!launcher_.waitForStarted()) {
        return;
    }
    QDBusConnection connection = bus_->connection();
    // A started process does not yet own its bus name, so started_ turns true only once the name
    // is registered. The early returns above leave it false.
    started_ = WaitUntil([&] {
        return connection.interface()->isServiceRegistered(QStringLiteral("org.a11y.Bus")).value();
    });
}

AccessibilitySession::~AccessibilitySession() {
    // bus_ is declared before launcher_ and so destroyed after it: the launcher is stopped while
    // its bus is still there.
    launcher_.terminate();
    launcher_.waitForFinished();
}

QProcessEnvironment AccessibilitySession::probeEnvironment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus_->address());
    // Nothing of the launcher's switch reaches a settings store of the
    // machine's.
    env.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    // An inherited value would lead at-spi clients straight to another accessibility bus, past
    // this session's org.a11y.Bus.
    env.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
    return env;
}

RunningProgram::Environment AccessibilitySession::environment() const {
    return {{QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus_->address()}};
}

bool AccessibilitySession::setEnabled(bool on, bool screenReader) {
    QDBusMessage set = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
    // Properties.Set takes interface, property and a variant, hence the QDBusVariant; a bare bool
    // would not match the signature. Each call sets one property: with screenReader, IsEnabled is
    // not sent.
    set << QStringLiteral("org.a11y.Status")
        << (screenReader ? QStringLiteral("ScreenReaderEnabled") : QStringLiteral("IsEnabled"))
        << QVariant::fromValue(QDBusVariant(on));
    return bus_->connection().call(set).type() == QDBusMessage::ReplyMessage;
}

std::optional<QStringList> AccessibilitySession::probe(const QStringList& request) const {
    QProcess process;
    process.setProcessEnvironment(probeEnvironment());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setChildProcessModifier(DieWithTheTest);
    process.start(kPython, QStringList{QStringLiteral(TOVIX_A11Y_PROBE)} + request);
    // False on a timeout and also when Python could not be started; a crash or a non-zero exit
    // code fails as well. A success without output is an empty list, not nullopt.
    if (!process.waitForFinished(kProbeMilliseconds) ||
        process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

bool AccessibilitySession::registered() const {
    // A failed probe counts as not registered, so waitRegistered simply asks again.
    const std::optional<QStringList> apps = probe({QStringLiteral("apps")});
    return apps && apps->contains(QLatin1String(kApplication));
}

bool AccessibilitySession::waitRegistered() const {
    return WaitUntil([&] { return registered(); }, 30000);
}

QStringList AccessibilitySession::tree() const {
    // A failed probe and an application without objects both come back as an empty list.
    return probe({QStringLiteral("tree"), QLatin1String(kApplication)}).value_or(QStringList());
}

bool AccessibilitySession::press(const QString& role, const QString& name) const {
    return probe({QStringLiteral("press"), QLatin1String(kApplication), role, name}).has_value();
}

AccessibilityEvents::AccessibilityEvents(const AccessibilitySession& session) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : session.environment()) {
        env.insert(name, value);
    }
    listener_.setProcessEnvironment(env);
    listener_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    listener_.setChildProcessModifier(DieWithTheTest);
    listener_.start(kPython, {QStringLiteral(TOVIX_A11Y_PROBE), QStringLiteral("listen"),
                              QLatin1String(AccessibilitySession::kApplication)});
    // The first line has to be "ready"; another line, an early exit or 30 s of silence leaves
    // ready_ false. Events raised before that line may be missed.
    ready_ = listener_.waitForStarted() && nextLine(kProbeMilliseconds) == QStringLiteral("ready");
}

AccessibilityEvents::~AccessibilityEvents() {
    // Gives the listener end-of-file on its input and 5 s to leave by itself before it is killed.
    listener_.closeWriteChannel();
    if (!listener_.waitForFinished(5000)) {
        listener_.kill();
        listener_.waitForFinished();
    }
}

std::optional<QString> AccessibilityEvents::nextLine(int milliseconds) {
    QDeadlineTimer deadline(milliseconds);
    while (!buffered_.contains('\n')) {
        // Output left by an ended listener is still read first; a last piece without a newline is
        // never returned.
        if (listener_.state() != QProcess::Running && listener_.bytesAvailable() == 0) {
            return std::nullopt;
        }
        if (deadline.hasExpired()) {
            return std::nullopt;
        }
        // The program under test runs in its own process; only the
        // listener's output is waited for here.
        listener_.waitForReadyRead(static_cast<int>(qMin<qint64>(deadline.remainingTime(), 100)));
        // A read may stop in mid-line or inside a UTF-8 character, so bytes are collected and only
        // whole lines decoded. From "focus\tA\nna" the caller gets "focus\tA" and "na" waits for
        // the rest.
        buffered_ += listener_.readAllStandardOutput();
    }
    const qsizetype end = buffered_.indexOf('\n');
    const QString line = QString::fromUtf8(buffered_.left(end));
    buffered_.remove(0, end + 1);
    return line;
}

std::optional<QString> AccessibilityEvents::nextFocus(int milliseconds) {
    // One deadline covers all lines, so skipped name events do not extend the wait. The clamp to 0
    // below matters because a negative time would make nextLine's timer never expire.
    QDeadlineTimer deadline(milliseconds);
    while (true) {
        const std::optional<QString> line =
            nextLine(static_cast<int>(qMax<qint64>(deadline.remainingTime(), 0)));
        if (!line) {
            return std::nullopt;
        }
        if (line->startsWith(QLatin1String("focus\t"))) {
            // "focus\t" is six characters; what follows is role, name and description.
            return line->mid(6);
        }
    }
}

bool AccessibilityEvents::waitName(const QString& role, const QString& name, int milliseconds) {
    QDeadlineTimer deadline(milliseconds);
    const QString wanted = QStringLiteral("name\t") + role + u'\t' + name;
    while (true) {
        const std::optional<QString> line =
            nextLine(static_cast<int>(qMax<qint64>(deadline.remainingTime(), 0)));
        if (!line) {
            return false;
        }
        // The whole line must match, so a name that merely begins with the wanted one does not
        // count.
        if (*line == wanted) {
            return true;
        }
    }
}

void AccessibilityEvents::clear() {
    // Lines QProcess has received but nextLine has not yet taken must go too, not just those in
    // buffered_.
    buffered_ += listener_.readAllStandardOutput();
    buffered_.clear();
}

}  // namespace tovix
