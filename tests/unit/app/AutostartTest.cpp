// The user's autostart entry: how the program's path is written into it,
// read back by GIO's own Exec parser, and what turning autostart on and off
// does to the autostart folders, in temporary folders.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

#include "PlantedFiles.h"
#include "WaitUntil.h"
#include "app/Autostart.h"

namespace tovix {
namespace {

// One character that needs it puts the whole argument in quotes, and inside them the double quote,
// backtick, dollar sign and backslash each get a backslash. A percent sign is doubled but calls
// for no quotes, and neither do non-ASCII letters. An empty path still becomes a pair of quotes,
// so that it counts as an argument.
TEST(Autostart, ExecArgumentsQuotedAsTheDesktopEntryRulesSay) {
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/bin/tovixlanch", "/usr/bin/tovixlanch"},
        {"/opt/My Tools/tovixlanch", "\"/opt/My Tools/tovixlanch\""},
        {"/opt/a$b/tovixlanch", "\"/opt/a\\$b/tovixlanch\""},
        {"/opt/say \"hi\"/x", "\"/opt/say \\\"hi\\\"/x\""},
        {"/opt/back`tick`/x", "\"/opt/back\\`tick\\`/x\""},
        {"/opt/back\\slash/x", "\"/opt/back\\\\slash/x\""},
        {"/opt/it's/x", "\"/opt/it's/x\""},
        {"/opt/100%/x", "/opt/100%%/x"},
        {"/opt/a;b&c|d/x", "\"/opt/a;b&c|d/x\""},
        {"/opt/~user/x", "\"/opt/~user/x\""},
        {"/opt/ホーム/tovixlanch", "/opt/ホーム/tovixlanch"},
        {"", "\"\""},
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(DesktopExecArgument(QString::fromUtf8(path)), QString::fromUtf8(expected));
    }
}

// This escaping belongs to the file format and is separate from the quoting of Exec arguments.
// Line breaks and tabs become two-character codes and a backslash is doubled. Only a leading blank
// becomes \s, because readers skip blanks after the equals sign; an inner one stays.
TEST(Autostart, ValuesEscapedForTheFile) {
    const std::pair<const char*, const char*> cases[] = {
        {"plain", "plain"},
        {"a\\b", "a\\\\b"},
        {"line\nbreak", "line\\nbreak"},
        {"tab\there", "tab\\there"},
        {" leading blank", "\\sleading blank"},
        {"inner blank", "inner blank"},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(EscapedDesktopValue(QString::fromUtf8(value)), QString::fromUtf8(expected));
    }
}

// GIO starts the entry: the program it runs is exactly the one written,
// whatever the folder's name holds. (Not a "%": GIO looks for the program
// before it turns "%%" back into "%", so it never finds such a program.)
TEST(Autostart, GioStartsExactlyTheProgramWritten) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // Each name exercises a different rule: a blank, a dollar sign with double quotes, a
    // backslash, an apostrophe with parentheses, and non-ASCII letters.
    const QString names[] = {
        QStringLiteral("My Tools"),    QStringLiteral("a$b \"c\""), QStringLiteral("back\\slash"),
        QStringLiteral("it's (mine)"), QStringLiteral("ホーム"),
    };
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString folder = root.filePath(name);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString program = QDir(folder).filePath(QStringLiteral("tovixlanch"));
        // The recorder is a helper whose path is set at build time. Linked under the program's
        // name, it runs in the program's place and reports the arguments it was started with.
        ASSERT_TRUE(QFile::link(QStringLiteral(TOVIX_RECORDER), program));
        const QString entry = root.filePath(QStringLiteral("entry.desktop"));
        QFile::remove(entry);
        QFile file(entry);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(AutostartEntryText(program, false).toUtf8());
        // Closed before other processes read it, as buffered text might not have reached the disk
        // yet.
        file.close();

        QProcess validate;
        // An independent check of the whole entry. The tool has to be installed: if it cannot
        // start, waitForFinished returns false and the test fails.
        validate.start(QStringLiteral("desktop-file-validate"), {entry});
        ASSERT_TRUE(validate.waitForFinished(30000));
        EXPECT_EQ(validate.exitCode(), 0) << validate.readAll().toStdString();

        const QString record = root.filePath(QStringLiteral("argv"));
        // The path is the same in each round. A record left from the previous name would satisfy
        // the wait below at once, and the old arguments would be read.
        QFile::remove(record);
        QProcess gio;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Tells the recorder where to write. The variable is set on gio and reaches the program
        // because a child process inherits the environment.
        env.insert(QStringLiteral("TOVIX_RECORD_TO"), record);
        gio.setProcessEnvironment(env);
        gio.start(QStringLiteral("gio"), {QStringLiteral("launch"), entry});
        ASSERT_TRUE(gio.waitForFinished(30000));
        ASSERT_EQ(gio.exitCode(), 0) << gio.readAllStandardError().toStdString();
        // GIO starts the program and returns without waiting for it.
        ASSERT_TRUE(WaitUntil([&] { return QFileInfo::exists(record); }));
        QFile recorded(record);
        ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
        // Each argument ends with a zero byte, so splitting a single argument gives two pieces:
        // the path and an empty rest. A path broken at its blank would give three.
        const QList<QByteArray> argv = recorded.readAll().split('\0');
        ASSERT_EQ(argv.size(), 2);  // the program alone, and the end of the list
        EXPECT_EQ(QString::fromUtf8(argv[0]), program);
    }
}

// Stands in for the user's autostart folder and two system ones, all below one temporary root that
// disappears with the fixture. The program path holds a blank, so its Exec line needs quotes.
struct AutostartFoldersTest : ::testing::Test {
    QTemporaryDir root;
    AutostartFolders folders;
    QString program = QStringLiteral("/opt/tovix lanch/bin/tovixlanch");

    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        // Only paths are set and no folder is made, so turning autostart on has to create both
        // config and autostart itself.
        folders.user = root.filePath(QStringLiteral("config/autostart"));
        folders.system = {root.filePath(QStringLiteral("xdg1/autostart")),
                          root.filePath(QStringLiteral("xdg2/autostart"))};
    }
    QString userEntry() const { return QDir(folders.user).filePath(kAutostartEntryName); }
    // Hidden names are listed too, so a dot-named temporary file left by a write would show up in
    // the comparisons.
    QStringList userFolder() const {
        return QDir(folders.user).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // A file that cannot be opened gives a marker text, which keeps a missing entry apart from an
    // empty one.
    QByteArray read(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    // Takes 0 or 1, an index into the system folders. A failed ASSERT in here leaves only this
    // helper, not the test that called it. The file is flushed and closed when it goes out of
    // scope.
    void writeSystemEntry(int which) {
        ASSERT_TRUE(QDir().mkpath(folders.system[which]));
        QFile file(QDir(folders.system[which]).filePath(kAutostartEntryName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nName=tovixLanch\nExec=tovixlanch\n");
    }
};

TEST_F(AutostartFoldersTest, OnWritesTheEntryAndOffRemovesIt) {
    AutostartOutcome outcome = SetAutostart(true, program, folders);
    EXPECT_TRUE(outcome.succeeded) << outcome.message.toStdString();
    EXPECT_EQ(outcome.message, QStringLiteral("autostart entry written: ") + userEntry());
    // Compares the whole listing, so the entry must be there and nothing else may be left beside
    // it.
    EXPECT_EQ(userFolder(), QStringList{kAutostartEntryName});
    EXPECT_EQ(read(userEntry()), AutostartEntryText(program, false).toUtf8());
    EXPECT_TRUE(AutostartEntryText(program, false)
                    .contains(QStringLiteral("\nExec=\"/opt/tovix lanch/bin/tovixlanch\"\n")));

    // On again replaces it with the program given now.
    const QString moved = QStringLiteral("/usr/bin/tovixlanch");
    EXPECT_TRUE(SetAutostart(true, moved, folders).succeeded);
    EXPECT_EQ(read(userEntry()), AutostartEntryText(moved, false).toUtf8());

    // No system entry exists in this test, so off simply deletes the file. The folder itself is
    // not named in the message.
    outcome = SetAutostart(false, moved, folders);
    EXPECT_TRUE(outcome.succeeded);
    EXPECT_EQ(outcome.message, QStringLiteral("autostart entry removed: ") + userEntry());
    EXPECT_EQ(userFolder(), QStringList{});

    // Turning off what is already off counts as success, and only the message tells the
    // difference.
    outcome = SetAutostart(false, moved, folders);
    EXPECT_TRUE(outcome.succeeded);
    EXPECT_EQ(outcome.message, QStringLiteral("no autostart entry to remove: ") + userEntry());
    EXPECT_EQ(userFolder(), QStringList{});
}

TEST_F(AutostartFoldersTest, OffHidesASystemEntryOfTheSameName) {
    // The entry is in the second system folder and the first does not even exist, so looking in
    // the first alone would miss it.
    writeSystemEntry(1);
    ASSERT_TRUE(SetAutostart(true, program, folders).succeeded);
    const AutostartOutcome outcome = SetAutostart(false, program, folders);
    EXPECT_TRUE(outcome.succeeded);
    // Deleting the user's entry would not be enough: the desktop would then start the system entry
    // of the same name. An entry in the user's folder takes precedence, so one marked Hidden=true
    // keeps the system one from starting.
    EXPECT_EQ(read(userEntry()), AutostartEntryText(program, true).toUtf8());
    EXPECT_TRUE(read(userEntry()).endsWith("\nHidden=true\n"));
    // On again makes it an ordinary entry.
    EXPECT_TRUE(SetAutostart(true, program, folders).succeeded);
    EXPECT_EQ(read(userEntry()), AutostartEntryText(program, false).toUtf8());
}

TEST_F(AutostartFoldersTest, AFolderThatCannotBeMadeFailsAndChangesNothing) {
    // The user's config folder is a file.
    QFile blocker(root.filePath(QStringLiteral("config")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The autostart folder would lie below config, and no folder can be made below a plain file.
    const AutostartOutcome outcome = SetAutostart(true, program, folders);
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_TRUE(outcome.message.startsWith(QStringLiteral("cannot make the folder ")))
        << outcome.message.toStdString();
    EXPECT_TRUE(QFileInfo(root.filePath(QStringLiteral("config"))).isFile());
}

TEST_F(AutostartFoldersTest, AnEntryThatCannotBeReplacedFails) {
    // A folder where the entry should be.
    ASSERT_TRUE(QDir().mkpath(userEntry()));
    // A folder holds the entry's name, so on cannot put a file there and off does not remove it.
    // Both report failure, and the folder is still there at the end.
    EXPECT_FALSE(SetAutostart(true, program, folders).succeeded);
    const AutostartOutcome off = SetAutostart(false, program, folders);
    EXPECT_FALSE(off.succeeded);
    EXPECT_TRUE(off.message.startsWith(QStringLiteral("cannot remove ")))
        << off.message.toStdString();
    EXPECT_TRUE(QFileInfo(userEntry()).isDir());
}

// What stands in the entry's place is replaced (or removed) by its name,
// never followed: a link's target stays as it was, a FIFO is never opened,
// and the message says what was done.
TEST_F(AutostartFoldersTest, ANamePlantedInTheEntrysPlaceIsReplacedNeverFollowed) {
    // Lies outside the fixture's root, so anything done through a planted link shows up here,
    // apart from the changes expected in the autostart folder.
    QTemporaryDir elsewhere;
    const QString usersFile = elsewhere.filePath(QStringLiteral("bashrc"));
    ASSERT_TRUE(WriteFile(usersFile, "the user's own file\n"));
    const QString fifo = elsewhere.filePath(QStringLiteral("fifo"));
    ASSERT_TRUE(PlantFifo(fifo));
    const QString missing = elsewhere.filePath(QStringLiteral("missing"));
    // Taken once the file and the FIFO exist and before any call, then compared after each one.
    // The missing target is part of it: a write through the dangling link would create that file.
    const QStringList elsewhereBefore = DescribeFolder(elsewhere.path());
    // The plant function runs again for on and for off. In the expected text %1, the link's
    // target, is filled in here, while %2 stays open until the loop knows whether the entry was
    // replaced or removed.
    const struct {
        const char* name;
        std::function<bool()> plant;
        QString said;  // what the message adds after the entry's path
    } cases[] = {
        {"a link to a file of the user's", [&] { return PlantLink(usersFile, userEntry()); },
         QStringLiteral(" (it was a symbolic link to %1: the link is %2, %1 is left as it was)")
             .arg(usersFile)},
        {"a dangling link", [&] { return PlantLink(missing, userEntry()); },
         QStringLiteral(" (it was a symbolic link to %1: the link is %2, %1 is left as it was)")
             .arg(missing)},
        {"a link to a FIFO", [&] { return PlantLink(fifo, userEntry()); },
         QStringLiteral(" (it was a symbolic link to %1: the link is %2, %1 is left as it was)")
             .arg(fifo)},
        {"a FIFO", [&] { return PlantFifo(userEntry()); },
         QStringLiteral(" (it was a FIFO, not a file: %2 without being opened)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool on : {true, false}) {
            SCOPED_TRACE(on ? "on" : "off");
            ASSERT_TRUE(QDir().mkpath(folders.user));
            // The round before may have left an entry, and planting needs the name free. Removing
            // a link deletes the link, not its target.
            QFile::remove(userEntry());
            ASSERT_TRUE(c.plant());
            const AutostartOutcome outcome = SetAutostart(on, program, folders);
            EXPECT_TRUE(outcome.succeeded) << outcome.message.toStdString();
            EXPECT_EQ(outcome.message, (on ? QStringLiteral("autostart entry written: ")
                                           : QStringLiteral("autostart entry removed: ")) +
                                           userEntry() +
                                           QString(c.said).replace(QStringLiteral("%2"),
                                                                   on ? QStringLiteral("replaced")
                                                                      : QStringLiteral("removed")));
            if (on) {
                // The name itself must now be an ordinary file. Had the link been followed, it
                // would still be a link and the text would have gone to its target.
                EXPECT_FALSE(QFileInfo(userEntry()).isSymLink());
                EXPECT_EQ(read(userEntry()), AutostartEntryText(program, false).toUtf8());
            } else {
                EXPECT_EQ(userFolder(), QStringList{});
            }
            EXPECT_EQ(DescribeFolder(elsewhere.path()), elsewhereBefore);
        }
    }
}

// The user's autostart folder is not followed either: a link in its place,
// or a folder others may write in or that is another user's, is not used,
// what the link leads to stays as it was, and the command fails saying why.
TEST_F(AutostartFoldersTest, AnAutostartFolderNotTheUsersIsNeverWritten) {
    // Only root can give a folder to another user, so the last case depends on this.
    const bool asRoot = ::geteuid() == 0;
    QTemporaryDir elsewhere;
    // An entry of its own there, which "off" must not remove.
    ASSERT_TRUE(WriteFile(elsewhere.filePath(QLatin1String(kAutostartEntryName)), "theirs"));
    const QStringList elsewhereBefore = DescribeFolder(elsewhere.path());
    // A case that is not possible for the current user is passed over. The reason is the part of
    // the failure message that tells the cases apart.
    const struct {
        const char* name;
        bool possible;
        std::function<bool()> plant;
        const char* reason;
    } cases[] = {
        {"a link in place of autostart/", true,
         [&] {
             // Makes only the parent folder, so that the name autostart is free for the link.
             return QDir().mkpath(QFileInfo(folders.user).path()) &&
                    PlantLink(elsewhere.path(), folders.user);
         },
         "is a symbolic link, which is not followed"},
        {"autostart/ open to everyone", true,
         [&] {
             // The mode is set by a separate chmod because the one mkpath gives is cut down by the
             // umask.
             return QDir().mkpath(folders.user) &&
                    ::chmod(QFile::encodeName(folders.user).constData(), 0777) == 0;
         },
         "other users may write in"},
        {"another user's autostart/", asRoot,
         [&] { return QDir().mkpath(folders.user) && SetOwner(folders.user, kOtherUser); },
         "belongs to another user"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.possible) {
            SUCCEED() << "another user's folder needs root";
            // Goes on to the next case instead of ending the test, so the others count without
            // root.
            continue;
        }
        // Clears what the previous case planted. A link is removed as a link, so the folder it
        // leads to keeps its content.
        QDir(QFileInfo(folders.user).path()).removeRecursively();
        ASSERT_TRUE(c.plant());
        // Taken after planting. Since neither on nor off may change anything, one planting and one
        // snapshot serve both.
        const QStringList before = DescribeFolder(root.path());
        for (const bool on : {true, false}) {
            SCOPED_TRACE(on ? "on" : "off");
            const AutostartOutcome outcome = SetAutostart(on, program, folders);
            EXPECT_FALSE(outcome.succeeded);
            EXPECT_TRUE(outcome.message.startsWith(QStringLiteral("cannot use the folder ") +
                                                   folders.user + QStringLiteral(": ")))
                << outcome.message.toStdString();
            EXPECT_TRUE(outcome.message.contains(QLatin1String(c.reason)))
                << outcome.message.toStdString();
            EXPECT_EQ(DescribeFolder(root.path()), before);
            EXPECT_EQ(DescribeFolder(elsewhere.path()), elsewhereBefore);
        }
    }
}

// Builds an installed layout, with the real file in lib/tovixlanch and its public name in bin. The
// same program path is asked for three times while only the link changes.
TEST(Autostart, ThePublicLinkOfAnInstalledLayoutIsPreferred) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir prefix(root.path());
    ASSERT_TRUE(prefix.mkpath(QStringLiteral("lib/tovixlanch")));
    ASSERT_TRUE(prefix.mkpath(QStringLiteral("bin")));
    const QString program = prefix.filePath(QStringLiteral("lib/tovixlanch/tovixlanch"));
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString link = prefix.filePath(QStringLiteral("bin/tovixlanch"));

    // No link: the program itself.
    EXPECT_EQ(AutostartProgramPath(program), program);
    // A link to another file: the program itself.
    ASSERT_TRUE(QFile::link(QStringLiteral("/bin/true"), link));
    // A link of the right name is not enough; what it leads to decides.
    EXPECT_EQ(AutostartProgramPath(program), program);
    // The installed link to it.
    ASSERT_TRUE(QFile::remove(link));
    // A relative target counts from the link's own folder: from bin, ../lib/tovixlanch/tovixlanch
    // is the program file made above.
    ASSERT_TRUE(QFile::link(QStringLiteral("../lib/tovixlanch/tovixlanch"), link));
    // The answer is the link's own path, not the file it resolves to.
    EXPECT_EQ(AutostartProgramPath(program), link);
}

}  // namespace
}  // namespace tovix
