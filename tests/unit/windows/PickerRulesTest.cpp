// The pickers' pure rules: the size label, the path joins, the folder
// answer, new folder names, the start folder, the pattern list, the listed
// names, the drive list's fallback and the server addresses.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "FakeDrives.h"
#include "FakeFileSystem.h"
#include "windows/pickers/DriveChoice.h"
#include "windows/pickers/FilePattern.h"
#include "windows/pickers/FileSizeLabel.h"
#include "windows/pickers/NetworkAddress.h"
#include "windows/pickers/PickerListing.h"
#include "windows/pickers/PickerPaths.h"

namespace tovix {
namespace {

TEST(PickerRules, SizeLabelInBytesUpTo102400ThenInKilobytesHalvesToEven) {
    struct Case {
        const char* name;
        // Having no value is kept apart from 0: an empty file shows "0byte", while no selection
        // and a negative size both leave the label without a number.
        std::optional<qint64> bytes;
        const char* text;
    };
    // Above 102400 the size is divided by 1024 and rounded, with an exact half going to the even
    // number. 102912 / 1024 is 100.5 and gives 100, 103936 / 1024 is 101.5 and gives 102, and a
    // single byte beyond the first half already gives 101.
    const Case cases[] = {
        {"nothing selected", std::nullopt, "SIZE :"},
        {"an empty file", 0, "SIZE :0byte"},
        {"one byte", 1, "SIZE :1byte"},
        {"the largest size in bytes", 102400, "SIZE :102400byte"},
        {"one byte more", 102401, "SIZE :100Kb"},
        {"100.5 Kb goes down to the even 100", 102912, "SIZE :100Kb"},
        {"just above the half", 102913, "SIZE :101Kb"},
        {"101.5 Kb goes up to the even 102", 103936, "SIZE :102Kb"},
        {"just below the half", 103935, "SIZE :101Kb"},
        {"five gigabytes", Q_INT64_C(5368709120), "SIZE :5242880Kb"},
        {"a size that could not be read", -1, "SIZE :"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SizeLabelText(c.bytes), QString::fromUtf8(c.text));
    }
}

TEST(PickerRules, FileAndFolderAnswersHaveOneSeparator) {
    struct Case {
        const char* name;
        // The syntax is passed in with each case, so drive letters and backslashes are tested on
        // whatever platform runs the test.
        PathSyntax syntax;
        QString folder;
        QString file;    // the folder joined with "notes.txt"
        QString answer;  // the folder picker's answer
    };
    // The two answers treat the separator differently. A file path gets one between folder and
    // name only if the folder does not end in one, and a folder answer always ends in exactly one,
    // so a root such as "/" or "C:\" comes back unchanged.
    const Case cases[] = {
        {"the root", PathSyntax::posix(), "/", "/notes.txt", "/"},
        {"a folder", PathSyntax::posix(), "/home/u", "/home/u/notes.txt", "/home/u/"},
        {"a folder ending in its separator", PathSyntax::posix(), "/home/u/", "/home/u/notes.txt",
         "/home/u/"},
        {"a blank in the name", PathSyntax::posix(), "/opt/My Tools", "/opt/My Tools/notes.txt",
         "/opt/My Tools/"},
        {"a drive root", PathSyntax::windows(), "C:\\", "C:\\notes.txt", "C:\\"},
        {"a folder on a drive", PathSyntax::windows(), "C:\\TOOLS", "C:\\TOOLS\\notes.txt",
         "C:\\TOOLS\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PickedFilePath(c.syntax, c.folder, QStringLiteral("notes.txt")), c.file);
        EXPECT_EQ(PickedFolderPath(c.syntax, c.folder), c.answer);
    }
}

TEST(PickerRules, NewFolderNames) {
    struct Case {
        const char* name;
        PathSyntax syntax;
        QString base;
        QString typed;
        // No value means the name is refused; otherwise this is the full path of the new folder.
        std::optional<QString> folder;
    };
    // What is refused depends on the syntax: a star or a colon is an ordinary character under
    // POSIX but not under Windows. The nul is appended as a QChar because converting a plain char
    // literal to QString would stop at it and leave only "a".
    const Case cases[] = {
        {"in the root", PathSyntax::posix(), "/", "new", "/new"},
        {"in a folder", PathSyntax::posix(), "/tmp/x", "new", "/tmp/x/new"},
        {"blanks and Japanese", PathSyntax::posix(), "/tmp/x", "新しい フォルダ",
         "/tmp/x/新しい フォルダ"},
        {"characters POSIX allows", PathSyntax::posix(), "/tmp/x", "a*b?:c", "/tmp/x/a*b?:c"},
        {"empty", PathSyntax::posix(), "/tmp/x", "", std::nullopt},
        {"a separator", PathSyntax::posix(), "/tmp/x", "a/b", std::nullopt},
        {"only a separator", PathSyntax::posix(), "/tmp/x", "/", std::nullopt},
        {"a nul character", PathSyntax::posix(), "/tmp/x", QStringLiteral("a") + QChar(u'\0'),
         std::nullopt},
        {"in a drive root", PathSyntax::windows(), "C:\\", "NEW", "C:\\NEW"},
        {"in a folder on a drive", PathSyntax::windows(), "C:\\TOOLS", "NEW", "C:\\TOOLS\\NEW"},
        {"a Windows separator", PathSyntax::windows(), "C:\\", "A\\B", std::nullopt},
        {"a colon on Windows", PathSyntax::windows(), "C:\\", "A:B", std::nullopt},
        {"a wildcard on Windows", PathSyntax::windows(), "C:\\", "A*", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NewFolderPath(c.syntax, c.base, c.typed), c.folder);
    }
}

TEST(PickerRules, AFolderAndTheFoldersAboveIt) {
    struct Case {
        const char* name;
        QString folder;
        std::vector<QString> ancestors;
    };
    // The list runs from the root down and ends with the folder itself. Doubled separators and
    // ".." are resolved before it is split, so "/home" does not appear for "/home/../srv/www".
    // Relative and empty paths have no root to start from and give an empty list.
    const Case cases[] = {
        {"the root", "/", {"/"}},
        {"two levels", "/home/u", {"/", "/home", "/home/u"}},
        {"doubled and trailing separators", "/home//u/", {"/", "/home", "/home/u"}},
        {"a step back", "/home/../srv/www", {"/", "/srv", "/srv/www"}},
        {"a relative path", "home/u", {}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FolderAncestors(c.folder), c.ancestors);
    }
}

TEST(PickerRules, APickerOpensAtTheCurrentFolderOrTheNearestOneLeft) {
    FakeFileSystem files;
    files.addFolder(QStringLiteral("/work/project/src"));
    // The rest of the test depends on this folder being the current one, hence the ASSERT.
    ASSERT_TRUE(files.setCurrentFolder(QStringLiteral("/work/project/src")));
    EXPECT_EQ(PickerStartFolder(files), QStringLiteral("/work/project/src"));

    // The current folder was removed while the program ran.
    files.remove(QStringLiteral("/work/project/src"));
    // The search climbs from the removed folder to the first parent that still exists.
    EXPECT_EQ(PickerStartFolder(files), QStringLiteral("/work/project"));
    files.remove(QStringLiteral("/work/project"));
    // With both levels gone it has to climb more than one step, and the root is where it ends.
    files.remove(QStringLiteral("/work"));
    EXPECT_EQ(PickerStartFolder(files), QStringLiteral("/"));
}

TEST(PickerRules, PatternListsAreSplitAtSemicolonsWithoutTheBlanks) {
    struct Case {
        const char* name;
        QString text;
        QStringList patterns;
    };
    // Blanks and tabs are cut only at the ends of a piece, and pieces left empty are dropped, so
    // ";;" adds no empty pattern.
    const Case cases[] = {
        {"two patterns", "*.txt; *.md", {"*.txt", "*.md"}},
        {"odd spacing and empty pieces", "  *.txt ;;\t*.md  ;", {"*.txt", "*.md"}},
        {"the programs' pattern", "*", {"*"}},
        {"a blank inside a pattern stays", "my notes*.txt", {"my notes*.txt"}},
        {"empty", "", {}},
        {"only separators and blanks", " ; ;", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SplitPatterns(c.text), c.patterns);
    }

    EXPECT_TRUE(IsUsablePattern(QStringLiteral("*.txt; *.md")));
    // An empty text is accepted although it splits into no patterns, because an empty pattern list
    // lets every name through.
    EXPECT_TRUE(IsUsablePattern(QString()));
    // One bad piece makes the entire text unusable. Patterns are held against bare file names, so
    // a piece with a folder in it is refused.
    EXPECT_FALSE(IsUsablePattern(QStringLiteral("*.txt; docs/*.md")));
    EXPECT_FALSE(IsUsablePattern(QStringLiteral("*") + QChar(u'\0')));
}

TEST(PickerRules, NamesMatchThePatternsByGlobbingOnly) {
    struct Case {
        const char* name;
        QString file;
        QString pattern;
        bool matches;
    };
    // The pattern has to cover the whole name, which is why "*.txt" does not match "notes.txt.bak"
    // and "a?" does not match "a12". With several patterns one match is enough. Brackets form a
    // set only when they are closed, and "]" directly after "[" belongs to the set. Shell
    // characters such as "$(" stand for themselves.
    const Case cases[] = {
        {"a suffix", "notes.txt", "*.txt", true},
        {"letter case ignored", "NOTES.TXT", "*.txt", true},
        {"a longer suffix", "notes.txt.bak", "*.txt", false},
        {"the second pattern", "read.md", "*.txt; *.md", true},
        {"none of them", "run.sh", "*.txt; *.md", false},
        {"everything", "run", "*", true},
        {"no pattern at all", "run", "", true},
        {"one character", "a1", "a?", true},
        {"not two", "a12", "a?", false},
        {"a set", "b.c", "[abc].c", true},
        {"not in the set", "d.c", "[abc].c", false},
        {"a negated set", "d.c", "[!abc].c", true},
        {"a range", "x5", "x[0-9]", true},
        {"a range ignores case", "Q", "[a-z]", true},
        {"an unclosed set is itself", "[x", "[x", true},
        {"a closing bracket first in a set", "]", "[]]", true},
        {"stars on both sides", "my notes 2024.txt", "*notes*", true},
        {"the Windows all-files pattern wants a dot", "README", "*.*", false},
        {"shell syntax is only text", "$(id).txt", "$(*).txt", true},
        {"shell syntax never runs", "x.txt", "$(echo x).txt", false},
        {"a star in a name is matched by itself", "a*b", "a*b", true},
        {"Japanese names", "写真.JPG", "*.jpg", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MatchesPatterns(c.file, SplitPatterns(c.pattern)), c.matches);
    }
}

// The sort over folded keys gives exactly the order of comparing every
// pair caselessly and then exactly, for letters whose folding is not their
// lower case, characters outside the basic plane and Japanese alike.
TEST(PickerRules, TheSortIsTheCaselessThenExactOrder) {
    // The pieces are picked for where foldings and orders disagree: the three sigmas fold to one
    // letter, and the Kelvin sign U+212A folds to "k". U+10400 is stored as surrogates starting
    // with 0xD801, so an exact comparison of UTF-16 units puts it before U+E000 although its code
    // point is higher.
    const QStringList pieces = {
        QStringLiteral("a"),          QStringLiteral("A"),          QStringLiteral("b"),
        QStringLiteral("\u00DF"),     QStringLiteral("ss"),         QStringLiteral("\u03A3"),
        QStringLiteral("\u03C3"),     QStringLiteral("\u03C2"),     QStringLiteral("\u0130"),
        QStringLiteral("i"),          QStringLiteral("\u212A"),     QStringLiteral("k"),
        QStringLiteral("\U00010400"), QStringLiteral("\U00010428"), QStringLiteral("\uFF21"),
        QStringLiteral("\uFF41"),     QStringLiteral("\u5199"),     QStringLiteral("\u3042"),
        QStringLiteral("_"),          QStringLiteral("0"),          QStringLiteral("\uE000"),
        QStringLiteral(".")};
    // Every name of one, two and three pieces.
    QStringList names;
    for (const QString& x : pieces) {
        names << x;
        for (const QString& y : pieces) {
            names << x + y;
            // The third piece comes from these three only, which keeps the list at 22 + 484 + 1452
            // = 1958 names.
            for (const QString& z :
                 {QStringLiteral("a"), QStringLiteral("\U00010400"), QStringLiteral("S")}) {
                names << x + y + z;
            }
        }
    }
    QStringList expected = names;
    // This is the plain, slow statement of the rule. The caseless comparison decides first, and
    // the exact one only separates names that are equal without case, so "A" comes before "a" and
    // only identical names tie.
    std::stable_sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
        const int caseless = a.compare(b, Qt::CaseInsensitive);
        return caseless != 0 ? caseless < 0 : a < b;
    });
    QStringList sorted = names;
    SortAsPersonReads(sorted);
    // Comparing the complete lists shows any pair the faster sort orders differently.
    EXPECT_EQ(sorted, expected);
}

TEST(PickerRules, MatchingNamesKeepTheSortedOrder) {
    const QStringList sorted = {"a.md", "A.txt", "a.txt", "b.TXT", "c.bin"};
    // Filtering keeps the order it is given and does not sort again, so the input has to be sorted
    // already.
    EXPECT_EQ(MatchingNames(sorted, SplitPatterns(QStringLiteral("*.txt"))),
              (QStringList{"A.txt", "a.txt", "b.TXT"}));
    // No patterns keeps every name, whereas a pattern that fits nothing, as in the next check,
    // gives an empty list.
    EXPECT_EQ(MatchingNames(sorted, {}), sorted);
    EXPECT_EQ(MatchingNames(sorted, SplitPatterns(QStringLiteral("*.none"))), QStringList());
}

TEST(PickerRules, ListedNamesLeaveHiddenOnesOutAndSortAsPeopleRead) {
    // The flag of an entry marks a folder. The second argument of ListedNames picks one kind,
    // folders for true and files for false; names starting with a dot are left out of both.
    const std::vector<FileSystem::Entry> entries = {
        {".hidden", false}, {".git", true},   {"A.txt", false}, {"B", true},
        {"a.md", false},    {"b.txt", false}, {"sub", true},    {"a.txt", false},
    };
    EXPECT_EQ(ListedNames(entries, true), (QStringList{"B", "sub"}));
    // "a.md" comes first because "m" is before "t" once case is ignored; "A.txt" and "a.txt" are
    // then equal without case, and the exact order puts the capital first.
    EXPECT_EQ(ListedNames(entries, false), (QStringList{"a.md", "A.txt", "a.txt", "b.txt"}));
    EXPECT_EQ(ListedNames(entries, false, SplitPatterns(QStringLiteral("*.TXT"))),
              (QStringList{"A.txt", "a.txt", "b.txt"}));
    EXPECT_EQ(ListedNames({}, false), QStringList());
}

TEST(PickerRules, AVolumeThatCannotBeEnteredFallsBackToTheCurrentFoldersDrive) {
    FakeDrives drives;
    drives.table = {
        {"/", "/ HardDisk", DriveKind::HardDisk},
        {"/home", "/home HardDisk", DriveKind::HardDisk},
        {"/media/cd", "/media/cd CD-ROM Drive", DriveKind::CdRom},
        {"/mnt/net", "/mnt/net Network Drive", DriveKind::Network},
    };
    FakeFileSystem files;
    // Only the folders added here can be entered. "/homer" is there because it shares its first
    // letters with "/home" without lying inside it.
    files.addFolder(QStringLiteral("/home/u/docs"));
    files.addFolder(QStringLiteral("/homer"));
    files.addFolder(QStringLiteral("/mnt/net"));
    // No disk in the drive: /media/cd is not there.
    const std::vector<DriveMenuItem> items = BuildDriveMenuItems(drives.volumes());

    struct Case {
        const char* name;
        int chosen;
        QString current;
        std::optional<QString> entered;
        int shownAfter;  // the item the list shows afterwards
    };
    // The fallback takes the deepest volume that contains the folder: "/" and "/home" both contain
    // /home/u/docs, and item 1 wins. Containment goes by whole path steps, so /homer belongs to
    // "/" and gives item 0. The numbers 9 and -1 lie outside the four items and must enter
    // nothing.
    const Case cases[] = {
        {"a folder on the disk", 1, "/", "/home", 1},
        {"the root", 0, "/home/u/docs", "/", 0},
        {"a network drive", 3, "/home/u", "/mnt/net", 3},
        {"no disk: back to the drive of /home/u/docs", 2, "/home/u/docs", std::nullopt, 1},
        {"no disk: /homer lies on the root, not on /home", 2, "/homer", std::nullopt, 0},
        {"no such item", 9, "/home/u", std::nullopt, 1},
        {"no item", -1, "/mnt/net", std::nullopt, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QString> entered = DriveFolderToEnter(items, c.chosen, files);
        EXPECT_EQ(entered, c.entered);
        // After a successful change the list shows the drive entered; otherwise value_or falls
        // back to the current folder, so the list does not stay on a drive that could not be
        // opened.
        EXPECT_EQ(DriveIndexOfFolder(items, entered.value_or(c.current)), c.shownAfter);
    }

    // Without volumes the list holds the placeholder, which enters nothing.
    drives.table.clear();
    const std::vector<DriveMenuItem> none = BuildDriveMenuItems(drives.volumes());
    // The element is read next, so an empty list must stop the test here.
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].caption, kDriveMenuPlaceholder);
    EXPECT_EQ(DriveFolderToEnter(none, 0, files), std::nullopt);
    // The placeholder stands for no folder, so even an existing path finds no item.
    EXPECT_EQ(DriveIndexOfFolder(none, QStringLiteral("/home")), -1);
}

TEST(PickerRules, ServerAddressesTheDialogConnectsTo) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"smb://nas/photos", true},
        {"SMB://nas", true},
        {"  sftp://me@host:2222/  ", true},
        {"ftp://127.0.0.1:2121/", true},
        {"dav://example.org/remote.php/webdav", true},
        {"davs://example.org/", true},
        {"http://example.org/", false},
        {"file:///tmp", false},
        {"smb://", false},
        {"nas/photos", false},
        {"\\\\nas\\photos", false},
        {"", false},
        {"smb://na s/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsServerAddress(QString::fromUtf8(c.text)), c.valid);
    }
}

}  // namespace
}  // namespace tovix
