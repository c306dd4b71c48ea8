#include "LaunchTestSupport.h"

#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>
#include <QUuid>
#include <cstdlib>

namespace tovix::test {

namespace {

// GIO must see only the associations a test registers, never the ones
// installed on the machine: the system data folders are replaced, before
// anything in the process asks GIO, by one that holds just the MIME
// database.
const bool kSystemAssociationsHidden = [] {
    const QByteArray root = qgetenv("TOVIX_TEST_ROOT");
    if (root.isEmpty()) {
        return false;
    }
    const QString systemData = QString::fromLocal8Bit(root) + QStringLiteral("/system-data");
    QDir().mkpath(systemData);
    // If the link already exists from an earlier start with the same root, the call fails and the
    // existing link stays in use.
    QFile::link(QStringLiteral("/usr/share/mime"), systemData + QStringLiteral("/mime"));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(systemData));
    return true;
}();

// Creates missing parent folders and replaces old contents. It aborts when the file cannot be
// opened, because a missing handler entry would otherwise surface only later as a record that
// never arrives.
void writeFile(const QString& path, const QByteArray& contents) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::abort();
    }
    file.write(contents);
}

}  // namespace

QString recorderProgram() {
    return QStringLiteral(TOVIX_RECORDER_PROGRAM);
}
QString busServiceProgram() {
    return QStringLiteral(TOVIX_BUS_SERVICE_PROGRAM);
}
QString plainWindowProgram() {
    return QStringLiteral(TOVIX_PLAIN_WINDOW_PROGRAM);
}

QString testRoot() {
    const QString root = qEnvironmentVariable("TOVIX_TEST_ROOT");
    return root.isEmpty() ? QDir::tempPath() : root;
}

// The name may contain slashes, as missing parents are created too. An existing folder is returned
// with its contents untouched.
QString makeFolder(const QString& name) {
    const QString path = testRoot() + QLatin1Char('/') + name;
    QDir().mkpath(path);
    return path;
}

// Returns the path of a file that does not exist yet, since its appearance is the signal
// waitForRecord() waits for. The UUID keeps repeated uses of one name apart. Programs started
// after the next call write to that call's file instead.
QString expectRecord(const QString& name) {
    const QString path = makeFolder(QStringLiteral("records")) + QLatin1Char('/') + name +
                         QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128);
    qputenv("TOVIX_RECORD_TO", QFile::encodeName(path));
    return path;
}

// Events are processed during the wait. Gives nullopt when the file does not appear in time or
// cannot be opened.
std::optional<QStringList> waitForRecord(const QString& file, int timeoutMs) {
    if (!QTest::qWaitFor([&] { return QFileInfo::exists(file); }, timeoutMs)) {
        return std::nullopt;
    }
    QFile record(file);
    if (!record.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QByteArray bytes = record.readAll();
    QStringList arguments;
    qsizetype start = 0;
    // Each argument ends with a NUL, so empty ones survive: the bytes r, NUL, --uri, NUL, NUL give
    // "r", "--uri" and "".
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes.at(i) == '\0') {
            arguments.append(QString::fromUtf8(bytes.mid(start, i - start)));
            start = i + 1;
        }
    }
    return arguments;
}

QString execArgument(const QString& argument) {
    // Inside double quotes the Exec= value needs ", `, $ and \ escaped with
    // a backslash, and every backslash doubled once more for the key file;
    // a literal % is written %%.
    QString quoted;
    for (QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')) {
            // Puts two backslashes before the character: a$b is written a\\$b, the key file reader
            // turns that into a\$b, and Exec= unquoting into a$b.
            quoted += QLatin1String("\\\\");
            quoted += c;
        } else if (c == QLatin1Char('\\')) {
            // Four backslashes are written for one: the key file reader halves them to two, and
            // Exec= unquoting leaves one.
            quoted += QLatin1String("\\\\\\\\");
        } else if (c == QLatin1Char('%')) {
            quoted += QLatin1String("%%");
        } else if (c == QLatin1Char('\n')) {
            // A real line break would end the Exec= line, so the key file's own \n escape is
            // written.
            quoted += QLatin1String("\\n");
        } else {
            quoted += c;
        }
    }
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Only the program path is quoted and escaped. execArguments goes in as it is, so that field codes
// such as %f keep their meaning.
void writeRecorderEntry(const QString& path, const QString& execArguments,
                        const QString& mimeTypes) {
    QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=Recorder\nExec=") +
                    execArgument(recorderProgram()) + QLatin1Char(' ') + execArguments +
                    QLatin1Char('\n');
    if (!mimeTypes.isEmpty()) {
        entry += QStringLiteral("MimeType=") + mimeTypes + QLatin1Char('\n');
    }
    writeFile(path, entry.toUtf8());
}

// XDG_DATA_HOME and XDG_CONFIG_HOME must be set beforehand. Each entry passes a different first
// option, so a record shows which handler was chosen.
void registerRecorderHandlers() {
    const QString applications =
        qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications/");
    writeRecorderEntry(applications + QStringLiteral("tovix-document.desktop"),
                       QStringLiteral("--document %f"), QStringLiteral("text/plain;"));
    writeRecorderEntry(applications + QStringLiteral("tovix-folder.desktop"),
                       QStringLiteral("--folder %U"), QStringLiteral("inode/directory;"));
    writeRecorderEntry(applications + QStringLiteral("tovix-uri.desktop"),
                       QStringLiteral("--uri %u"), QStringLiteral("x-scheme-handler/tovixtest;"));
    // The names on the right must match the file names of the entries written above.
    writeFile(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/mimeapps.list"),
              "[Default Applications]\n"
              "text/plain=tovix-document.desktop\n"
              "inode/directory=tovix-folder.desktop\n"
              "x-scheme-handler/tovixtest=tovix-uri.desktop\n");
}

RecordingBusService::RecordingBusService(const PrivateSessionBus& bus, const QString& name,
                                         const QString& path, bool fail)
    : bus_(bus.connection()),
      name_(name),
      recordFile_(makeFolder(QStringLiteral("bus-records")) + QLatin1Char('/') + name +
                  QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128)) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only the child's environment gets the private bus address; this process keeps its own.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
    QStringList arguments{name, path, recordFile_};
    if (fail) {
        arguments.append(QStringLiteral("--fail"));
    }
    process_.start(busServiceProgram(), arguments);
    // A started process is not enough, as it takes its name later. The helper registers its object
    // before the name, so once the name is visible, calls are answered.
    ready_ =
        process_.waitForStarted() &&
        QTest::qWaitFor([this] { return bus_.interface()->isServiceRegistered(name_).value(); },
                        kRecordTimeoutMs);
}

RecordingBusService::~RecordingBusService() {
    process_.terminate();
    process_.waitForFinished();
    // The next service of the same name must not meet this one's owner.
    static_cast<void>(
        QTest::qWaitFor([this] { return !bus_.interface()->isServiceRegistered(name_).value(); },
                        kRecordTimeoutMs));
}

// Returns after the first recorded call without waiting for more, and gives an empty string when
// none arrives in time. The helper replaces the file as a whole, so a reader finds complete JSON.
QString RecordingBusService::waitForCalls(int timeoutMs) const {
    if (!QTest::qWaitFor([this] { return QFileInfo::exists(recordFile_); }, timeoutMs)) {
        return {};
    }
    QFile file(recordFile_);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace tovix::test
