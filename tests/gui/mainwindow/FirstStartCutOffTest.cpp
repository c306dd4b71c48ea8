// A first start that never finishes its writes: the machine stops (a kill,
// a power loss) just before one of its file replacements, so that one and
// every later one never reach the disk. The next start then finds the
// first start's marker only together with its two documents: either it
// starts as a first start again or both slots are there.
//
// A kill cannot be aimed at one replacement from the outside, so this
// program puts its own rename and linkat (which give the new file its name)
// in front of the C library's and refuses them for the store's file from
// the chosen replacement on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QByteArray>
#include <QFile>
#include <cerrno>
#include <cstring>

#include "MainWindowFixture.h"
#include "NextSymbol.h"

namespace {

// The store's file, and from which of its replacements on the disk takes
// none; 0: every one goes through.
QByteArray g_storeFile;
int g_cutOffAt = 0;
int g_replacements = 0;

// Whether the name may be given; counts the replacements of the store.
bool NameGoesThrough(const char* to) {
    if (g_storeFile.isEmpty() || std::strcmp(to, g_storeFile.constData()) != 0) {
        return true;
    }
    ++g_replacements;
    return g_cutOffAt == 0 || g_replacements < g_cutOffAt;
}

}  // namespace

extern "C" int rename(const char* from, const char* to) {
    static const auto next = tovix::test::NextSymbol<int (*)(const char*, const char*)>("rename");
    if (!NameGoesThrough(to)) {
        errno = EIO;
        return -1;
    }
    return next(from, to);
}

extern "C" int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    static const auto next =
        tovix::test::NextSymbol<int (*)(int, const char*, int, const char*, int)>("linkat");
    // A link onto a file that exists fails by itself (the replacement then
    // renames); only one that would give the name counts.
    struct stat existing;
    if (::lstat(to, &existing) != 0 && !NameGoesThrough(to)) {
        errno = EIO;
        return -1;
    }
    return next(fromFolder, from, toFolder, to, flags);
}

namespace tovix {
namespace {

// The disk stops taking the store's replacements from the nth one on,
// counted from its construction, until it is destroyed.
class DiskStopsAt {
  public:
    DiskStopsAt(const QString& file, int n) {
        g_storeFile = QFile::encodeName(file);
        g_cutOffAt = n;
        g_replacements = 0;
    }
    ~DiskStopsAt() {
        g_storeFile.clear();
        g_cutOffAt = 0;
    }
    DiskStopsAt(const DiskStopsAt&) = delete;
    DiskStopsAt& operator=(const DiskStopsAt&) = delete;
};

TEST(FirstStartCutOff, TheNextStartHasItsTwoDocuments) {
    struct Case {
        const char* name;
        int cutOffAt;
    };
    const Case cases[] = {
        {"stopped before its first replacement", 1},
        {"stopped before its second replacement", 2},
        {"stopped before its third replacement", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindowHarness h;
        h.set("STARTDATA", "StartPos", QStringLiteral("0"));
        h.store->RemoveSetting(QStringLiteral("Password"), QStringLiteral("Version"));
        {
            // The cut-off start: its window goes with its process, without
            // closing.
            const DiskStopsAt stop(h.storePath(), c.cutOffAt);
            h.form = std::make_unique<frmMain>(*h.store, h.records, h.platform, h.runner, h.host,
                                               h.messages);
            h.form->Form_Load();
            h.form.reset();
            h.store.reset();
        }

        // The next start reads what reached the disk.
        h.records = SettingsRecords();
        h.store = std::make_unique<SettingsStore>(h.storePath());
        h.form = std::make_unique<frmMain>(*h.store, h.records, h.platform, h.runner, h.host,
                                           h.messages);
        h.form->Form_Load();
        EXPECT_EQ(h.get("Password", "Version"), QStringLiteral("1.10"));
        h.expectFirstStartDocuments();
    }
}

}  // namespace
}  // namespace tovix
