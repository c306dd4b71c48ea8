// The primitives every file the program writes goes through, on real
// folders: which folders are the program's own, which files are read, and
// what a write does to whatever stands at its name. Nothing planted is
// followed, opened or changed beyond the name itself.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>

#include "PlantedFiles.h"
#include "StoreTestSupport.h"
#include "settings/OwnFiles.h"

namespace tovix {
namespace {

// chmod sets exactly the bits given, whereas a mode passed at creation is first cut by the umask:
// under 022 a folder made as 0777 comes out as 0755. The cases below depend on exact bits, so they
// create first and chmod afterwards.
bool ChmodTo(const QString& path, mode_t mode) {
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// Reads the name itself through lstat, so a link standing there shows up as a link and not as its
// target. A failed lstat is recorded but doesn't stop the test; the caller then gets a zeroed
// status, which is neither a regular file nor a folder.
struct stat LinkStatus(const QString& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status;
}

// The umask belongs to the whole process, so it has to be put back even when an ASSERT returns
// early. Declare it after the temporary folders: they are then created under the ordinary mask,
// and the mask is restored before they are removed.
class UmaskScope {
  public:
    // umask installs the new mask and returns the previous one, so one call both sets and saves.
    explicit UmaskScope(mode_t mask) : old_(::umask(mask)) {}
    ~UmaskScope() { ::umask(old_); }

  private:
    mode_t old_;
};

TEST(OwnFolders, OnlyARealFolderOfTheUsersPassesAndNothingElseIsTouched) {
    // Giving a folder to another user needs root, so that case runs only then.
    const bool asRoot = ::geteuid() == 0;
    using Check = FolderCheck;
    // Each case prepares root/base and root/base/own (or not); the level
    // asked for is "own" below "base".
    const struct {
        const char* name;
        bool possible;
        // Gets the path of the level under test and a second temporary folder for links to point
        // into. It returns false when the setup itself fails, which stops the test before a
        // half-made case can be judged.
        std::function<bool(const QString& own, const QString& elsewhere)> plant;
        Check check;
        MissingFolder missing;
        // A nonzero value also demands that no descriptor is held, that a problem text is given
        // and that the tree under root is unchanged.
        int error;  // 0: opened
    } cases[] = {
        {"missing, left", true, [](const QString&, const QString&) { return true; },
         Check::UserOnly, MissingFolder::Leave, ENOENT},
        {"missing, made", true, [](const QString&, const QString&) { return true; },
         Check::UserOnly, MissingFolder::Make, 0},
        {"a private folder", true,
         [](const QString& own, const QString&) {
             return QDir().mkpath(own) && ChmodTo(own, 0700);
         },
         Check::UserOnly, MissingFolder::Make, 0},
        {"0755 where others may not write", true,
         [](const QString& own, const QString&) {
             return QDir().mkpath(own) && ChmodTo(own, 0755);
         },
         Check::NotWritableByOthers, MissingFolder::Make, 0},
        {"0755 where it must be private", true,
         [](const QString& own, const QString&) {
             // The same folder as in the case before, with only the check differing. 0755 & 022 is
             // 0, so nobody else may write, but 0755 & 077 is 055, so others can still read and
             // enter it.
             return QDir().mkpath(own) && ChmodTo(own, 0755);
         },
         Check::UserOnly, MissingFolder::Make, EACCES},
        {"0777", true,
         [](const QString& own, const QString&) {
             return QDir().mkpath(own) && ChmodTo(own, 0777);
         },
         Check::NotWritableByOthers, MissingFolder::Make, EACCES},
        {"0770", true,
         [](const QString& own, const QString&) {
             // Write permission for the group alone (0770 & 022 is 020) is enough for a refusal.
             return QDir().mkpath(own) && ChmodTo(own, 0770);
         },
         Check::NotWritableByOthers, MissingFolder::Make, EACCES},
        {"another user's", asRoot,
         [](const QString& own, const QString&) {
             // The mode is a private 0700, so the owner is the only possible reason for refusing,
             // and it is told apart by EPERM instead of EACCES.
             return QDir().mkpath(own) && ChmodTo(own, 0700) && SetOwner(own, kOtherUser);
         },
         Check::NotWritableByOthers, MissingFolder::Make, EPERM},
        {"a link to a private folder", true,
         [](const QString& own, const QString& elsewhere) {
             // Only the parent is made, because the link has to take the name of the last level.
             // Its target is an existing folder of the user's, so the refusal must come from the
             // link and not from what it leads to.
             return QDir().mkpath(QFileInfo(own).path()) && PlantLink(elsewhere, own);
         },
         Check::NotWritableByOthers, MissingFolder::Make, ELOOP},
        {"a dangling link", true,
         [](const QString& own, const QString& elsewhere) {
             // Nothing exists at the target, yet the level must not count as missing: the call
             // asks for missing folders to be made, and still neither the link nor its target may
             // change.
             return QDir().mkpath(QFileInfo(own).path()) &&
                    PlantLink(elsewhere + QStringLiteral("/missing"), own);
         },
         Check::NotWritableByOthers, MissingFolder::Make, ELOOP},
        {"a file", true,
         [](const QString& own, const QString&) {
             return QDir().mkpath(QFileInfo(own).path()) && WriteFile(own, "x");
         },
         Check::NotWritableByOthers, MissingFolder::Make, ENOTDIR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.possible) {
            SUCCEED() << "another user's folder needs root";
            continue;
        }
        QTemporaryDir root;
        QTemporaryDir elsewhere;
        const QString own = root.filePath(QStringLiteral("base/own"));
        ASSERT_TRUE(c.plant(own, elsewhere.path()));
        // Both descriptions are taken after planting, so they include the planted object and any
        // later difference comes from the call under test.
        const QStringList elsewhereBefore = DescribeFolder(elsewhere.path());
        const QStringList before = DescribeFolder(root.path());

        const OwnFolder opened = OpenOwnFolder(root.filePath(QStringLiteral("base")),
                                               {QStringLiteral("own")}, c.check, c.missing);
        EXPECT_EQ(opened.error, c.error) << opened.problem.toStdString();
        // The three results have to agree: error 0, a held descriptor and an empty problem text
        // come together or not at all.
        EXPECT_EQ(bool(opened.fd), c.error == 0);
        EXPECT_EQ(opened.problem.isEmpty(), c.error == 0);
        if (opened.fd) {
            // The descriptor is the folder's.
            const struct stat named = LinkStatus(own);
            struct stat held {};
            ASSERT_EQ(::fstat(opened.fd.get(), &held), 0);
            EXPECT_EQ(held.st_ino, named.st_ino);
            EXPECT_TRUE(S_ISDIR(named.st_mode));
        } else {
            // A refusal leaves nothing half made. In "missing, left" this also covers base, which
            // doesn't exist either.
            EXPECT_EQ(DescribeFolder(root.path()), before);
        }
        EXPECT_EQ(DescribeFolder(elsewhere.path()), elsewhereBefore);
    }
}

// The mask 0277 is the hard one: a folder created with 0700 would come out as 0500, and an
// ordinary user could not make the next level inside it. Getting 0700 under all three masks shows
// that the mode doesn't depend on the umask.
TEST(OwnFolders, MissingLevelsAreMade0700AndTheUsersPlaceIsFollowed) {
    for (const mode_t mask : {mode_t(0), mode_t(022), mode_t(0277)}) {
        SCOPED_TRACE("umask " + QString::number(mask, 8).toStdString());
        QTemporaryDir root;
        const UmaskScope umask(mask);
        const OwnFolder opened =
            OpenOwnFolder(root.filePath(QStringLiteral("cache/deeper")),
                          {QStringLiteral("TovixLanch"), QStringLiteral("icons")},
                          FolderCheck::UserOnly, MissingFolder::Make);
        ASSERT_TRUE(opened.fd) << opened.problem.toStdString();
        for (const char* level : {"cache", "cache/deeper", "cache/deeper/TovixLanch",
                                  "cache/deeper/TovixLanch/icons"}) {
            SCOPED_TRACE(level);
            // 07777 drops the file type but keeps the setuid, setgid and sticky bits, so an extra
            // one of those fails the comparison too.
            EXPECT_EQ(LinkStatus(root.filePath(QLatin1String(level))).st_mode & 07777, 0700u);
        }
    }
    // The user's place may be a link (a cache folder kept on another disk):
    // it is followed; the program's own levels below it are not.
    QTemporaryDir root;
    QTemporaryDir disk;
    ASSERT_TRUE(PlantLink(disk.path(), root.filePath(QStringLiteral("cache"))));
    const OwnFolder opened =
        OpenOwnFolder(root.filePath(QStringLiteral("cache")), {QStringLiteral("TovixLanch")},
                      FolderCheck::UserOnly, MissingFolder::Make);
    ASSERT_TRUE(opened.fd) << opened.problem.toStdString();
    // Looked up through the disk's own path, which proves the level was made behind the link.
    EXPECT_TRUE(QFileInfo(disk.filePath(QStringLiteral("TovixLanch"))).isDir());
}

TEST(OwnFiles, OnlyARegularFileOfTheUsersIsRead) {
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    const QString usersFile = elsewhere.filePath(QStringLiteral("bashrc"));
    ASSERT_TRUE(WriteFile(usersFile, "the user's"));
    const bool asRoot = ::geteuid() == 0;
    using State = OwnFileRead::State;
    const struct {
        const char* name;
        bool possible;
        std::function<bool(const QString& path)> plant;
        State state;
        // Empty for every state but Read, so a file over the limit yields no bytes at all, not its
        // first 64.
        QByteArray bytes;
    } cases[] = {
        {"a file of the user's", true, [](const QString& p) { return WriteFile(p, "bytes"); },
         State::Read, "bytes"},
        {"an empty file", true, [](const QString& p) { return WriteFile(p, ""); }, State::Read, ""},
        {"a file of the largest size", true,
         [](const QString& p) { return WriteFile(p, QByteArray(64, 'x')); }, State::Read,
         QByteArray(64, 'x')},
        {"a file one byte larger", true,
         [](const QString& p) { return WriteFile(p, QByteArray(65, 'x')); }, State::TooLarge, ""},
        {"nothing", true, [](const QString&) { return true; }, State::Missing, ""},
        {"a link to a file of the user's", true,
         [&](const QString& p) { return PlantLink(usersFile, p); }, State::NotOurs, ""},
        {"a dangling link", true,
         [&](const QString& p) { return PlantLink(usersFile + QStringLiteral(".gone"), p); },
         State::NotOurs, ""},
        {"a FIFO", true, [](const QString& p) { return PlantFifo(p); }, State::NotOurs, ""},
        {"a folder", true, [](const QString& p) { return QDir().mkdir(p); }, State::NotOurs, ""},
        {"a device node", asRoot, [](const QString& p) { return PlantNullDevice(p); },
         State::NotOurs, ""},
        {"another user's file", asRoot,
         [](const QString& p) { return WriteFile(p, "planted") && SetOwner(p, kOtherUser); },
         State::NotOurs, ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.possible) {
            SUCCEED() << "needs root";
            continue;
        }
        // The cases share one folder, so each needs a fresh name to keep clear of what earlier
        // cases planted.
        const QString name = QStringLiteral("file-%1").arg(++n);
        ASSERT_TRUE(c.plant(folder.filePath(name)));
        const FileDescriptor fd(::open(QFile::encodeName(folder.path()).constData(),
                                       O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        // The limit is inclusive: 64 bytes are read, 65 are too large. The FIFO has no writer, so
        // a plain blocking open for reading would hang here instead of failing.
        const OwnFileRead read = ReadOwnFile(fd.get(), QFile::encodeName(name), 64);
        EXPECT_EQ(read.state, c.state);
        EXPECT_EQ(read.bytes, c.bytes);
    }
    EXPECT_EQ(test::ReadBytes(usersFile), QByteArray("the user's"));
}

// A write gives the name a new file of the user's whatever stood there; a
// link is replaced, never written through, and a FIFO never opened.
TEST(OwnFiles, AWriteReplacesTheNameNeverTheTarget) {
    const bool asRoot = ::geteuid() == 0;
    const struct {
        const char* name;
        bool possible;
        std::function<bool(const QString& path, const QString& elsewhere)> plant;
    } cases[] = {
        {"nothing", true, [](const QString&, const QString&) { return true; }},
        {"a file", true, [](const QString& p, const QString&) { return WriteFile(p, "old"); }},
        {"a link to a file of the user's", true,
         [](const QString& p, const QString& e) {
             // The target is created in the loop below before the case is planted, so a write that
             // followed the link would change a real file and show up in the description of
             // elsewhere.
             return PlantLink(e + QStringLiteral("/bashrc"), p);
         }},
        {"a dangling link", true,
         [](const QString& p, const QString& e) {
             return PlantLink(e + QStringLiteral("/missing"), p);
         }},
        {"a link to a FIFO", true,
         [](const QString& p, const QString& e) {
             return PlantLink(e + QStringLiteral("/fifo"), p);
         }},
        {"a FIFO", true, [](const QString& p, const QString&) { return PlantFifo(p); }},
        {"a device node", asRoot,
         [](const QString& p, const QString&) { return PlantNullDevice(p); }},
        {"another user's file", asRoot,
         [](const QString& p, const QString&) {
             return WriteFile(p, "theirs") && SetOwner(p, kOtherUser);
         }},
    };
    // Under 0277 a file created with 0600 would end up as 0400, so the 0600 expected below must
    // hold whatever the mask is.
    for (const mode_t mask : {mode_t(022), mode_t(0277)}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", umask " + QString::number(mask, 8).toStdString());
            if (!c.possible) {
                SUCCEED() << "needs root";
                continue;
            }
            QTemporaryDir folder;
            QTemporaryDir elsewhere;
            ASSERT_TRUE(WriteFile(elsewhere.filePath(QStringLiteral("bashrc")), "the user's"));
            ASSERT_TRUE(PlantFifo(elsewhere.filePath(QStringLiteral("fifo"))));
            const QString path = folder.filePath(QStringLiteral("entry"));
            ASSERT_TRUE(c.plant(path, elsewhere.path()));
            const QStringList elsewhereBefore = DescribeFolder(elsewhere.path());

            // Set only after planting, so the mask affects the write and not the fixtures.
            const UmaskScope umask(mask);
            const FileDescriptor fd(::open(QFile::encodeName(folder.path()).constData(),
                                           O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            const OwnFileWrite written = ReplaceOwnFile(fd.get(), "entry", "new", FolderSync::Sync);
            ASSERT_TRUE(written.ok) << std::strerror(written.error);
            const struct stat status = LinkStatus(path);
            EXPECT_TRUE(S_ISREG(status.st_mode));
            EXPECT_EQ(status.st_mode & 07777, 0600u);
            EXPECT_EQ(status.st_uid, ::geteuid());
            // The inode reported by the write must be that of the file now at the name, so a
            // caller can recognise its own file later.
            EXPECT_EQ(status.st_ino, written.inode);
            EXPECT_EQ(test::ReadBytes(path), QByteArray("new"));
            // Hidden and System are needed to list dot files, FIFOs and broken links; a leftover
            // temporary file would appear as a second entry.
            EXPECT_EQ(QDir(folder.path())
                          .entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                     QDir::NoDotAndDotDot),
                      QStringList{QStringLiteral("entry")});
            EXPECT_EQ(DescribeFolder(elsewhere.path()), elsewhereBefore);
        }
    }
}

TEST(OwnFiles, AFolderAtTheNameFailsTheWriteAndLeavesNoTemporaryFile) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("entry"));
    // The inner folder makes the obstacle non-empty, so its survival can be checked at the end.
    // EISDIR is also what rename gives when a file would replace a folder.
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
    const FileDescriptor fd(
        ::open(QFile::encodeName(folder.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const OwnFileWrite written = ReplaceOwnFile(fd.get(), "entry", "new", FolderSync::Sync);
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.error, EISDIR);
    EXPECT_EQ(QDir(folder.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("entry")});
    EXPECT_TRUE(QFileInfo(path + QStringLiteral("/inside")).isDir());
}

TEST(OwnFiles, ClearingANameRemovesItNeverWhatItLeadsTo) {
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    ASSERT_TRUE(WriteFile(elsewhere.filePath(QStringLiteral("bashrc")), "the user's"));
    ASSERT_TRUE(QDir().mkdir(elsewhere.filePath(QStringLiteral("folder"))));
    const QStringList elsewhereBefore = DescribeFolder(elsewhere.path());
    const struct {
        const char* name;
        std::function<bool(const QString& path)> plant;
        // Means that the name is free afterwards, not that something was removed: a name with
        // nothing at it counts as cleared.
        bool cleared;
    } cases[] = {
        {"nothing", [](const QString&) { return true; }, true},
        {"a file", [](const QString& p) { return WriteFile(p, "x"); }, true},
        {"a link to a file",
         [&](const QString& p) {
             return PlantLink(elsewhere.filePath(QStringLiteral("bashrc")), p);
         },
         true},
        {"a link to a folder",
         [&](const QString& p) {
             // The link must go while the folder it leads to stays, which the comparison of
             // elsewhere after the loop confirms.
             return PlantLink(elsewhere.filePath(QStringLiteral("folder")), p);
         },
         true},
        {"a FIFO", [](const QString& p) { return PlantFifo(p); }, true},
        {"an empty folder", [](const QString& p) { return QDir().mkdir(p); }, true},
        {"a folder with contents",
         [](const QString& p) { return QDir().mkpath(p + QStringLiteral("/inside")); }, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("name-%1").arg(++n);
        const QString path = folder.filePath(name);
        ASSERT_TRUE(c.plant(path));
        const FileDescriptor fd(::open(QFile::encodeName(folder.path()).constData(),
                                       O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        EXPECT_EQ(ClearName(fd.get(), QFile::encodeName(name)), c.cleared);
        struct stat status {};
        // lstat also finds a dangling link, so the name counts as gone only when nothing at all
        // stands there. The folder with contents is the one case that must remain.
        EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &status) == 0, !c.cleared);
    }
    EXPECT_EQ(DescribeFolder(elsewhere.path()), elsewhereBefore);
}

}  // namespace
}  // namespace tovix
