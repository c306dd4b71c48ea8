// The real tovixlanch program given a command line, with no display at all:
// what it prints, where, and how it ends; and what --autostart leaves in
// the autostart folder of this test's own configuration folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "NativeNames.h"
#include "app/Autostart.h"
#include "settings/LatinInputSetting.h"
#include "settings/SettingsStore.h"

namespace tovix {
namespace {

// Starts the built program as a child process and compares its exit code, its two output streams
// and the files it leaves with what is expected. RunProgram handles ordinary text through QString,
// while the test:: helpers pass raw bytes for names that are not UTF-8. The codes expected are 0
// for success, 1 for a request that could not be carried out and 2 for a wrong command line. Test
// and child find the configuration folder through the same environment, so the tests can look at
// what the child wrote.
struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

ProgramRun RunProgram(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(TOVIX_PROGRAM), arguments);
    ProgramRun run;
    // The wait is false if the program did not start or is still running after 30000 ms, and a
    // crash is no NormalExit. In these cases exitCode stays -1, which no test expects, so the
    // caller's comparison fails. A child still running is killed when process goes out of scope.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

TEST(ProgramCommandLine, AnswersBeforeAnyDisplayIsNeeded) {
    // With a display set, the runs below would pass even if the program opened it before
    // answering.
    ASSERT_TRUE(qEnvironmentVariableIsEmpty("DISPLAY"));
    struct Case {
        const char* name;
        QStringList arguments;
        int exitCode;
        // Only the start of the output is compared, so the help text can grow without a change
        // here; the error output is compared as a whole.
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
        // Every string starts with an empty one, so a row that expects no output needs an exact
        // comparison, or stray output would pass.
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
    // With a bus address set, the requests might reach a launcher that is really running.
    ASSERT_TRUE(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"));
    for (const char* request : {"--show-hide", "--switch-type", "--command-input", "--run=xterm"}) {
        SCOPED_TRACE(request);
        const ProgramRun run = RunProgram({QString::fromLatin1(request)});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, QString());
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("tovixlanch: cannot reach the session bus")))
            << run.err.toStdString();
        // One newline in all, and that one at the end, means exactly one finished line.
        EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.endsWith(u'\n'));
    }
}

TEST(ProgramCommandLine, AutostartOnThenOffLeavesTheEntryThenNothing) {
    // The same folder the program has to work out for itself: $XDG_CONFIG_HOME, or ~/.config when
    // that is not set, with autostart below it.
    const QDir autostart(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         QStringLiteral("/autostart"));
    const QString entry = autostart.filePath(QStringLiteral("tovixlanch.desktop"));
    // Hidden names are listed too, so a temporary file left under a dot name would show. A folder
    // that does not exist yet gives an empty list as well.
    const auto files = [&] {
        return autostart.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    // Stops before the program could overwrite or remove an entry that was there beforehand.
    ASSERT_EQ(files(), QStringList{});

    // The value is a separate argument here and joined with "=" in the second run, so both ways of
    // writing it are covered.
    ProgramRun run = RunProgram({QStringLiteral("--autostart"), QStringLiteral("on")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("tovixlanch: autostart entry written: ") + entry + u'\n');
    EXPECT_EQ(files(), QStringList{QStringLiteral("tovixlanch.desktop")});
    // The build tree's program, by its real path.
    const QString program = QFileInfo(QStringLiteral(TOVIX_PROGRAM)).canonicalFilePath();
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), AutostartEntryText(program, false));
    // The comparison above takes its expected text from AutostartEntryText, so it cannot tell
    // whether that text is a valid desktop entry; this outside tool can. It has to be installed,
    // or the wait below fails the test.
    QProcess validate;
    validate.start(QStringLiteral("desktop-file-validate"), {entry});
    ASSERT_TRUE(validate.waitForFinished(30000));
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAll().toStdString();

    run = RunProgram({QStringLiteral("--autostart=off")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("tovixlanch: autostart entry removed: ") + entry + u'\n');
    EXPECT_EQ(files(), QStringList{});
}

// Names are bytes: a --run text or a place of the autostart entry that is
// not UTF-8 would reach the launcher or the entry as another name (a bad
// byte read as U+FFFD). Refused, with the name shown, and nothing is sent
// or written.
TEST(ProgramCommandLine, NamesThatAreNotUtf8AreRefusedAndNothingIsSentOrWritten) {
    const QByteArray program = QFile::encodeName(QStringLiteral(TOVIX_PROGRAM));
    // The byte FF cannot occur in UTF-8 at all. The message must show it as the four characters
    // \xFF, which keeps the error output readable.
    const test::NativeRun sent = test::RunNative(program, {"--run=/p/x\xFF"});
    EXPECT_EQ(sent.exitCode, 2);
    EXPECT_EQ(sent.out, QByteArray());
    EXPECT_EQ(sent.err, QByteArray("tovixlanch: invalid argument '/p/x\\xFF' for '--run': not "
                                   "valid UTF-8; a name in it would reach the launcher as another "
                                   "name, so nothing was sent\n"
                                   "Try 'tovixlanch --help' for more information.\n"));

    const QDir autostart(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         QStringLiteral("/autostart"));
    const auto entries = [&] {
        return autostart.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    ASSERT_EQ(entries(), QStringList{});
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // The error message names the program by its real path. If the temporary folder is reached
    // through a symbolic link, the unresolved path would not match it.
    const QByteArray root = test::NativeBytes(QFileInfo(temp.path()).canonicalFilePath());

    // The program itself in a folder a\xFFb: an entry would name a\xEF\xBF\xBDb.
    const QByteArray folder = root +
                              "/a\xFF"
                              "b";
    // The literal above is split after \xFF because C++ would read the b that follows as one more
    // hex digit.
    ASSERT_TRUE(test::PlantNativeFolder(folder));
    ASSERT_TRUE(test::PlaceFileAs(QStringLiteral(TOVIX_PROGRAM), folder + "/tovixlanch"));
    // Both values are refused alike, with code 1 and not 2, since the command line itself is
    // correct and the program's own location is at fault.
    for (const char* value : {"on", "off"}) {
        SCOPED_TRACE(value);
        const test::NativeRun run = test::RunNative(folder + "/tovixlanch", {"--autostart", value});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, QByteArray());
        EXPECT_EQ(run.err, "tovixlanch: cannot set autostart: the program's path " + root +
                               "/a\\xFFb/tovixlanch is not valid UTF-8, so an entry would name "
                               "another file; nothing was written\n");
        EXPECT_EQ(entries(), QStringList{});
    }

    // The entry's own folder from the environment.
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    const QByteArray config = root + "/c\xFF";
    // Changes the environment of the test process, which the child started next inherits.
    qputenv("XDG_CONFIG_HOME", config);
    const test::NativeRun run = test::RunNative(program, {"--autostart=on"});
    // Put back before the checks, so that whatever runs later in this process finds the usual
    // configuration folder again.
    qputenv("XDG_CONFIG_HOME", savedConfig);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "tovixlanch: cannot set autostart: $XDG_CONFIG_HOME (" + root +
                           "/c\\xFF) is not valid UTF-8, so an entry would name another file; "
                           "nothing was written\n");
    EXPECT_FALSE(test::NativeExists(config));
    // EF BF BD is U+FFFD in UTF-8, which a bad byte turns into when it is decoded. A folder of
    // this name would mean the program had written to the wrong place.
    EXPECT_FALSE(test::NativeExists(root + "/c\xEF\xBF\xBD"));
    // QTemporaryDir cannot remove what it cannot name.
    EXPECT_TRUE(test::RemoveNativeTree(root));
}

TEST(ProgramCommandLine, LatinInputOnThenOffIsStoredBesideTheOtherSettings) {
    // A store with something in it already, which stays.
    SettingsStore seed(SettingsStore::defaultFilePath());
    ASSERT_TRUE(seed.WriteSetting(QStringLiteral("VIEWMODE"), QStringLiteral("CommandTopMost"),
                                  QStringLiteral("1")));
    // On comes first, so the second pass has to replace a stored value and cannot pass merely
    // because nothing was stored.
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        const QString value = on ? QStringLiteral("on") : QStringLiteral("off");
        const ProgramRun run = RunProgram({QStringLiteral("--latin-input=") + value});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, QStringLiteral("tovixlanch: Latin input in the command input window: ") +
                               value + u'\n');
        // Opened anew after each run to read what the child has written, as seed was opened before
        // it.
        SettingsStore store(SettingsStore::defaultFilePath());
        EXPECT_EQ(ReadLatinInput(store), on);
        // The child writes to a file that already holds this value, and a writer that replaced the
        // whole file would lose it.
        EXPECT_EQ(store.ReadSetting(QStringLiteral("VIEWMODE"), QStringLiteral("CommandTopMost")),
                  QStringLiteral("1"));
    }
}

}  // namespace
}  // namespace tovix
