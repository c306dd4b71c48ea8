// Resolution of command texts on a drive-letter file system: the path route,
// the name route through the program and PATH folders, registered words,
// the found-path cache and the folder search.
#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace tovix {
namespace {

// Runs the engine on an invented drive-letter file system, so the Windows rules can be tested on
// any platform. The fixture sets up the program folder, two PATH folders and files whose names
// overlap on purpose.
class ResolutionWindows : public ::testing::Test {
  protected:
    ResolutionWindows() : h(FakeFileSystem::Style::Windows) {
        h.fakes.folders.program = QStringLiteral("C:\\TOVIX");
        h.fakes.folders.path = {QStringLiteral("C:\\WINDOWS"),
                                QStringLiteral("C:\\WINDOWS\\SYSTEM")};
        FakeFileSystem& fs = h.fakes.files;
        fs.addFolder(QStringLiteral("C:\\TOVIX"));
        fs.addFile(QStringLiteral("C:\\Program Files\\Editor\\edit.exe"));
        fs.addFile(QStringLiteral("C:\\WINDOWS\\notepad.exe"));
        fs.addFile(QStringLiteral("C:\\WINDOWS\\a.exe"));
        fs.addFile(QStringLiteral("C:\\WINDOWS\\my prog.exe"));
        fs.addFile(QStringLiteral("C:\\WINDOWS\\SYSTEM\\sysonly.exe"));
        fs.addFile(QStringLiteral("C:\\WINDOWS\\SYSTEM\\both.exe"));
        // both.exe exists here and in a PATH folder, so the path that comes back shows which
        // folder was asked first.
        fs.addFile(QStringLiteral("C:\\TOVIX\\both.exe"));
        // The two names differ only by the extension, so the result shows whether ".EXE" was
        // added. C:\BARE has only the name without it.
        fs.addFile(QStringLiteral("C:\\TOOLS\\grep.EXE"));
        fs.addFile(QStringLiteral("C:\\TOOLS\\grep"));
        fs.addFile(QStringLiteral("C:\\BARE\\grep"));
    }

    struct Resolved {
        std::int16_t status;
        QString command;
        QString options;
    };
    Resolved resolve(const QString& text) {
        // The preset text lets a test tell an output that was cleared from one that was never
        // written.
        Resolved r{0, QStringLiteral("untouched"), QStringLiteral("untouched")};
        r.status = h.engine.CheckCommandName(text, r.command, r.options);
        return r;
    }

    EngineHarness h;
};

// One row of the table: the typed text and the AddExe setting go in; the status, command and
// options are what must come out.
struct Case {
    const char* text;
    std::int16_t addExe;
    std::int16_t status;
    const char* command;
    const char* options;
};

TEST_F(ResolutionWindows, TextsResolveToCommandAndOptions) {
    // A failed path returns the whole typed text as the command, a failed name returns an empty
    // one. File names match without regard to case, and on the path route the command keeps the
    // typed spelling: "EDIT.EXE" finds edit.exe and stays "EDIT.EXE".
    const Case cases[] = {
        // The blank inside the folder name does not cut: folders come first.
        {"C:\\Program Files\\Editor\\edit.exe readme.txt", 0, 0,
         "C:\\Program Files\\Editor\\edit.exe", " readme.txt"},
        {"c:\\program files\\editor\\EDIT.EXE  readme.txt", 0, 0,
         "c:\\program files\\editor\\EDIT.EXE", "  readme.txt"},
        // AddExe: ".EXE" goes on the tested name, the options start at the cut.
        {"C:\\TOOLS\\grep -n", 1, 0, "C:\\TOOLS\\grep.EXE", " -n"},
        {"C:\\TOOLS\\grep -n", 0, 0, "C:\\TOOLS\\grep", " -n"},
        {"C:\\TOOLS\\grep", 1, 0, "C:\\TOOLS\\grep.EXE", ""},
        // Only the dot-less file exists: with AddExe nothing else is tried.
        {"C:\\BARE\\grep -n", 1, -1, "C:\\BARE\\grep -n", ""},
        {"C:\\BARE\\grep -n", 0, 0, "C:\\BARE\\grep", " -n"},
        // "/" is an option marker on this route.
        {"C:\\TOOLS\\grep.exe/x", 0, 0, "C:\\TOOLS\\grep.exe", "/x"},
        {"C:\\TOOLS\\gr*p -n", 0, -1, "C:\\TOOLS\\gr*p -n", ""},
        {"C:\\TOOLS\\grep:x", 0, -1, "C:\\TOOLS\\grep:x", ""},
        {"C:\\NOWHERE\\tool.exe", 0, -1, "C:\\NOWHERE\\tool.exe", ""},
        // The name route.
        {"notepad readme.txt", 0, 0, "C:\\WINDOWS\\notepad.exe", " readme.txt"},
        {"notepad/p", 0, 0, "C:\\WINDOWS\\notepad.exe", "/p"},
        {"notepad.exe", 0, 0, "C:\\WINDOWS\\notepad.exe", ""},
        {"a", 0, 0, "C:\\WINDOWS\\a.exe", ""},
        {"my prog.exe -a", 0, 0, "C:\\WINDOWS\\my prog.exe", " -a"},
        {"sysonly x y", 0, 0, "C:\\WINDOWS\\SYSTEM\\sysonly.exe", " x y"},
        // The program folder comes before the PATH folders.
        {"both", 0, 0, "C:\\TOVIX\\both.exe", ""},
        {"..\\notepad", 0, -1, "", ""},
        {"nosuch arg", 0, -1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The records outlive a turn of the loop, so each case sets AddExe itself and does not
        // inherit it from the row before.
        h.records.run.AddExe = c.addExe;
        const Resolved r = resolve(QString::fromUtf8(c.text));
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.command, QString::fromUtf8(c.command));
        EXPECT_EQ(r.options, QString::fromUtf8(c.options));
    }
}

// An empty text ends with -1 before either output is written, so a caller still holds what it
// passed in.
TEST_F(ResolutionWindows, EmptyTextLeavesTheOutputsAlone) {
    const Resolved r = resolve(QString());
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(r.command, QStringLiteral("untouched"));
    EXPECT_EQ(r.options, QStringLiteral("untouched"));
}

// The typed word is upper-cased and then compared exactly, so "mail" in slot 3 is passed over and
// slot 5 wins over slot 9. The status is the number of the slot, and the command is the registered
// word, not the program stored with it.
TEST_F(ResolutionWindows, RegisteredWordsMatchOnlyWhenStoredUpperCased) {
    h.registerCommand(3, QStringLiteral("mail"), QStringLiteral("lower.exe"));
    h.registerCommand(5, QStringLiteral("MAIL"), QStringLiteral("mailer.exe"));
    h.registerCommand(9, QStringLiteral("MAIL"), QStringLiteral("second.exe"));
    for (const char* typed : {"mail -n", "Mail -n", "MAIL -n"}) {
        SCOPED_TRACE(typed);
        const Resolved r = resolve(QString::fromUtf8(typed));
        EXPECT_EQ(r.status, 5);
        EXPECT_EQ(r.command, QStringLiteral("MAIL"));
        EXPECT_EQ(r.options, QStringLiteral(" -n"));
    }
}

// "notepad" becomes "NOTEPAD" before the comparison and so differs from the stored lower-case
// word. The text then goes on to the name route, which finds the program in the PATH folder.
TEST_F(ResolutionWindows, LowerCaseWordNeverMatches) {
    h.registerCommand(3, QStringLiteral("notepad"), QStringLiteral("other.exe"));
    const Resolved r = resolve(QStringLiteral("notepad"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.command, QStringLiteral("C:\\WINDOWS\\notepad.exe"));
}

// Each candidate is one word longer than the last: "w1", then "w1 w2", and so on. The growth stops
// at 32 words although 40 were typed.
TEST_F(ResolutionWindows, FortyWordsGiveThirtyTwoCandidates) {
    QStringList words;
    for (int i = 1; i <= 40; ++i) {
        words.append(QStringLiteral("w%1").arg(i));
    }
    // The folder has to exist, because a missing one is skipped and no search would be recorded.
    // It is left empty so that no candidate is found.
    h.fakes.files.addFolder(QStringLiteral("D:\\APPS"));
    h.records.search.SearchFolderName[0] = QStringLiteral("D:\\APPS");
    const Resolved r = resolve(words.join(u' '));
    EXPECT_EQ(r.status, -1);
    ASSERT_EQ(h.ui.searches.size(), 1u);
    const QStringList names = h.ui.searches[0].names.split(u';');
    // An assertion and not an expectation, since first() and last() below need a list that is not
    // empty.
    ASSERT_EQ(names.size(), 32);
    EXPECT_EQ(names.first(), QStringLiteral("w1.exe"));
    // The 32nd candidate is the first 32 words with their blanks, and ".exe" is added once at its
    // end.
    EXPECT_EQ(names.last(), words.mid(0, 32).join(u' ') + QStringLiteral(".exe"));
    // When a search ran and found nothing, the command is the list of names it looked for, joined
    // by semicolons.
    EXPECT_EQ(r.command, h.ui.searches[0].names);
}

// Adds search folders to the fixture: an empty one, a missing one, an unset entry and then the one
// whose subfolder holds winword.exe. A hit therefore has to get past all three.
class FolderSearchWindows : public ResolutionWindows {
  protected:
    FolderSearchWindows() {
        h.fakes.files.addFile(QStringLiteral("D:\\APPS\\office\\winword.exe"));
        h.fakes.files.addFolder(QStringLiteral("E:\\EMPTY"));
        h.records.search.SearchFolderName[0] = QStringLiteral("E:\\EMPTY");
        h.records.search.SearchFolderName[1] = QStringLiteral("X:\\MISSING");
        h.records.search.SearchFolderName[3] = QStringLiteral("D:\\APPS");
        h.records.search.SearchSubFolder = 1;
        h.records.search.SearchRank = 2;
    }
};

TEST_F(FolderSearchWindows, FindsStoresAndThenUsesTheCache) {
    Resolved r = resolve(QStringLiteral("winword report.doc"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.command, QStringLiteral("D:\\APPS\\office\\winword.exe"));
    EXPECT_EQ(r.options, QStringLiteral(" report.doc"));
    EXPECT_EQ(h.cached(QStringLiteral("winword.exe")), r.command);
    ASSERT_EQ(h.ui.searches.size(), 2u);  // the missing folder is skipped
    EXPECT_EQ(h.ui.searches[0].folder, QStringLiteral("E:\\EMPTY"));
    EXPECT_EQ(h.ui.searches[1].folder, QStringLiteral("D:\\APPS"));
    // "winword" gets ".exe", while "winword report.doc" already has a dot and is searched as it
    // stands. The shorter name comes first.
    EXPECT_EQ(h.ui.searches[1].names, QStringLiteral("winword.exe;winword report.doc"));
    EXPECT_EQ(h.ui.searches[1].rank, 2);
    EXPECT_EQ(h.ui.searchWindowsLoaded, 1);
    // The window was loaded once for both folders and is closed again when the call returns.
    EXPECT_EQ(h.ui.searchWindowsOpen, 0);

    // The next run comes from the cache without the search window.
    r = resolve(QStringLiteral("WINWORD"));
    // Typed in capitals, the word still finds the entry stored under "winword.exe".
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.command, QStringLiteral("D:\\APPS\\office\\winword.exe"));
    EXPECT_EQ(h.ui.searchWindowsLoaded, 1);
}

TEST_F(FolderSearchWindows, StaleCacheEntryIsDeletedAndTheSearchRunsAgain) {
    // Plants an entry whose file does not exist, which is what remains when a program has been
    // moved.
    h.store.WriteSetting(QStringLiteral("APPDATA"), QStringLiteral("winword.exe"),
                         QStringLiteral("C:\\OLD\\winword.exe"));
    const Resolved r = resolve(QStringLiteral("winword"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.command, QStringLiteral("D:\\APPS\\office\\winword.exe"));
    EXPECT_EQ(h.ui.searchWindowsLoaded, 1);
    EXPECT_EQ(h.cached(QStringLiteral("winword.exe")), r.command);

    // Makes the entry just stored stale as well, but now the search has nothing to put in its
    // place, so the entry stays deleted.
    h.fakes.files.remove(QStringLiteral("D:\\APPS\\office\\winword.exe"));
    const Resolved gone = resolve(QStringLiteral("winword"));
    EXPECT_EQ(gone.status, -1);
    EXPECT_EQ(h.ui.searchWindowsLoaded, 2);
    EXPECT_EQ(h.cached(QStringLiteral("winword.exe")), QString());
    // Only one word was typed, so the list of names searched for is this single candidate.
    EXPECT_EQ(gone.command, QStringLiteral("winword.exe"));
}

TEST_F(FolderSearchWindows, WithoutSubfoldersOnlyTheFoldersThemselvesAreSearched) {
    h.records.search.SearchSubFolder = 0;  // the dialog still stores a depth
    const Resolved r = resolve(QStringLiteral("winword"));
    EXPECT_EQ(r.status, -1);
    ASSERT_EQ(h.ui.searches.size(), 2u);
    // The stored depth is still 2, but with subfolders switched off the search is given 0.
    // winword.exe lies one folder below D:\APPS and is not found.
    EXPECT_EQ(h.ui.searches[1].rank, 0);
}

// The status -2 for a cancelled search differs from -1 for one that found nothing. The folder that
// holds winword.exe is never reached, as only the search of E:\EMPTY is recorded.
TEST_F(FolderSearchWindows, CancelStopsTheSearchOfFurtherFolders) {
    h.ui.onEvents = [](FileSearch& search) { search.cancel(); };
    h.fakes.files.addFolder(QStringLiteral("E:\\EMPTY\\sub"));
    const Resolved r = resolve(QStringLiteral("winword"));
    EXPECT_EQ(r.status, -2);
    EXPECT_EQ(h.ui.searches.size(), 1u);
    EXPECT_EQ(h.ui.searchWindowsOpen, 0);
}

// The event handler calls the engine again in the middle of its own search, as a user can while
// the window is open. The inner call gets -2 at once, and the outer search goes on and finds its
// program.
TEST_F(FolderSearchWindows, ASecondSearchWhileOneRunsIsRefusedAsCancelled) {
    h.fakes.files.addFolder(QStringLiteral("E:\\EMPTY\\sub"));
    std::vector<std::int16_t> nested;
    h.ui.onEvents = [&](FileSearch&) {
        // The handler can run more than once during a search; this keeps the nested call to a
        // single one.
        if (nested.empty()) {
            QString command;
            QString options;
            nested.push_back(h.engine.CheckCommandName(QStringLiteral("other"), command, options));
        }
    };
    const Resolved r = resolve(QStringLiteral("winword"));
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(nested.size(), 1u);
    EXPECT_EQ(nested[0], -2);
    EXPECT_EQ(h.ui.searchWindowsLoaded, 1);
}

TEST_F(FolderSearchWindows, NoFolderToSearchLoadsNoWindow) {
    for (QString& folder : h.records.search.SearchFolderName) {
        folder.clear();
    }
    const Resolved r = resolve(QStringLiteral("winword x"));
    EXPECT_EQ(r.status, -1);
    // No search ran, so the command is empty here and not a list of candidate names.
    EXPECT_EQ(r.command, QString());
    EXPECT_EQ(h.ui.searchWindowsLoaded, 0);
}

// The lite check answers 0 for found and 1 for not found, with no slot numbers and no options. A
// registered NOTEPAD does not hide the real program, and tool.exe in the search folder stays
// unfound without a window being loaded.
TEST_F(ResolutionWindows, LiteVariantSkipsWordsAndSearch) {
    h.registerCommand(1, QStringLiteral("NOTEPAD"), QStringLiteral("x.exe"));
    h.fakes.files.addFile(QStringLiteral("D:\\APPS\\tool.exe"));
    h.records.search.SearchFolderName[0] = QStringLiteral("D:\\APPS");
    QString real;
    EXPECT_EQ(h.engine.CheckCommandNameLite(QStringLiteral("notepad x.txt"), real), 0);
    EXPECT_EQ(real, QStringLiteral("C:\\WINDOWS\\notepad.exe"));
    EXPECT_EQ(h.engine.CheckCommandNameLite(QStringLiteral("tool"), real), 1);
    EXPECT_EQ(h.engine.CheckCommandNameLite(QStringLiteral("C:\\TOOLS\\grep -n"), real), 0);
    EXPECT_EQ(real, QStringLiteral("C:\\TOOLS\\grep"));
    EXPECT_EQ(h.engine.CheckCommandNameLite(QStringLiteral("C:\\NONE\\x"), real), 1);
    EXPECT_EQ(h.ui.searchWindowsLoaded, 0);
}

}  // namespace
}  // namespace tovix
