// RunApplication against the fake launcher and file manager, with both path
// policies.
#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace tovix {
namespace {

using Start = FakeLauncher::StartCall;
using Open = FakeLauncher::OpenCall;

// Follows a command under Windows paths to its route: the launcher's open call, a start of the
// editor, or the file manager. The fakes record what they are asked, and each test compares those
// records with the status, 0 for started and 1 for not started. A new fixture is built for each
// test, so the records begin empty. memo.txt is given an association here; memo.xyz is not, so it
// falls through to the editor.
class LaunchingWindows : public ::testing::Test {
  protected:
    LaunchingWindows() : h(FakeFileSystem::Style::Windows) {
        FakeFileSystem& fs = h.fakes.files;
        fs.addFile(QStringLiteral("C:\\DOCS\\memo.txt"));
        fs.addFile(QStringLiteral("C:\\DOCS\\memo.xyz"));
        // Three files of one name differ by extension alone, so a refused editor can be put down
        // to its extension and not to a missing file.
        fs.addFile(QStringLiteral("C:\\ED\\editor.exe"));
        fs.addFile(QStringLiteral("C:\\ED\\editor.com"));
        fs.addFile(QStringLiteral("C:\\ED\\editor.bat"));
        h.fakes.launcher.associations[QStringLiteral("C:\\DOCS\\memo.txt")] = true;
    }
    // Style 0 is expected as a normal window, 1 as a minimized one and 2 as a maximized one.
    std::int16_t launch(const QString& command, const QString& options, std::int16_t style = 0) {
        return h.engine.RunApplication(command, options, style);
    }
    const FakeLauncher& launcher() const { return h.fakes.launcher; }

    EngineHarness h;
};

// The options reach the launcher as given, leading blank included, and apart from the target.
TEST_F(LaunchingWindows, AssociatedDocumentOpensWithTheOptions) {
    EXPECT_EQ(launch(QStringLiteral("C:\\DOCS\\memo.txt"), QStringLiteral(" -x"), 2), 0);
    EXPECT_EQ(launcher().opens, (std::vector<Open>{{QStringLiteral("C:\\DOCS\\memo.txt"),
                                                    QStringLiteral(" -x"), ShowState::Maximized}}));
    // The association is asked for once, with the bare path and without the options.
    EXPECT_EQ(launcher().associationQueries,
              std::vector<QString>{QStringLiteral("C:\\DOCS\\memo.txt")});
}

// The fixture puts no files in C:\APP and gives them no association, so the extension alone
// decides, whatever its case: .EXE and .Com count like .exe and .com.
TEST_F(LaunchingWindows, ProgramExtensionsGoStraightToTheShell) {
    for (const char* command : {"C:\\APP\\tool.exe", "C:\\APP\\TOOL.EXE", "C:\\APP\\x.Com",
                                "C:\\APP\\run.bat", "C:\\APP\\saver.scr", "C:\\APP\\link.lnk"}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(launch(QString::fromUtf8(command), QString()), 0);
        // The list of opens grows over the loop, so the newest call is the one to compare.
        EXPECT_EQ(launcher().opens.back().target, QString::fromUtf8(command));
    }
    EXPECT_TRUE(launcher().starts.empty());
}

// The item itself is not the target here: it becomes the parameter of Control, with the options
// joined on, so desk.Cpl and " 1" give one text ending in "desk.Cpl 1". Style 2 goes in but Normal
// comes out, so the caller's style has no effect on this route.
TEST_F(LaunchingWindows, ControlPanelItemOpensInTheControlPanelNormally) {
    EXPECT_EQ(launch(QStringLiteral("C:\\WINDOWS\\SYSTEM\\desk.Cpl"), QStringLiteral(" 1"), 2), 0);
    EXPECT_EQ(launcher().opens,
              (std::vector<Open>{{QStringLiteral("Control"),
                                  QStringLiteral("C:\\WINDOWS\\SYSTEM\\desk.Cpl 1"),
                                  ShowState::Normal}}));
}

// The argument list holds the document alone; the options are left out. The caller's style still
// counts: 1 becomes Minimized.
TEST_F(LaunchingWindows, UnassociatedDocumentOpensInTheEditorWithOneArgument) {
    h.records.run.UseEditor = 1;
    h.records.run.EditorName = QStringLiteral("C:\\ED\\editor.exe");
    EXPECT_EQ(launch(QStringLiteral("C:\\DOCS\\memo.xyz"), QStringLiteral(" dropped"), 1), 0);
    EXPECT_EQ(launcher().starts, (std::vector<Start>{{QStringLiteral("C:\\ED\\editor.exe"),
                                                      {QStringLiteral("C:\\DOCS\\memo.xyz")},
                                                      ShowState::Minimized}}));
    EXPECT_TRUE(launcher().opens.empty());
}

// With the same settings the first launch gives 1, as the current folder holds no editor.exe, and
// the second gives 0 once that folder is C:\ED.
TEST_F(LaunchingWindows, RelativeEditorIsTestedInTheCurrentFolderAndStartedAbsolute) {
    h.records.run.UseEditor = 1;
    h.records.run.EditorName = QStringLiteral("editor.exe");
    EXPECT_EQ(launch(QStringLiteral("C:\\DOCS\\memo.xyz"), QString()), 1);
    ASSERT_TRUE(h.fakes.files.setCurrentFolder(QStringLiteral("C:\\ED")));
    EXPECT_EQ(launch(QStringLiteral("C:\\DOCS\\memo.xyz"), QString()), 0);
    // One start after two launches shows that the first began nothing. ASSERT stops the test
    // before the index below could read an empty list.
    ASSERT_EQ(launcher().starts.size(), 1u);
    EXPECT_EQ(launcher().starts[0].program, QStringLiteral("C:\\ED\\editor.exe"));
}

TEST_F(LaunchingWindows, EditorThatCannotBeUsedMeansNotStarted) {
    struct Case {
        std::int16_t useEditor;
        const char* editor;
    };
    // The first case has an editor that would do, but UseEditor is 0. The .com and .bat files do
    // exist, so only their extensions can rule them out.
    for (const Case& c :
         {Case{0, "C:\\ED\\editor.exe"}, Case{1, "C:\\ED\\editor.com"},
          Case{1, "C:\\ED\\editor.bat"}, Case{1, "C:\\ED\\missing.exe"}, Case{1, ""}}) {
        SCOPED_TRACE(c.editor);
        h.records.run.UseEditor = c.useEditor;
        h.records.run.EditorName = QString::fromUtf8(c.editor);
        EXPECT_EQ(launch(QStringLiteral("C:\\DOCS\\memo.xyz"), QString()), 1);
    }
    EXPECT_TRUE(launcher().starts.empty());
    EXPECT_TRUE(launcher().opens.empty());
}

// Each document takes its own route to a launcher that says no: memo.txt is associated and goes to
// open, memo.xyz is not and goes to start. Either refusal must come back as 1.
TEST_F(LaunchingWindows, RefusalsMeanNotStarted) {
    h.fakes.launcher.openDefault = false;
    EXPECT_EQ(launch(QStringLiteral("C:\\DOCS\\memo.txt"), QString()), 1);
    h.records.run.UseEditor = 1;
    h.records.run.EditorName = QStringLiteral("C:\\ED\\editor.exe");
    h.fakes.launcher.startDefault = false;
    EXPECT_EQ(launch(QStringLiteral("C:\\DOCS\\memo.xyz"), QString()), 1);
}

TEST_F(LaunchingWindows, FolderOpensInTheFileManagerWithoutTheOptions) {
    EXPECT_EQ(launch(QStringLiteral("C:\\DOCS"), QStringLiteral(" x"), 2), 0);
    EXPECT_EQ(h.fakes.fileManager.shown, std::vector<QString>{QStringLiteral("C:\\DOCS")});
    EXPECT_TRUE(launcher().opens.empty());
    // The folder is recognised before the question of an association comes up.
    EXPECT_TRUE(launcher().associationQueries.empty());

    // When the file manager cannot be asked it goes on as a file.
    h.fakes.fileManager.result = false;
    // Without this association the folder, now treated as a file, would have no way to be opened
    // and the launch would give 1.
    h.fakes.launcher.associations[QStringLiteral("C:\\DOCS")] = true;
    EXPECT_EQ(launch(QStringLiteral("C:\\DOCS"), QString()), 0);
    EXPECT_EQ(launcher().opens.size(), 1u);
}

// The same routes under POSIX paths, where the second argument of addFile marks a file as
// executable. Only tool and gedit have that mark; the .desktop, .cpl and .exe files go without it,
// so their treatment depends on the name alone.
class LaunchingPosix : public ::testing::Test {
  protected:
    LaunchingPosix() : h(FakeFileSystem::Style::Posix) {
        FakeFileSystem& fs = h.fakes.files;
        fs.addFile(QStringLiteral("/usr/bin/tool"), true);
        fs.addFile(QStringLiteral("/usr/bin/gedit"), true);
        fs.addFile(QStringLiteral("/usr/share/applications/app.desktop"));
        fs.addFile(QStringLiteral("/docs/readme"));
        fs.addFile(QStringLiteral("/docs/it's \"odd\" $(x);`y`.txt"));
        fs.addFile(QStringLiteral("/docs/desk.cpl"));
        fs.addFile(QStringLiteral("/docs/plain.exe"));
    }
    EngineHarness h;
};

// tool qualifies by its executable mark, app.desktop by its ending. Neither has an association,
// and both get the options unchanged.
TEST_F(LaunchingPosix, ExecutablesAndDesktopLaunchersGoStraightToLaunching) {
    for (const char* command : {"/usr/bin/tool", "/usr/share/applications/app.desktop"}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(h.engine.RunApplication(QString::fromUtf8(command), QStringLiteral(" -x"), 0), 0);
        EXPECT_EQ(h.fakes.launcher.opens.back(),
                  (Open{QString::fromUtf8(command), QStringLiteral(" -x"), ShowState::Normal}));
    }
}

// On Windows paths desk.cpl would go to Control and plain.exe straight to the shell; here both end
// like readme, with status 1 and nothing opened.
TEST_F(LaunchingPosix, WindowsExtensionsMeanNothing) {
    // Neither executable nor associated: the editor question comes up.
    for (const char* command : {"/docs/desk.cpl", "/docs/plain.exe", "/docs/readme"}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(h.engine.RunApplication(QString::fromUtf8(command), QString(), 0), 1);
    }
    EXPECT_TRUE(h.fakes.launcher.opens.empty());
}

// The second name holds blanks, quotes and shell characters. It must arrive as one list element,
// neither split nor escaped, and the options " -rf /" must not turn into further arguments.
TEST_F(LaunchingPosix, EditorGetsExactlyTheDocument) {
    h.records.run.UseEditor = 1;
    h.records.run.EditorName = QStringLiteral("/usr/bin/gedit");
    for (const char* document : {"/docs/readme", "/docs/it's \"odd\" $(x);`y`.txt"}) {
        SCOPED_TRACE(document);
        EXPECT_EQ(h.engine.RunApplication(QString::fromUtf8(document), QStringLiteral(" -rf /"), 2),
                  0);
        EXPECT_EQ(h.fakes.launcher.starts.back(), (Start{QStringLiteral("/usr/bin/gedit"),
                                                         {QString::fromUtf8(document)},
                                                         ShowState::Maximized}));
    }
}

// Passed on as typed, "-rf" would look like an option to the editor; as "/docs/-rf" it can only be
// read as a path.
TEST_F(LaunchingPosix, RelativeDocumentReachesTheEditorAbsolute) {
    h.records.run.UseEditor = 1;
    h.records.run.EditorName = QStringLiteral("/usr/bin/gedit");
    h.fakes.files.addFile(QStringLiteral("/docs/-rf"));
    ASSERT_TRUE(h.fakes.files.setCurrentFolder(QStringLiteral("/docs")));
    EXPECT_EQ(h.engine.RunApplication(QStringLiteral("-rf"), QString(), 0), 0);
    EXPECT_EQ(h.fakes.launcher.starts.back().arguments, QStringList{QStringLiteral("/docs/-rf")});
}

// A current folder without a name (gone, or not UTF-8: the file system
// answers an empty text) makes nothing absolute; joined to it, a relative
// document would be the root's file of that name.
TEST_F(LaunchingPosix, WithoutANamedCurrentFolderARelativeDocumentIsNotStarted) {
    h.records.run.UseEditor = 1;
    h.records.run.EditorName = QStringLiteral("/usr/bin/gedit");
    // This file makes the test meaningful: if "readme" were joined to the empty folder name,
    // "/readme" would be found and the editor would start.
    h.fakes.files.addFile(QStringLiteral("/readme"));
    ASSERT_TRUE(h.fakes.files.setCurrentFolder(QStringLiteral("/docs")));
    h.fakes.files.currentFolderUnnamed = true;
    EXPECT_EQ(h.engine.RunApplication(QStringLiteral("readme"), QString(), 0), 1);
    EXPECT_TRUE(h.fakes.launcher.starts.empty());
    // An absolute one still is.
    EXPECT_EQ(h.engine.RunApplication(QStringLiteral("/docs/readme"), QString(), 0), 0);
    // The count is over both launches, so the one start belongs to the absolute path.
    EXPECT_EQ(h.fakes.launcher.starts.size(), 1u);
}

TEST_F(LaunchingPosix, EditorMustBeAnExecutableFile) {
    h.records.run.UseEditor = 1;
    // These fail for different reasons: the fixture has no notepad.exe, readme is a file without
    // the executable mark, and /usr/bin is a folder.
    for (const char* editor : {"notepad.exe", "/docs/readme", "/usr/bin"}) {
        SCOPED_TRACE(editor);
        h.records.run.EditorName = QString::fromUtf8(editor);
        EXPECT_EQ(h.engine.RunApplication(QStringLiteral("/docs/readme"), QString(), 0), 1);
    }
    EXPECT_TRUE(h.fakes.launcher.starts.empty());
}

}  // namespace
}  // namespace tovix
