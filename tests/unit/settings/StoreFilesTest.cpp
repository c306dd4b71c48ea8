// Where the store lives and who may read it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "StoreTestSupport.h"
#include "settings/IniDocument.h"
#include "settings/SettingsStore.h"

namespace tovix {
namespace {

using test::StoreFolder;

// Looks at the file from outside, through stat() and a second store, rather than trusting what the
// writing store reports. ModeOf() masks off the file type, so its result compares directly with
// 0600 or 0700. The umask and XDG_CONFIG_HOME belong to the whole process, so the tests that
// change them set them again before they end.
mode_t ModeOf(const QString& path) {
    struct stat status;
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status.st_mode & 07777;
}

// umask() returns the mask it replaces, which the destructor puts back, even when an ASSERT leaves
// the test early.
class UmaskScope {
  public:
    explicit UmaskScope(mode_t mask) : old_(::umask(mask)) {}
    ~UmaskScope() { ::umask(old_); }

  private:
    mode_t old_;
};

TEST(StoreFiles, TheFolderIsMadeWith0700AndTheFileHas0600) {
    // Mask 0 takes nothing away, so the store itself must ask for narrow rights. Mask 0277 would
    // turn 0700 into 0500 and 0600 into 0400, so rights passed at creation are not enough there.
    for (const mode_t mask : {mode_t(0), mode_t(022), mode_t(0277)}) {
        SCOPED_TRACE("umask " + QString::number(mask, 8).toStdString());
        StoreFolder folder;
        // Declared after the folder and so destroyed first, which lets the folder be cleaned up
        // under the former mask.
        const UmaskScope umask(mask);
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
    // Set explicitly, because the rights of a newly created file depend on the umask.
    ASSERT_EQ(::chmod(QFile::encodeName(folder.file()).constData(), 0644), 0);
    SettingsStore store(folder.file());
    store.WriteSetting(QStringLiteral("HISTORY"), QStringLiteral("2"), QStringLiteral("b"));
    EXPECT_EQ(ModeOf(folder.file()), mode_t(0600));
}

TEST(StoreFiles, TheDefaultFileFollowsXdgConfigHome) {
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    StoreFolder folder;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.root()));
    EXPECT_EQ(SettingsStore::defaultFilePath(),
              folder.root() + QStringLiteral("/TovixLanch/TovixLanch.ini"));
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
        // Removing a missing key returns false and, like the read, must not even create the
        // folder.
        EXPECT_FALSE(store.RemoveSetting(QStringLiteral("HISTORY"), QStringLiteral("1")));
    }
    EXPECT_FALSE(QFile::exists(folder.folder()));
}

// The writer refuses a line the reader would refuse: a value whose line
// would pass the limit is not stored, and the one before it stays.
TEST(StoreFiles, AValueTooLongForOneLineIsRefusedAndChangesNothing) {
    StoreFolder folder;
    SettingsStore store(folder.file());
    const qsizetype limit = IniDocument::kMaxLineBytes;
    const QString key = QStringLiteral("k");
    // The key and the equals sign take two bytes, so limit - 2 letters fill the line. The limit
    // counts UTF-8 bytes: were it 1000, 332 three-byte characters would give 998 and 333 would
    // give 1001. A leading blank forces two quotes, so 2 + 2 + 1 + (limit - 4) is limit + 1.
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
    QString last;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(store.WriteSetting(QStringLiteral("S"), key, c.value), c.stored);
        if (c.stored) {
            last = c.value;
        }
        // After a refusal both the open store and a reopened one must still give the last accepted
        // value.
        EXPECT_EQ(store.ReadSetting(QStringLiteral("S"), key), last);
        SettingsStore reopened(folder.file());
        EXPECT_EQ(reopened.ReadSetting(QStringLiteral("S"), key), last);
        EXPECT_FALSE(reopened.takeProblem());
    }
}

}  // namespace
}  // namespace tovix
