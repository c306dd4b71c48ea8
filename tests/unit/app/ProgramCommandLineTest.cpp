// The real tovixlanch program given a command line, with no display at all:
// what it prints, where, and how it ends; and what --autostart leaves in
// the autostart folder of this test's own configuration folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "app/Autostart.h"
#include "settings/LatinInputSetting.h"
#include "settings/SettingsStore.h"

namespace tovix {
namespace {

struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

ProgramRun RunProgram(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(TOVIX_PROGRAM), arguments);
    ProgramRun run;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

TEST(ProgramCommandLine, AnswersBeforeAnyDisplayIsNeeded) {
    ASSERT_TRUE(qEnvironmentVariableIsEmpty("DISPLAY"));
    struct Case {
        const char* name;
        QStringList arguments;
        int exitCode;
        const char* outStart;
        const char* err;
    };
    const Case cases[] = {
        {"help", {"--help"}, 0, "Usage: tovixlanch [OPTION]...\n", ""},
        {"short help", {"-h"}, 0, "Usage: tovixlanch [OPTION]...\n", ""},
        {"version", {"--version"}, 0, "tovixlanch (tovixLanch) " TOVIX_VERSION "\n", ""},
        {"unknown option",
         {"--bogus"},
         2,
         "",
         "tovixlanch: unrecognized option '--bogus'\n"
         "Try 'tovixlanch --help' for more information.\n"},
        {"a file argument",
         {"notes.txt"},
         2,
         "",
         "tovixlanch: unexpected argument 'notes.txt'\n"
         "Try 'tovixlanch --help' for more information.\n"},
        {"two requests",
         {"--show-hide", "--command-input"},
         2,
         "",
         "tovixlanch: cannot combine '--show-hide' and '--command-input': one request at a time\n"
         "Try 'tovixlanch --help' for more information.\n"},
        {"a wrong value",
         {"--autostart=maybe"},
         2,
         "",
         "tovixlanch: invalid argument 'maybe' for '--autostart'\n"
         "Valid arguments are: 'on', 'off'\n"
         "Try 'tovixlanch --help' for more information.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = RunProgram(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        if (*c.outStart == '\0') {
            EXPECT_EQ(run.out, QString());
        } else {
            EXPECT_TRUE(run.out.startsWith(QString::fromUtf8(c.outStart))) << run.out.toStdString();
        }
        EXPECT_EQ(run.err, QString::fromUtf8(c.err));
    }
}

// The harness gives the tests no session bus: a request finds none, and
// says so in one line.
TEST(ProgramCommandLine, ARequestWithoutASessionBusSaysSoAndFails) {
    ASSERT_TRUE(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"));
    for (const char* request : {"--show-hide", "--switch-type", "--command-input", "--run=xterm"}) {
        SCOPED_TRACE(request);
        const ProgramRun run = RunProgram({QString::fromLatin1(request)});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, QString());
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("tovixlanch: cannot reach the session bus")))
            << run.err.toStdString();
        EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.endsWith(u'\n'));
    }
}

TEST(ProgramCommandLine, AutostartOnThenOffLeavesTheEntryThenNothing) {
    const QDir autostart(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         QStringLiteral("/autostart"));
    const QString entry = autostart.filePath(QStringLiteral("tovixlanch.desktop"));
    const auto files = [&] {
        return autostart.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    ASSERT_EQ(files(), QStringList{});

    ProgramRun run = RunProgram({QStringLiteral("--autostart"), QStringLiteral("on")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("tovixlanch: autostart entry written: ") + entry + u'\n');
    EXPECT_EQ(files(), QStringList{QStringLiteral("tovixlanch.desktop")});
    // The build tree's program, by its real path.
    const QString program = QFileInfo(QStringLiteral(TOVIX_PROGRAM)).canonicalFilePath();
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), AutostartEntryText(program, false));
    QProcess validate;
    validate.start(QStringLiteral("desktop-file-validate"), {entry});
    ASSERT_TRUE(validate.waitForFinished(30000));
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAll().toStdString();

    run = RunProgram({QStringLiteral("--autostart=off")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("tovixlanch: autostart entry removed: ") + entry + u'\n');
    EXPECT_EQ(files(), QStringList{});
}

TEST(ProgramCommandLine, LatinInputOnThenOffIsStoredBesideTheOtherSettings) {
    // A store with something in it already, which stays.
    SettingsStore seed(SettingsStore::defaultFilePath());
    ASSERT_TRUE(seed.WriteSetting(QStringLiteral("VIEWMODE"), QStringLiteral("CommandTopMost"),
                                  QStringLiteral("1")));
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        const QString value = on ? QStringLiteral("on") : QStringLiteral("off");
        const ProgramRun run = RunProgram({QStringLiteral("--latin-input=") + value});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, QStringLiteral("tovixlanch: Latin input in the command input window: ") +
                               value + u'\n');
        SettingsStore store(SettingsStore::defaultFilePath());
        EXPECT_EQ(ReadLatinInput(store), on);
        EXPECT_EQ(store.ReadSetting(QStringLiteral("VIEWMODE"), QStringLiteral("CommandTopMost")),
                  QStringLiteral("1"));
    }
}

}  // namespace
}  // namespace tovix
