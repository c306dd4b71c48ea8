// MakeAutoName: on a real folder tree with the POSIX rules, and the
// drive-letter examples with the Windows rules on a fake file system.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "FakeDesktopEntries.h"
#include "FakeFileSystem.h"
#include "engine/PathSyntax.h"
#include "platform/linux/LinuxFileSystem.h"
#include "windows/registration/AutoName.h"

namespace tovix {
namespace {

// Drives two ways of deriving a name from a run target. MakeAutoName works on path texts and asks
// a file system which folders exist, so one test builds a real tree and another registers folders
// in a fake. DesktopEntryAutoName instead looks the target up among desktop entries and gives
// either a title or a command word. Each test walks a table and names the failing row through
// SCOPED_TRACE.
struct Case {
    const char* name;
    QString runTarget;
    QString expected;
};

// The tree has to exist before the calls, because the folders that exist decide where the name
// starts. Blanks and dots inside those folders do not cut anything.
TEST(AutoName, PosixFoldersOnARealTree) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/Program Files/Tools")));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/home/bin")));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/a.b/c d")));
    LinuxFileSystem files;
    // Stands in for the user's home, so that "~/bin/tool --help" resolves to the home/bin folder
    // made above.
    const QString home = root + QStringLiteral("/home");

    // The name is the first part after the leading folders that exist, cut at a half-width blank
    // or a suffix. "/Program Files/Tools/edit.sh" gives "edit", while "/Program Files/none/app -x"
    // stops at the missing folder and gives "none". A quoted name or a folder alone gives an empty
    // text.
    const Case cases[] = {
        {"folders with blanks, options after",
         root + QStringLiteral("/Program Files/Tools/edit -x"), QStringLiteral("edit")},
        {"a suffix is cut", root + QStringLiteral("/Program Files/Tools/edit.sh"),
         QStringLiteral("edit")},
        {"arguments holding slashes",
         root + QStringLiteral("/Program Files/Tools/edit -o /tmp/out.txt"),
         QStringLiteral("edit")},
        {"an argument that is a folder", root + QStringLiteral("/home/bin/tool ") + root,
         QStringLiteral("tool")},
        {"a folder that does not exist", root + QStringLiteral("/Program Files/none/app -x"),
         QStringLiteral("none")},
        {"a dot in a folder name", root + QStringLiteral("/a.b/c d/run"), QStringLiteral("run")},
        {"a quoted name", root + QStringLiteral("/home/bin/\"x y\""), QString()},
        {"the home folder's tilde", QStringLiteral("~/bin/tool --help"), QStringLiteral("tool")},
        {"a folder alone", root + QStringLiteral("/home/bin/"), QString()},
        {"a bare name", QStringLiteral("notepad"), QStringLiteral("notepad")},
        {"a bare name with options", QStringLiteral("gedit notes.txt"), QStringLiteral("gedit")},
        {"a full-width blank is no cut", QStringLiteral("メモ　帳 x"), QStringLiteral("メモ　帳")},
        {"an empty target", QString(), QString()},
        {"a first folder that does not exist", QStringLiteral("/no-such-root-xyz/app"),
         QStringLiteral("no-such-root-xyz")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MakeAutoName(c.runTarget, files, PathSyntax::posix(), home), c.expected);
    }
}

// The same rules with backslashes and drives. The home folder is passed empty because no row here
// uses a tilde.
TEST(AutoName, DriveLetterExamples) {
    FakeFileSystem files(FakeFileSystem::Style::Windows);
    files.addFolder(QStringLiteral("C:\\Program Files\\Tools"));
    // Only the root of X: exists, so "X:\none\app.exe" yields "none". Q: is not registered at all,
    // so for it the drive itself, "Q:", is the first part that fails.
    files.addFolder(QStringLiteral("X:\\"));
    const Case cases[] = {
        {"folders that exist", QStringLiteral("C:\\Program Files\\Tools\\edit.exe -x"),
         QStringLiteral("edit")},
        {"a drive without the folder", QStringLiteral("X:\\none\\app.exe"), QStringLiteral("none")},
        {"no prefix passes", QStringLiteral("Q:\\none\\app.exe"), QStringLiteral("Q:")},
        {"a bare name", QStringLiteral("notepad"), QStringLiteral("notepad")},
        {"an empty target", QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MakeAutoName(c.runTarget, files, PathSyntax::windows(), QString()), c.expected);
    }
}

// Each target is asked for twice, once as a title and once as a command word, since the two prefer
// different names of the same entry.
TEST(AutoName, DesktopEntriesByTheirNames) {
    FakeDesktopEntries entries;
    // Files the entry under its full path, which is the key a target must resolve to after
    // trimming and tilde expansion.
    const auto add = [&](const QString& path, const QString& name, const QString& nameJa) {
        DesktopApplication application;
        application.desktopFile = path;
        application.name = name;
        application.nameJa = nameJa;
        entries.files.insert(path, application);
    };
    add(QStringLiteral("/usr/share/applications/org.gnome.TextEditor.desktop"),
        QStringLiteral("Text Editor"), QStringLiteral("テキストエディター"));
    add(QStringLiteral("/usr/share/applications/debian-xterm.desktop"), QStringLiteral("XTerm"),
        QString());
    // Has only a Japanese name, with a blank in it: the title keeps "道具 箱" whole, and the command
    // word falls back to that name and takes "道具".
    add(QStringLiteral("/home/user/ツール.DESKTOP"), QString(), QStringLiteral("道具 箱"));
    add(QStringLiteral("/home/user/nameless.desktop"), QString(), QString());
    // An empty optional means the target gives no name as a desktop entry, which differs from an
    // empty name.
    struct EntryCase {
        const char* name;
        QString target;
        std::optional<QString> title;
        std::optional<QString> word;
    };
    // The title prefers the Japanese name and the word prefers the plain one, cut at its first
    // blank: "Text Editor" becomes "Text". The whole target must be the entry's path, so a
    // trailing " -e top" yields nothing.
    const EntryCase cases[] = {
        {"a Japanese name", QStringLiteral("/usr/share/applications/org.gnome.TextEditor.desktop"),
         QStringLiteral("テキストエディター"), QStringLiteral("Text")},
        {"a plain name", QStringLiteral("/usr/share/applications/debian-xterm.desktop"),
         QStringLiteral("XTerm"), QStringLiteral("XTerm")},
        {"blanks around the target",
         QStringLiteral("  /usr/share/applications/debian-xterm.desktop "), QStringLiteral("XTerm"),
         QStringLiteral("XTerm")},
        {"the home folder's tilde, the suffix in capitals", QStringLiteral("~/ツール.DESKTOP"),
         QStringLiteral("道具 箱"), QStringLiteral("道具")},
        {"an entry without a name", QStringLiteral("/home/user/nameless.desktop"), std::nullopt,
         std::nullopt},
        {"an entry that cannot be read", QStringLiteral("/home/user/missing.desktop"), std::nullopt,
         std::nullopt},
        {"options after the entry",
         QStringLiteral("/usr/share/applications/debian-xterm.desktop -e top"), std::nullopt,
         std::nullopt},
        {"not a desktop entry", QStringLiteral("/usr/bin/xterm"), std::nullopt, std::nullopt},
        {"empty", QString(), std::nullopt, std::nullopt},
    };
    const QString home = QStringLiteral("/home/user");
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            DesktopEntryAutoName(c.target, AutoNameFor::Title, entries, PathSyntax::posix(), home),
            c.title);
        EXPECT_EQ(DesktopEntryAutoName(c.target, AutoNameFor::CommandWord, entries,
                                       PathSyntax::posix(), home),
                  c.word);
    }
}

}  // namespace
}  // namespace tovix
