// The file manager and the session's leave dialog over a private session
// bus with recording stand-in services, and their fallbacks when no service
// answers.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include "LaunchTestSupport.h"
#include "platform/linux/LinuxFileManager.h"
#include "platform/linux/LinuxSession.h"

namespace tovix {
namespace {

using test::expectRecord;
using test::makeFolder;
using test::PrivateSessionBus;
using test::RecordingBusService;
using test::waitForRecord;

// Registers the recorder's desktop entries once, before the first test runs, so that a folder
// opened through the default handler ends up as a readable record. Without it the fallback tests
// would have no handler for folders to start.
class BusEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { test::registerRecorderHandlers(); }
};
// Initialising a namespace-scope constant registers the environment before main() reaches
// RUN_ALL_TESTS, which GoogleTest requires. GoogleTest takes ownership of the object, so nothing
// here deletes it.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new BusEnvironment);

// Text that is not a JSON array gives an empty one. That includes the empty string from a
// waitForCalls() that timed out, so a missing call shows up as size 0.
QJsonArray parseCalls(const QString& json) {
    return QJsonDocument::fromJson(json.toUtf8()).array();
}

// Looks up a connection name that was never opened. Qt then hands back a disconnected connection,
// and calls over it fail without reaching a bus.
QDBusConnection noBus() {
    return QDBusConnection(QStringLiteral("tovix-no-bus"));
}

// GoogleTest builds a new fixture for each test, so every test has its own bus and no service name
// carries over from the one before.
class BusTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(bus_.started()) << "dbus-daemon did not start"; }
    // PATH belongs to the whole process, and the leave tests replace it. Without this, later tests
    // would search a folder that holds only links, or nothing.
    void TearDown() override { qputenv("PATH", path_); }
    const QByteArray path_ = qgetenv("PATH");
    PrivateSessionBus bus_;
};

// ---- file manager ----

TEST_F(BusTest, FolderGoesToTheFileManagerService) {
    // The blank, the # and the Japanese letters all need escaping in a file URI; a bare # would
    // start a fragment and cut the path short.
    const QString folder = makeFolder(QStringLiteral("show me/フォルダ #1"));
    RecordingBusService service(bus_, QString::fromLatin1(LinuxFileManager::kService),
                                QString::fromLatin1(LinuxFileManager::kPath));
    // The service must own its name before showFolder() runs, or the call would go to the fallback
    // handler instead.
    ASSERT_TRUE(service.ready());
    LinuxFileManager fileManager(bus_.connection());

    ASSERT_TRUE(fileManager.showFolder(folder));

    const QJsonArray calls = parseCalls(service.waitForCalls());
    ASSERT_EQ(calls.size(), 1);
    const QJsonObject call = calls.at(0).toObject();
    EXPECT_EQ(call.value("interface").toString(), QString::fromLatin1(LinuxFileManager::kService));
    EXPECT_EQ(call.value("member").toString(), QStringLiteral("ShowFolders"));
    const QString uri = QString::fromLatin1(QUrl::fromLocalFile(folder).toEncoded());
    // Two arguments are expected: a list holding the one URI, then an empty string.
    EXPECT_EQ(call.value("arguments").toArray(), (QJsonArray{QJsonArray{uri}, QString()}));
    // The expected URI comes from Qt's own encoder, so these two checks pin the escapes
    // themselves: the blank as %20 and the # as %23.
    EXPECT_TRUE(uri.contains(QStringLiteral("show%20me/")));
    EXPECT_TRUE(uri.contains(QStringLiteral("%231")));
}

// Each block reaches the inode/directory handler by a different failure of the bus. That handler's
// entry passes --folder before the folder, which tells its record apart from those of the document
// and URI handlers.
TEST_F(BusTest, FolderFallsBackToTheDefaultHandler) {
    const QString folder = makeFolder(QStringLiteral("fallback folder"));
    {
        SCOPED_TRACE("no bus at all");
        // Has to come before showFolder(): the started recorder learns its file name from the
        // environment it inherits.
        const QString record = expectRecord(QStringLiteral("no-bus"));
        LinuxFileManager fileManager(noBus());
        ASSERT_TRUE(fileManager.showFolder(folder));
        const auto argv = waitForRecord(record);
        ASSERT_TRUE(argv);
        // Element 0 is the recorder's own path, so the comparison starts at element 1.
        EXPECT_EQ(argv->mid(1), (QStringList{QStringLiteral("--folder"), folder}));
    }
    {
        SCOPED_TRACE("a bus without the service");
        const QString record = expectRecord(QStringLiteral("no-service"));
        LinuxFileManager fileManager(bus_.connection());
        ASSERT_TRUE(fileManager.showFolder(folder));
        const auto argv = waitForRecord(record);
        ASSERT_TRUE(argv);
        EXPECT_EQ(argv->mid(1), (QStringList{QStringLiteral("--folder"), folder}));
    }
    {
        SCOPED_TRACE("the service refuses");
        // The last argument makes the service record the call and still answer with an error, so
        // this block expects both a bus record and a handler record.
        RecordingBusService service(bus_, QString::fromLatin1(LinuxFileManager::kService),
                                    QString::fromLatin1(LinuxFileManager::kPath), true);
        ASSERT_TRUE(service.ready());
        const QString record = expectRecord(QStringLiteral("refused"));
        LinuxFileManager fileManager(bus_.connection());
        ASSERT_TRUE(fileManager.showFolder(folder));
        EXPECT_EQ(parseCalls(service.waitForCalls()).size(), 1);
        const auto argv = waitForRecord(record);
        ASSERT_TRUE(argv);
        EXPECT_EQ(argv->mid(1), (QStringList{QStringLiteral("--folder"), folder}));
    }
}

TEST_F(BusTest, NotAFolderIsRefused) {
    LinuxFileManager fileManager(noBus());
    const QString file = makeFolder(QStringLiteral("plain")) + QStringLiteral("/file.txt");
    // The temporary QFile closes at the end of the statement and leaves an empty regular file
    // behind, the case of a path that exists but is no folder.
    QFile(file).open(QIODevice::WriteOnly);
    EXPECT_FALSE(fileManager.showFolder(file));
    EXPECT_FALSE(fileManager.showFolder(file + QStringLiteral("-missing")));
    EXPECT_FALSE(fileManager.showFolder(QString()));
}

// ---- the session's leave dialog ----

struct LeaveServiceCase {
    const char* name;
    bool gnome;
    // Has an effect only when gnome is set, since otherwise no GNOME service is started.
    bool gnomeRefuses;
    bool kde;
    const char* expectedService;  // the one that records the call
    const char* expectedMember;
};

// Pins the order of asking: GNOME first, KDE when GNOME is absent or refuses. In the last row both
// run, GNOME answers with an error, and the single promptShutDown call must be in KDE's record.
TEST_F(BusTest, LeaveDialogIsAskedOfTheSessionManager) {
    // No leave command may stand in for the services here.
    const QString emptyPath = makeFolder(QStringLiteral("empty-path"));
    qputenv("PATH", QFile::encodeName(emptyPath));

    const std::vector<LeaveServiceCase> cases = {
        {"GNOME", true, false, false, "org.gnome.SessionManager", "Shutdown"},
        {"KDE", false, false, true, "org.kde.LogoutPrompt", "promptShutDown"},
        {"GNOME first", true, false, true, "org.gnome.SessionManager", "Shutdown"},
        {"GNOME refuses, KDE asked", true, true, true, "org.kde.LogoutPrompt", "promptShutDown"},
    };
    for (const LeaveServiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop so that both services end with their row. Their destructors
        // wait for the name to be released; otherwise the GNOME service of the first row could
        // still answer in the KDE row.
        std::unique_ptr<RecordingBusService> gnome, kde;
        if (c.gnome) {
            gnome = std::make_unique<RecordingBusService>(
                bus_, QStringLiteral("org.gnome.SessionManager"),
                QStringLiteral("/org/gnome/SessionManager"), c.gnomeRefuses);
            ASSERT_TRUE(gnome->ready());
        }
        if (c.kde) {
            kde = std::make_unique<RecordingBusService>(
                bus_, QStringLiteral("org.kde.LogoutPrompt"), QStringLiteral("/LogoutPrompt"));
            ASSERT_TRUE(kde->ready());
        }
        LinuxSession session(bus_.connection());
        ASSERT_TRUE(session.requestLeaveDialog());

        RecordingBusService* asked =
            QString::fromLatin1(c.expectedService).startsWith(QStringLiteral("org.gnome"))
                ? gnome.get()
                : kde.get();
        const QJsonArray calls = parseCalls(asked->waitForCalls());
        ASSERT_EQ(calls.size(), 1);
        EXPECT_EQ(calls.at(0).toObject().value("interface").toString(),
                  QString::fromLatin1(c.expectedService));
        EXPECT_EQ(calls.at(0).toObject().value("member").toString(),
                  QString::fromLatin1(c.expectedMember));
        EXPECT_EQ(calls.at(0).toObject().value("arguments").toArray(), QJsonArray());
        // Applies to the "GNOME first" row, where KDE runs but must not be asked. A timeout of 0
        // looks at the record once instead of waiting the full time for a call that should not
        // come.
        if (kde && asked != kde.get()) {
            EXPECT_TRUE(parseCalls(kde->waitForCalls(0)).isEmpty());
        }
    }
}

struct LeaveCommandCase {
    const char* name;
    // The xfce and mate rows also offer lxqt-leave, so they show which command is preferred and
    // not just that one is found.
    QStringList programsOnPath;
    const char* expectedProgram;  // null: nothing runs and the request fails
    QStringList expectedArguments;
};

TEST_F(BusTest, LeaveCommandRunsWhenNoServiceAnswers) {
    const std::vector<LeaveCommandCase> cases = {
        {"xfce", {"xfce4-session-logout", "lxqt-leave"}, "xfce4-session-logout", {}},
        {"mate", {"mate-session-save", "lxqt-leave"}, "mate-session-save", {"--shutdown-dialog"}},
        {"lxqt", {"lxqt-leave"}, "lxqt-leave", {}},
        {"none", {}, nullptr, {}},
    };
    for (const LeaveCommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path =
            makeFolder(QStringLiteral("leave-path-") + QString::fromLatin1(c.name));
        for (const QString& program : c.programsOnPath) {
            // Every command name is a link to the recorder, so whichever one is started writes
            // down its arguments, and element 0 tells which link was used.
            QFile::link(test::recorderProgram(), path + QLatin1Char('/') + program);
        }
        qputenv("PATH", QFile::encodeName(path));
        const QString record = expectRecord(QStringLiteral("leave"));
        // Both ways of having no service must lead to the command: a bus on which nobody owns the
        // names, and no connection at all.
        for (QDBusConnection connection : {bus_.connection(), noBus()}) {
            // Both rounds share one record file. A file left from the first round would satisfy
            // waitForRecord() at once in the second.
            QFile::remove(record);
            LinuxSession session(connection);
            // In the "none" row PATH is an empty folder, so there is nothing to start and no
            // record to wait for.
            if (c.expectedProgram == nullptr) {
                EXPECT_FALSE(session.requestLeaveDialog());
                continue;
            }
            ASSERT_TRUE(session.requestLeaveDialog());
            const auto argv = waitForRecord(record);
            ASSERT_TRUE(argv);
            EXPECT_EQ(argv->value(0),
                      path + QLatin1Char('/') + QString::fromLatin1(c.expectedProgram));
            EXPECT_EQ(argv->mid(1), c.expectedArguments);
        }
    }
}

}  // namespace
}  // namespace tovix
