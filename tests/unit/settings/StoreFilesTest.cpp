// Where the store lives, who may read it, and what the store does with
// names planted where it writes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>

#include "PlantedFiles.h"
#include "StoreTestSupport.h"
#include "WaitUntil.h"
#include "settings/AtomicFileWrite.h"
#include "settings/IniDocument.h"
#include "settings/OwnFiles.h"
#include "settings/SettingsStore.h"

namespace tovix {
namespace {

using test::StoreFolder;

// The tests run a SettingsStore, and the removal of its leftover copies, against real folders and
// check the rights, links and names found there afterwards. Where something was planted, the
// pattern is to take a DescribeFolder snapshot, let the store write, and compare: an equal
// snapshot shows that nothing was touched. Second stores opened on the same path tell what reached
// the disk from what the first one holds in memory. The umask and XDG_CONFIG_HOME belong to the
// whole process, so the tests that change them put a value back before they end.
mode_t ModeOf(const QString& path) {
    struct stat status;
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    // Drops the file type and keeps the permission bits with setuid, setgid and sticky, so a stray
    // special bit also fails a comparison.
    return status.st_mode & 07777;
}

// Sets the process's umask for one scope. The destructor puts the old one back even when a failed
// ASSERT leaves the test early, so later tests do not inherit it.
class UmaskScope {
  public:
    // umask returns the mask it replaces, so one call both sets the new one and saves the old.
    explicit UmaskScope(mode_t mask) : old_(::umask(mask)) {}
    ~UmaskScope() { ::umask(old_); }

  private:
    mode_t old_;
};

TEST(StoreFiles, TheFolderIsMadeWith0700AndTheFileHas0600) {
    // A plain mkdir with 0700 passes for 0 and 022, but under 0277 it gives 0700 & ~0277 = 0500,
    // and a file asked for with 0600 gets 0400. The expected modes therefore need rights that do
    // not depend on the umask.
    for (const mode_t mask : {mode_t(0), mode_t(022), mode_t(0277)}) {
        SCOPED_TRACE("umask " + QString::number(mask, 8).toStdString());
        StoreFolder folder;
        // Comes after StoreFolder, so the temporary folder itself is made under the normal mask;
        // under 0277 its owner could not write in it.
        const UmaskScope umask(mask);
        // Two levels are missing here, and both must be made with 0700, not just the last one.
        const QString nested = folder.root() + QStringLiteral("/config/TovixLanch/TovixLanch.ini");
        SettingsStore store(nested);
        ASSERT_TRUE(store.WriteSetting(QStringLiteral("Password"), QStringLiteral("Version"),
                                       QStringLiteral("1.10")));
        EXPECT_EQ(ModeOf(folder.root() + QStringLiteral("/config")), mode_t(0700));
        EXPECT_EQ(ModeOf(folder.root() + QStringLiteral("/config/TovixLanch")), mode_t(0700));
        EXPECT_EQ(ModeOf(nested), mode_t(0600));
    }
}

TEST(StoreFiles, AFileWithWiderRightsGets0600AtTheNextWrite) {
    StoreFolder folder;
    ASSERT_TRUE(QDir().mkpath(folder.folder()));
    test::WriteInPlace(folder.file(), "[HISTORY]\n1=a\n");
    // Set explicitly, so that the starting mode does not depend on the umask the test runs under.
    ASSERT_EQ(::chmod(QFile::encodeName(folder.file()).constData(), 0644), 0);
    SettingsStore store(folder.file());
    store.WriteSetting(QStringLiteral("HISTORY"), QStringLiteral("2"), QStringLiteral("b"));
    // The old file's mode must not be carried over to what the write leaves behind.
    EXPECT_EQ(ModeOf(folder.file()), mode_t(0600));
}

TEST(StoreFiles, TheDefaultFileFollowsXdgConfigHome) {
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    StoreFolder folder;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.root()));
    EXPECT_EQ(SettingsStore::defaultFilePath(),
              folder.root() + QStringLiteral("/TovixLanch/TovixLanch.ini"));
    // The path has to be worked out on each call: a result kept from the first one would still
    // name the test's folder.
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(SettingsStore::defaultFilePath(),
              QDir::homePath() + QStringLiteral("/.config/TovixLanch/TovixLanch.ini"));
    qputenv("XDG_CONFIG_HOME", saved);
}

TEST(StoreFiles, AStoreThatWasNeverWrittenLeavesNoFile) {
    StoreFolder folder;
    {
        SettingsStore store(folder.file());
        store.ReadSetting(QStringLiteral("HISTORY"), QStringLiteral("1"));
        // Removing a key that is not there reports false and must not count as a change to be
        // written.
        EXPECT_FALSE(store.RemoveSetting(QStringLiteral("HISTORY"), QStringLiteral("1")));
    }
    // Checked after the store is destroyed, so its destructor may not write either. The folder is
    // tested rather than the file, since even an empty folder would be a trace.
    EXPECT_FALSE(QFile::exists(folder.folder()));
}

// The writer refuses a line the reader would refuse: a value whose line
// would pass the limit is not stored, and the one before it stays.
TEST(StoreFiles, AValueTooLongForOneLineIsRefusedAndChangesNothing) {
    StoreFolder folder;
    SettingsStore store(folder.file());
    const qsizetype limit = IniDocument::kMaxLineBytes;
    const QString key = QStringLiteral("k");
    // With a limit of 100, "k=" takes 2 bytes, so 98 letters fill the line and 99 make 101. 98 / 3
    // gives 32 three-byte characters, 2 + 96 = 98 bytes; a 33rd makes 101. A blank and 96 letters
    // would fit bare, but the two quotes bring the line to 2 + 2 + 97 = 101. The line ending is
    // not counted.
    const struct {
        const char* name;
        QString value;
        bool stored;
    } cases[] = {
        {"a line of exactly the limit", QString(limit - 2, QChar(u'a')), true},
        {"one byte more", QString(limit - 1, QChar(u'b')), false},
        {"three-byte characters just within", QString((limit - 2) / 3, QChar(0x3042)), true},
        {"three-byte characters one past", QString((limit - 2) / 3 + 1, QChar(0x3044)), false},
        {"quoted for its blanks, one past", QStringLiteral(" ") + QString(limit - 4, QChar(u'c')),
         false},
    };
    // The value of the last accepted write, which each refused one has to leave in force.
    QString last;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(store.WriteSetting(QStringLiteral("S"), key, c.value), c.stored);
        if (c.stored) {
            last = c.value;
        }
        // A refused value is not kept in memory either, unlike one whose write fails because of
        // the file or folder.
        EXPECT_EQ(store.ReadSetting(QStringLiteral("S"), key), last);
        SettingsStore reopened(folder.file());
        EXPECT_EQ(reopened.ReadSetting(QStringLiteral("S"), key), last);
        EXPECT_FALSE(reopened.takeProblem());
    }
}

// A link in place of the file (a store kept among the user's dotfiles, or
// one planted): read as the file it leads to, and the next write gives the
// name a file of the store's own. What the link led to is never written.
TEST(StoreFiles, ALinkInPlaceOfTheFileIsReplacedNeverWrittenThrough) {
    const struct {
        const char* name;
        bool targetExists;
    } cases[] = {
        {"a link to a file kept elsewhere", true},
        {"a dangling link", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreFolder folder;
        QTemporaryDir dotfiles;
        ASSERT_TRUE(QDir().mkpath(folder.folder()));
        const QString target = dotfiles.filePath(QStringLiteral("TovixLanch.ini"));
        if (c.targetExists) {
            test::WriteInPlace(target, "[HISTORY]\n1=kept elsewhere\n");
        }
        // A symbolic link may name a target that does not exist, so the dangling case can be
        // planted the same way.
        ASSERT_TRUE(PlantLink(target, folder.file()));
        const QStringList before = DescribeFolder(dotfiles.path());

        SettingsStore store(folder.file());
        // A dangling link counts as a store not yet written, not as a broken one.
        EXPECT_FALSE(store.takeProblem());
        EXPECT_EQ(store.ReadSetting(QStringLiteral("HISTORY"), QStringLiteral("1")),
                  c.targetExists ? QStringLiteral("kept elsewhere") : QString());
        ASSERT_TRUE(store.WriteSetting(QStringLiteral("HISTORY"), QStringLiteral("2"),
                                       QStringLiteral("new")));

        const QFileInfo file(folder.file());
        // Both checks are needed: isFile follows links and would also be true for a link to a
        // regular file.
        EXPECT_FALSE(file.isSymLink());
        EXPECT_TRUE(file.isFile());
        EXPECT_EQ(ModeOf(folder.file()), mode_t(0600));
        // In the dangling case the folder was empty, so a file created through the link would show
        // up here.
        EXPECT_EQ(DescribeFolder(dotfiles.path()), before);
        SettingsStore reopened(folder.file());
        // What was read through the link has to be carried into the new file, or replacing the
        // link would lose the user's settings.
        EXPECT_EQ(reopened.ReadSetting(QStringLiteral("HISTORY"), QStringLiteral("1")),
                  c.targetExists ? QStringLiteral("kept elsewhere") : QString());
        EXPECT_EQ(reopened.ReadSetting(QStringLiteral("HISTORY"), QStringLiteral("2")),
                  QStringLiteral("new"));
        // One entry means that neither a temporary copy nor a backup was left beside the file.
        EXPECT_EQ(folder.folderEntries(), QStringList{QStringLiteral("TovixLanch.ini")});
    }
}

// The store's folder must be the user's, with nobody else writing in it:
// otherwise nothing is written there (nor where a link in its place leads),
// and the write fails with the reason.
TEST(StoreFiles, AFolderNotTheUsersIsNeverWritten) {
    // Giving a file to another user takes root, so that case runs only then.
    const bool asRoot = ::geteuid() == 0;
    const struct {
        const char* name;
        bool possible;
        // Builds the bad folder at the first path, which does not exist yet, and returns whether
        // that worked; the second path is a folder the store must not reach.
        std::function<bool(const QString& folder, const QString& elsewhere)> plant;
        // A part of the expected error text, so a write that fails for some other cause does not
        // pass.
        const char* reason;
    } cases[] = {
        {"a link in place of the folder", true,
         [](const QString& folder, const QString& elsewhere) {
             return PlantLink(elsewhere, folder);
         },
         "symbolic link"},
        {"a folder everyone may write in", true,
         [](const QString& folder, const QString&) {
             return QDir().mkpath(folder) &&
                    ::chmod(QFile::encodeName(folder).constData(), 0777) == 0;
         },
         "other users may write"},
        {"a folder the group may write in", true,
         [](const QString& folder, const QString&) {
             return QDir().mkpath(folder) &&
                    ::chmod(QFile::encodeName(folder).constData(), 0770) == 0;
         },
         "other users may write"},
        {"another user's folder", asRoot,
         [](const QString& folder, const QString&) {
             return QDir().mkpath(folder) && SetOwner(folder, kOtherUser);
         },
         "another user"},
        {"a file in place of the folder", true,
         [](const QString& folder, const QString&) { return WriteFile(folder, "x"); },
         "not a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.possible) {
            // Goes on to the next case; GTEST_SKIP would return from the test and lose the cases
            // after this one.
            SUCCEED() << "another user's folder needs root";
            continue;
        }
        StoreFolder folder;
        QTemporaryDir elsewhere;
        ASSERT_TRUE(c.plant(folder.folder(), elsewhere.path()));
        const QStringList before = DescribeFolder(folder.root());
        const QStringList elsewhereBefore = DescribeFolder(elsewhere.path());

        SettingsStore store(folder.file());
        EXPECT_FALSE(store.WriteSetting(QStringLiteral("HISTORY"), QStringLiteral("1"),
                                        QStringLiteral("a")));
        EXPECT_FALSE(store.lastWriteSucceeded());
        EXPECT_TRUE(store.lastWriteError().contains(QLatin1String(c.reason)))
            << store.lastWriteError().toStdString();
        // The setting still holds in memory, although nothing was written.
        EXPECT_EQ(store.ReadSetting(QStringLiteral("HISTORY"), QStringLiteral("1")),
                  QStringLiteral("a"));
        EXPECT_EQ(DescribeFolder(folder.root()), before);
        EXPECT_EQ(DescribeFolder(elsewhere.path()), elsewhereBefore);
    }
}

// What a write of the store cut short leaves (its temporary copy, named as
// the writer names it) is removed once it is older than the copy of the
// program that removes it; nothing else beside the store is.
TEST(StoreFiles, TheLeftoversOfWritesCutShortAreRemoved) {
    StoreFolder folder;
    ASSERT_TRUE(QDir().mkpath(folder.folder()));
    // A leftover's name is the store's own name, a dot and exactly six letters or digits. The near
    // misses change one thing each: the length, a character or the name in front.
    const struct {
        const char* name;
        const char* file;
        bool removed;
    } cases[] = {
        {"a temporary copy", "TovixLanch.ini.AbCdEf", true},
        {"one of QSaveFile's, letters only", "TovixLanch.ini.QWxyzA", true},
        {"one with digits", "TovixLanch.ini.a1b2c3", true},
        {"the store", "TovixLanch.ini", false},
        {"a backup of a broken store", "TovixLanch.ini.broken-20240101-101010", false},
        {"five letters", "TovixLanch.ini.AbCdE", false},
        {"seven letters", "TovixLanch.ini.AbCdEfG", false},
        {"a character that is no letter", "TovixLanch.ini.AbC~Ef", false},
        {"another file's copy", "Other.ini.AbCdEf", false},
        {"an editor's copy", "TovixLanch.ini.editor~", false},
    };
    // The newest time stamp among the files below; the cut-off for removal has to lie after it.
    std::int64_t latest = 0;
    for (const auto& c : cases) {
        const QString path = folder.folder() + u'/' + QLatin1String(c.file);
        test::WriteInPlace(path, "[HISTORY]\n1=a\n");
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
        latest = std::max(latest, LatestStampNs(status));
    }
    // Not files of ours: a link, a folder, another user's file.
    QTemporaryDir elsewhere;
    const QString linkTarget = elsewhere.filePath(QStringLiteral("target"));
    test::WriteInPlace(linkTarget, "the user's");
    // LinkAb, FoldAb and OtherA all have six letters, so their names match; only their type or
    // owner can spare them.
    ASSERT_TRUE(PlantLink(linkTarget, folder.folder() + QStringLiteral("/TovixLanch.ini.LinkAb")));
    ASSERT_TRUE(QDir().mkdir(folder.folder() + QStringLiteral("/TovixLanch.ini.FoldAb")));
    const QString strangers = folder.folder() + QStringLiteral("/TovixLanch.ini.OtherA");
    test::WriteInPlace(strangers, "x");
    const bool strangersPlanted = ::geteuid() == 0 && SetOwner(strangers, kOtherUser);
    // Without root the file would belong to the current user and be a real leftover, which would
    // raise the expected count from 3 to 4.
    if (!strangersPlanted) {
        QFile::remove(strangers);
    }
    const QStringList elsewhereBefore = DescribeFolder(elsewhere.path());
    // The removing copy starts once the file clock has passed them; a copy
    // written after that is another running writer's and stays.
    ASSERT_TRUE(WaitUntilFileClockPasses(latest));
    const std::int64_t started = FileClockNowNs();
    const QString newer = folder.folder() + QStringLiteral("/TovixLanch.ini.NeWeRr");
    // Written after the cut-off was taken, so it must stay although its name matches.
    test::WriteInPlace(newer, "x");

    // The three are AbCdEf, QWxyzA and a1b2c3.
    EXPECT_EQ(RemoveLeftoverCopies(folder.file(), started), 3);
    const QStringList left =
        QDir(folder.folder()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(left.contains(QLatin1String(c.file)), !c.removed);
    }
    EXPECT_TRUE(left.contains(QStringLiteral("TovixLanch.ini.NeWeRr")));
    EXPECT_TRUE(left.contains(QStringLiteral("TovixLanch.ini.LinkAb")));
    EXPECT_TRUE(left.contains(QStringLiteral("TovixLanch.ini.FoldAb")));
    EXPECT_EQ(left.contains(QStringLiteral("TovixLanch.ini.OtherA")), strangersPlanted);
    EXPECT_EQ(DescribeFolder(elsewhere.path()), elsewhereBefore);
    // A folder that is missing, or not one the store would write in.
    EXPECT_EQ(RemoveLeftoverCopies(folder.root() + QStringLiteral("/none/TovixLanch.ini"),
                                   FileClockNowNs()),
              0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder.folder()).constData(), 0777), 0);
    // The cut-off is taken anew, so the NeWeRr copy may now count as old; the folder's 0777 rights
    // must be enough to stop the removal.
    EXPECT_EQ(RemoveLeftoverCopies(folder.file(), FileClockNowNs()), 0);
    EXPECT_TRUE(QFileInfo::exists(newer));
}

}  // namespace
}  // namespace tovix
