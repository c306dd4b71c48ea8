/*
 * Checks LinuxFileSystem against real entries in a temporary folder that is new for each test.
 * Entries are made with Qt or, where a name or kind is beyond it, with system calls; the answers
 * are then compared with fixed tables or with QFileInfo's. Much of it is about names: text and the
 * bytes on disk must lead to each other exactly or not at all. The current folder belongs to the
 * whole process, so the tests that change it put it back before their temporary folder is removed.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>

#include "NativeNames.h"
#include "platform/linux/LinuxFileSystem.h"

namespace tovix {
namespace {

class LinuxFileSystemTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString path(const QString& name) const { return dir_.filePath(name); }

    // Permissions are set after writing and in full, because those a new file starts with depend
    // on the process's umask. By default only the owner may read and write, and nobody may
    // execute.
    void makeFile(const QString& name, const QByteArray& content,
                  QFileDevice::Permissions permissions = QFileDevice::ReadOwner |
                                                         QFileDevice::WriteOwner) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        ASSERT_TRUE(file.setPermissions(permissions));
    }

    // An entry named by its bytes, which need not be UTF-8.
    void plant(const QByteArray& name, bool folder) {
        // Only the folder's path goes through encodeName. The name is appended as bytes, since a
        // detour through QString would replace those that are not UTF-8.
        const QByteArray native = QFile::encodeName(dir_.path()) + '/' + name;
        if (folder) {
            ASSERT_EQ(::mkdir(native.constData(), 0700), 0) << name.toHex().constData();
            return;
        }
        // O_EXCL makes an existing name an error, so two planted names can never end up as one
        // file unnoticed.
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL, 0700);
        ASSERT_GE(fd, 0) << name.toHex().constData();
        ::close(fd);
    }
    // Asks the kernel by bytes, independently of the class under test.
    bool planted(const QByteArray& name) const {
        return ::access((QFile::encodeName(dir_.path()) + '/' + name).constData(), F_OK) == 0;
    }

    QTemporaryDir dir_;
    LinuxFileSystem fs_;
};

// Mode 0711: everyone may execute, only the owner may read and write.
constexpr QFileDevice::Permissions kExecutable = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                                 QFileDevice::ExeOther;

// Code units put .hidden first, 10 before 9, C before a, and ä (E4) after all of ASCII. Folders
// are not grouped apart. Only the entries . and .. are left out; hidden files stay.
TEST_F(LinuxFileSystemTest, ListingIsSortedByCodeUnitsWithoutDotEntries) {
    makeFile("b.txt", "b");
    makeFile("a.txt", "a");
    makeFile("C.txt", "c");
    makeFile(".hidden", "h");
    makeFile("ä.txt", "u");
    makeFile("10", "");
    makeFile("9", "");
    ASSERT_TRUE(QDir(dir_.path()).mkdir("sub"));
    // The flag of a link is that of its target: a link to a folder counts as a folder, while a
    // dangling one is still listed, as no folder.
    ASSERT_TRUE(QFile::link(path("sub"), path("link-to-sub")));
    ASSERT_TRUE(QFile::link(path("missing"), path("dangling")));

    const std::vector<FileSystem::Entry> expected = {
        {".hidden", false}, {"10", false},    {"9", false},        {"C.txt", false},
        {"a.txt", false},   {"b.txt", false}, {"dangling", false}, {"link-to-sub", true},
        {"sub", true},      {"ä.txt", false},
    };
    EXPECT_EQ(fs_.listDirectory(dir_.path()), expected);
    EXPECT_EQ(fs_.listDirectory(dir_.path() + "/"), expected);
    // In any order: the same entries, ASCII names and others alike.
    std::vector<FileSystem::Entry> unordered = fs_.listDirectoryInAnyOrder(dir_.path());
    // Sorted here by the same code units, so that one expected list serves both calls.
    std::sort(
        unordered.begin(), unordered.end(),
        [](const FileSystem::Entry& a, const FileSystem::Entry& b) { return a.name < b.name; });
    EXPECT_EQ(unordered, expected);
}

TEST_F(LinuxFileSystemTest, NamesThatAreNotUtf8AreNeitherListedNorReachedAsOtherNames) {
    plant("ok", false);
    plant("x\xFF", false);          // not UTF-8: as text it would be x\uFFFD ...
    plant("x\xEF\xBF\xBD", false);  // ... which is this file, another one
    plant(
        "\xEF\xBB\xBF"
        "bom",
        false);                    // a byte-order mark starting the name is the name
    plant("\xC0\xAF", false);      // an overlong "/"
    plant("\xED\xA0\x80", false);  // an encoded surrogate
    plant("d\xFE", true);
    const std::vector<FileSystem::Entry> expected = {{QStringLiteral("ok"), false},
                                                     {QStringLiteral("x\uFFFD"), false},
                                                     {QStringLiteral("\uFEFFbom"), false}};
    EXPECT_EQ(fs_.listDirectory(dir_.path()), expected);
    // The order is open here, so only the number is compared: three of the seven planted entries
    // have names that are text.
    EXPECT_EQ(fs_.listDirectoryInAnyOrder(dir_.path()).size(), expected.size());
    // Every name listed reaches its own file.
    for (const FileSystem::Entry& entry : expected) {
        SCOPED_TRACE(entry.name.toStdString());
        EXPECT_TRUE(fs_.isFile(path(entry.name)));
    }

    // Half a surrogate pair has no UTF-8 form: encoded it would be U+FFFD's
    // bytes, so it names nothing rather than x\xEF\xBF\xBD.
    const QString lone = path(QStringLiteral("x") + QChar(0xDCFF));
    // Some schemes carry a stray byte FF as U+DCFF. Here the name must not reach the planted x\xFF
    // in that way either.
    EXPECT_FALSE(fs_.exists(lone));
    EXPECT_FALSE(fs_.isFile(lone));
    EXPECT_FALSE(fs_.isExecutableFile(lone));
    EXPECT_EQ(fs_.fileSize(lone), std::nullopt);
    EXPECT_FALSE(fs_.isDirectory(lone));
    EXPECT_TRUE(fs_.listDirectory(lone).empty());
    EXPECT_FALSE(fs_.setCurrentFolder(path(QStringLiteral("d") + QChar(0xD800))));
    EXPECT_FALSE(fs_.makeFolder(path(QStringLiteral("new") + QChar(0xD800))));
    // The refused call must not have left a folder under the replacement character's bytes.
    EXPECT_FALSE(planted("new\xEF\xBF\xBD"));

    // A current folder whose name is not UTF-8 has no text.
    const QString before = fs_.currentFolder();
    // Entered with the system call, since setCurrentFolder takes text and no text names this
    // folder.
    ASSERT_EQ(::chdir((QFile::encodeName(dir_.path()) + "/d\xFE").constData()), 0);
    EXPECT_EQ(fs_.currentFolder(), QString());
    // Leaves the folder before the tree is removed below, so the process is not left standing in a
    // deleted one.
    EXPECT_TRUE(fs_.setCurrentFolder(before));
    EXPECT_EQ(fs_.currentFolder(), before);
    // QTemporaryDir cannot remove what it cannot name.
    EXPECT_TRUE(test::RemoveNativeTree(QFile::encodeName(dir_.path())));
}

// A file, a missing path, an empty path and an empty folder all give an empty list, so the list
// alone does not tell a caller which it was.
TEST_F(LinuxFileSystemTest, ListingOfWhatIsNoReadableFolderIsEmpty) {
    makeFile("file", "x");
    EXPECT_TRUE(fs_.listDirectory(path("file")).empty());
    EXPECT_TRUE(fs_.listDirectory(path("missing")).empty());
    EXPECT_TRUE(fs_.listDirectory("").empty());
    EXPECT_TRUE(fs_.listDirectory(path("sub-empty")).empty());
    ASSERT_TRUE(QDir(dir_.path()).mkdir("empty"));
    EXPECT_TRUE(fs_.listDirectory(path("empty")).empty());
}

TEST_F(LinuxFileSystemTest, KindsOfPaths) {
    makeFile("plain", "12345");
    makeFile("tool", "#!/bin/sh\n", kExecutable);
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder"));
    ASSERT_TRUE(QFile::link(path("tool"), path("tool-link")));
    ASSERT_TRUE(QFile::link(path("missing"), path("dangling")));

    struct Case {
        QString path;
        bool exists, isFile, isDirectory, isExecutable;
        std::optional<qint64> size;
    };
    // Links are followed, so tool-link has the answers of tool, and a dangling link does not
    // exist. Sizes are in bytes: "12345" is 5, and "#!/bin/sh" with its line end is 10. Whatever
    // is not a file has no size, which differs from a size of 0.
    const Case cases[] = {
        {path("plain"), true, true, false, false, 5},
        {path("tool"), true, true, false, true, 10},
        {path("tool-link"), true, true, false, true, 10},
        {path("folder"), true, false, true, false, std::nullopt},  // a folder is no program
        {path("missing"), false, false, false, false, std::nullopt},
        {path("dangling"), false, false, false, false, std::nullopt},
        {"", false, false, false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fs_.exists(c.path), c.exists) << c.path.toStdString();
        EXPECT_EQ(fs_.isFile(c.path), c.isFile) << c.path.toStdString();
        EXPECT_EQ(fs_.isDirectory(c.path), c.isDirectory) << c.path.toStdString();
        EXPECT_EQ(fs_.isExecutableFile(c.path), c.isExecutable) << c.path.toStdString();
        EXPECT_EQ(fs_.fileSize(c.path), c.size) << c.path.toStdString();
    }
}

TEST_F(LinuxFileSystemTest, AnswersAsAFileInformationObjectDoes) {
    // The tests ask the kernel directly; their answers are what QFileInfo
    // gives for every kind of path a resolution tries.
    makeFile("plain", "12345");
    makeFile("tool", "#!/bin/sh\n", kExecutable);
    // Mode 0601: for the file's owner only the owner's bits count, so the execute bit for others
    // does not let an ordinary user who owns it run it. A test for just any execute bit would get
    // this wrong.
    makeFile("others-only", "#!/bin/sh\n",
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOther);
    makeFile("名前 に 空白", "x", kExecutable);
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder"));
    ASSERT_TRUE(QFile::link(path("folder"), path("folder-link")));
    ASSERT_TRUE(QFile::link(path("tool"), path("tool-link")));
    ASSERT_TRUE(QFile::link(path("missing"), path("dangling")));
    // A pipe exists but is neither file nor folder. Asking about it must not open it for reading,
    // which would wait for a writer.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    // Relative paths are read from the folder as well.
    const QString before = QDir::currentPath();
    // The relative paths in the list, such as tool and ./folder, depend on this.
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));

    const QString paths[] = {
        path("plain"),
        path("tool"),
        path("others-only"),
        path("名前 に 空白"),
        path("folder"),
        path("folder") + "/",
        path("folder-link"),
        path("tool-link"),
        path("dangling"),
        path("missing"),
        path("plain") + "/",
        path("pipe"),
        "tool",
        "./folder",
        "..",
        ".",
        "/dev/null",
        "/",
        "/usr/bin/true",
        path("folder/../plain"),
    };
    for (const QString& p : paths) {
        SCOPED_TRACE(p.toStdString());
        const QFileInfo info(p);
        EXPECT_EQ(fs_.exists(p), QFileInfo::exists(p));
        EXPECT_EQ(fs_.isFile(p), info.isFile());
        EXPECT_EQ(fs_.isDirectory(p), info.isDir());
        // QFileInfo calls a folder that can be entered executable, so isFile is needed beside it.
        EXPECT_EQ(fs_.isExecutableFile(p), info.isFile() && info.isExecutable());
        // QFileInfo gives size 0 for a missing path, so isFile decides between a size and none.
        EXPECT_EQ(fs_.fileSize(p),
                  info.isFile() ? std::optional<qint64>(info.size()) : std::nullopt);
    }
    ASSERT_TRUE(QDir::setCurrent(before));
    // A NUL inside would cut the path short: it names nothing.
    const QString cut = path("plain") + QChar(0) + QStringLiteral("more");
    // The file plain exists, so a path cut at the NUL would be answered with yes.
    EXPECT_FALSE(fs_.exists(cut));
    EXPECT_FALSE(fs_.isFile(cut));
    EXPECT_FALSE(fs_.isDirectory(cut));
    EXPECT_FALSE(fs_.isExecutableFile(cut));
    EXPECT_EQ(fs_.fileSize(cut), std::nullopt);
}

// False means that this call made nothing, also when the folder is already there. Missing parents
// are not made along the way.
TEST_F(LinuxFileSystemTest, FoldersAreMadeOneLevelAtATime) {
    EXPECT_TRUE(fs_.makeFolder(path("new")));
    EXPECT_TRUE(fs_.isDirectory(path("new")));
    EXPECT_FALSE(fs_.makeFolder(path("new")));  // already there
    EXPECT_FALSE(fs_.makeFolder(path("a/b")));  // no parent
    EXPECT_FALSE(fs_.makeFolder(""));
}

TEST_F(LinuxFileSystemTest, CurrentFolderFollowsTheChange) {
    const QString before = fs_.currentFolder();
    ASSERT_TRUE(QDir(dir_.path()).mkdir("here"));
    EXPECT_TRUE(fs_.setCurrentFolder(path("here")));
    // The system reports the current folder with links resolved, so the expected path is made
    // canonical too; the temporary folder may itself lie behind a link.
    EXPECT_EQ(fs_.currentFolder(), QDir(path("here")).canonicalPath());
    EXPECT_TRUE(fs_.isDirectory("."));
    EXPECT_FALSE(fs_.setCurrentFolder(path("missing")));
    // A failed change leaves the current folder where it was.
    EXPECT_EQ(fs_.currentFolder(), QDir(path("here")).canonicalPath());
    EXPECT_TRUE(fs_.setCurrentFolder(before));
}

}  // namespace
}  // namespace tovix
