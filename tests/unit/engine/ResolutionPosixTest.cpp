// Resolution on real temporary folders with real executables and a PATH set
// for the test, through the product's file system and system folders.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FakeEngineUi.h"
#include "FakePlatform.h"
#include "NativeNames.h"
#include "engine/tovixCommandRunApp.h"
#include "platform/linux/LinuxFileSystem.h"
#include "platform/linux/LinuxSystemFolders.h"
#include "settings/SettingsRecords.h"
#include "settings/SettingsStore.h"

namespace tovix {
namespace {

// Runs the engine on the real Linux file system and system folders, with fakes for the rest of the
// platform. PATH and the current folder belong to the whole process, so the constructor saves them
// and the destructor puts them back. Command texts go in through resolve() or RunCommand, and the
// results are compared with files made below a temporary root.
class ResolutionPosix : public ::testing::Test {
  protected:
    ResolutionPosix()
        : platform{files,          folders,           fakes.desktop,     fakes.hotKeys,
                   fakes.clock,    fakes.memory,      fakes.cursor,      fakes.beeper,
                   fakes.launcher, fakes.fileManager, fakes.drives,      fakes.network,
                   fakes.session,  fakes.probe,       fakes.formWindows, fakes.desktopEntries,
                   fakes.monitors, fakes.pointerZones},
          store(storeFolder.filePath(QStringLiteral("TovixLanch.ini"))),
          ui(files, PathSyntax::posix()),
          engine(store, records, platform, ui, PathSyntax::posix()) {
        // Links are resolved here because results are compared with paths such as
        // QDir::currentPath(), which would differ if the temporary folder were reached through a
        // link.
        root = QDir(tree.path()).canonicalPath();
        savedPath = qgetenv("PATH");
        savedFolder = QDir::currentPath();
        // The order matters: bin1 comes first with a tool that is not executable, and bin2 stands
        // behind a relative entry, so finding anything in bin2 shows that the search goes on past
        // both.
        qputenv("PATH", (root + QStringLiteral("/bin1:relative:") + root + QStringLiteral("/bin2"))
                            .toLocal8Bit());
        makeFile(QStringLiteral("/opt/My Tools/edit"), true);
        makeFile(QStringLiteral("/opt/My Tools/notes.txt"), false);
        makeFile(QStringLiteral("/opt/a:b"), true);
        makeFile(QStringLiteral("/bin1/tool"), false);  // not a program
        makeFile(QStringLiteral("/bin2/tool"), true);
        makeFile(QStringLiteral("/bin1/readme"), false);
        makeFile(QStringLiteral("/bin2/gedit"), true);
        makeFile(QStringLiteral("/bin2/script.sh"), false);  // has a dot: counts
        makeFile(QStringLiteral("/search/deep/er/finder"), true);
        // The "~" cases need a file below the home folder itself, which is not part of the
        // temporary tree.
        home = QDir::homePath();
        QDir().mkpath(home + QStringLiteral("/bin"));
        writeFile(home + QStringLiteral("/bin/hometool"), true);
    }
    // This body runs before the members are destroyed, so the process has left the temporary tree
    // by the time QTemporaryDir removes it.
    ~ResolutionPosix() override {
        qputenv("PATH", savedPath);
        QDir::setCurrent(savedFolder);
    }

    // ASSERT_TRUE returns from the function it stands in and needs a void one, which is why the
    // constructor leaves this check to a helper. A failure ends only this call; the caller goes
    // on.
    static void writeFile(const QString& path, bool executable) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write("#!/bin/sh\n");
        file.close();
        // The permissions are set outright, so the result does not depend on the umask. Without
        // ExeOwner the file is a plain document.
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (executable) {
            permissions |= QFile::ExeOwner;
        }
        file.setPermissions(permissions);
    }
    // The relative path must begin with "/", as it is appended to root as it stands. The folders
    // are made first because opening a QFile does not create them.
    void makeFile(const QString& relative, bool executable) {
        const QString path = root + relative;
        QDir().mkpath(QFileInfo(path).path());
        writeFile(path, executable);
    }

    struct Resolved {
        std::int16_t status;
        QString command;
        QString options;
    };
    Resolved resolve(const QString& text) {
        // Both texts start empty on each call, so nothing left from an earlier case can pass for a
        // result.
        Resolved r{0, QString(), QString()};
        r.status = engine.CheckCommandName(text, r.command, r.options);
        return r;
    }

    QTemporaryDir tree;
    QString root;
    QString home;
    QByteArray savedPath;
    QString savedFolder;
    // Members are built in the order of their declaration: files, folders and fakes must stand
    // before platform, storeFolder before store, and all that the engine is given before engine.
    LinuxFileSystem files;
    LinuxSystemFolders folders;
    FakePlatform fakes;
    Platform platform;
    QTemporaryDir storeFolder;
    SettingsStore store;
    SettingsRecords records;
    FakeEngineUi ui;
    tovixCommandRunApp engine;
};

// The command ends where an existing file ends, not at the first blank: in "/opt/My Tools/edit
// notes.txt" the blank inside "My Tools" stays in the command, and " notes.txt" keeps its own
// blank as the options. When nothing is found, the whole text comes back as the command with no
// options.
TEST_F(ResolutionPosix, PathRoute) {
    struct Case {
        QString text;
        std::int16_t status;
        QString command;
        QString options;
    };
    const Case cases[] = {
        {root + "/opt/My Tools/edit notes.txt", 0, root + "/opt/My Tools/edit", " notes.txt"},
        {root + "/opt/My Tools/edit", 0, root + "/opt/My Tools/edit", ""},
        // A document is a file like any other on this route.
        {root + "/opt/My Tools/notes.txt -x", 0, root + "/opt/My Tools/notes.txt", " -x"},
        // ":" is an ordinary character, "/" is no option marker.
        {root + "/opt/a:b", 0, root + "/opt/a:b", ""},
        {root + "/opt/My Tools/edit/x", -1, root + "/opt/My Tools/edit/x", ""},
        {root + "/opt/My Tools/ed*t", -1, root + "/opt/My Tools/ed*t", ""},
        {root + "/opt/My Tools/\"edit\"", -1, root + "/opt/My Tools/\"edit\"", ""},
        {root + "/nowhere/edit", -1, root + "/nowhere/edit", ""},
        {"~/bin/hometool -x", 0, home + "/bin/hometool", " -x"},
    };
    for (const std::int16_t addExe : {0, 1}) {  // AddExe has no effect here
        records.run.AddExe = addExe;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text.toStdString());
            const Resolved r = resolve(c.text);
            EXPECT_EQ(r.status, c.status);
            EXPECT_EQ(r.command, c.command);
            EXPECT_EQ(r.options, c.options);
        }
    }
}

// Folders named in the environment are bytes: a PATH entry or a HOME that
// is not UTF-8 has no text, and the text it would be read as (a bad byte as
// U+FFFD) names another folder, here one with a program in it.
TEST_F(ResolutionPosix, FoldersOfTheEnvironmentThatAreNotUtf8AreNotSearched) {
    const QByteArray native = test::NativeBytes(root);
    // Each bad name has a twin in which the bad byte is replaced by the UTF-8 bytes of U+FFFD. A
    // lookup that went through text would land in the twin.
    for (const char* folder :
         {"/p\xFF", "/p\xEF\xBF\xBD", "/h\xFF", "/h\xEF\xBF\xBD", "/h\xEF\xBF\xBD/bin"}) {
        ASSERT_TRUE(test::PlantNativeFolder(native + folder)) << folder;
    }
    // htool exists only below the twin of the home folder, so finding it would prove that HOME had
    // been read as text.
    for (const char* program :
         {"/p\xFF/ptool", "/p\xEF\xBF\xBD/ptool", "/h\xEF\xBF\xBD/bin/htool"}) {
        ASSERT_TRUE(test::PlantNativeFile(native + program, true)) << program;
    }
    // The fixture restores PATH but not HOME, so this test keeps and restores it itself.
    const QByteArray savedHome = qgetenv("HOME");
    // The bad entry comes first and bin2 second, so gedit is found only if the bad entry is passed
    // over without ending the search.
    qputenv("PATH", native + "/p\xFF:" + native + "/bin2");
    qputenv("HOME", native + "/h\xFF");
    const struct {
        const char* text;
        std::int16_t status;
    } cases[] = {
        {"ptool", -1}, {"~/bin/htool", -1}, {"gedit", 0},  // the next PATH entry is searched
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Resolved r = resolve(QString::fromUtf8(c.text));
        EXPECT_EQ(r.status, c.status);
        // Even a failed lookup must not hand back a path built with the replacement character.
        EXPECT_FALSE(r.command.contains(QChar(0xFFFD))) << r.command.toStdString();
    }
    qputenv("HOME", savedHome);
    // QTemporaryDir cannot remove what it cannot name.
    for (const char* folder : {"/p\xFF", "/p\xEF\xBF\xBD", "/h\xFF", "/h\xEF\xBF\xBD"}) {
        EXPECT_TRUE(test::RemoveNativeTree(native + folder));
    }
}

// A bare name counts as a program when the file found is executable or its name has a dot. readme
// in bin1 has neither and gives -1; script.sh is not executable but has the dot and gives 0.
// Unlike the path route, a failure here leaves the command empty.
TEST_F(ResolutionPosix, NameRouteThroughPath) {
    struct Case {
        QString text;
        std::int16_t status;
        QString command;
        QString options;
    };
    const Case cases[] = {
        {"gedit notes.txt", 0, root + "/bin2/gedit", " notes.txt"},
        // The non-executable tool in bin1 is no program; bin2's is.
        {"tool -x", 0, root + "/bin2/tool", " -x"},
        {"readme", -1, "", ""},
        {"script.sh a", 0, root + "/bin2/script.sh", " a"},
        // "/" and "\" end the walk without a candidate.
        {"../bin2/tool", -1, "", ""},
        {"gedit/p", -1, "", ""},
        {"..\\tool", -1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const Resolved r = resolve(c.text);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.command, c.command);
        EXPECT_EQ(r.options, c.options);
    }
}

// finder is in no PATH folder and lies two levels below the search folder, so only a search that
// enters subfolders can find it.
TEST_F(ResolutionPosix, FolderSearchAndCache) {
    records.search.SearchFolderName[2] = root + QStringLiteral("/search");
    records.search.SearchSubFolder = 1;
    records.search.SearchRank = 2;
    Resolved r = resolve(QStringLiteral("finder x"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.command, root + QStringLiteral("/search/deep/er/finder"));
    EXPECT_EQ(r.options, QStringLiteral(" x"));
    // The cache entry is keyed by the name without its options, and its value is the full path.
    EXPECT_EQ(store.ReadSetting(QStringLiteral("APPDATA"), QStringLiteral("finder")), r.command);
    EXPECT_EQ(ui.searchWindowsLoaded, 1);

    r = resolve(QStringLiteral("finder"));
    EXPECT_EQ(r.command, root + QStringLiteral("/search/deep/er/finder"));
    // The count of search windows is still 1, so this answer came from the cache and not from a
    // second search.
    EXPECT_EQ(ui.searchWindowsLoaded, 1);

    // No longer a program: the cache entry goes and the search finds nothing.
    QFile::setPermissions(r.command, QFile::ReadOwner | QFile::WriteOwner);
    // A cached path is checked again before use. This one fails, so the entry is deleted and a new
    // search runs, which raises the count to 2.
    r = resolve(QStringLiteral("finder"));
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(store.ReadSetting(QStringLiteral("APPDATA"), QStringLiteral("finder")), QString());
    EXPECT_EQ(ui.searchWindowsLoaded, 2);
}

// A relative folder is made absolute for the file manager, while the history keeps the text as
// typed. Opening the folder also makes it the current one.
TEST_F(ResolutionPosix, FolderTextOpensTheFolderAbsolute) {
    QDir::setCurrent(root);
    EXPECT_EQ(engine.RunCommand(QStringLiteral("opt"), 2), 0);
    EXPECT_EQ(fakes.fileManager.shown, std::vector<QString>{root + QStringLiteral("/opt")});
    EXPECT_EQ(store.ReadSetting(QStringLiteral("HISTORY"), QStringLiteral("1")),
              QStringLiteral("opt"));
    EXPECT_EQ(QDir::currentPath(), root + QStringLiteral("/opt"));

    EXPECT_EQ(engine.RunCommand(QStringLiteral("~/bin"), 0), 0);
    // The home folder may be reached through a link, so the expected path is the canonical one.
    EXPECT_EQ(fakes.fileManager.shown.back(), QDir(home + QStringLiteral("/bin")).canonicalPath());

    // A folder the file manager cannot show is reported with its own text.
    records.run.UseMessage = QStringLiteral("1");
    fakes.fileManager.result = false;
    EXPECT_EQ(engine.RunCommand(root + QStringLiteral("/opt"), 0), -1);
    // ASSERT guards the index below: without a message there would be no element to read.
    ASSERT_EQ(ui.messages.size(), 1u);
    // The message names both the text passed in and the command tried. They are equal here because
    // the text was already an absolute path.
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("アプリケーションの実行に失敗しました。\r\n\r\n渡されたコマンド:") +
                  root + QStringLiteral("/opt\r\n\r\n実行しようとしたコマンド:") + root +
                  QStringLiteral("/opt"));
}

}  // namespace
}  // namespace tovix
