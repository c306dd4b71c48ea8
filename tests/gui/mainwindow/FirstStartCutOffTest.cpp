// A first start that never finishes its writes: the machine stops (a kill,
// a power loss) just before one of its file replacements, so that one and
// every later one never reach the disk. The next start then finds the
// first start's marker only together with its two documents: either it
// starts as a first start again or both slots are there.
//
// A kill cannot be aimed at one replacement from the outside, so this
// program puts its own renameat (which gives the new file its name,
// through the folder's descriptor) in front of the C library's and refuses
// it for the store's file from the chosen replacement on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <string>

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

// The folder a descriptor is open on.
std::string PathOf(int fd) {
    char buffer[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), buffer, sizeof buffer - 1);
    return length > 0 ? std::string(buffer, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace

extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    static const auto next =
        tovix::test::NextSymbol<int (*)(int, const char*, int, const char*)>("renameat");
    if (!NameGoesThrough((PathOf(toFolder) + "/" + to).c_str())) {
        errno = EIO;
        return -1;
    }
    return next(fromFolder, from, toFolder, to);
}

namespace tovix {
namespace {

// The disk stops taking the store's replacements from the nth one on,
// counted from its construction, until it is destroyed.
class DiskStopsAt {
  public:
    DiskStopsAt(const QString& file, int n) {
        // The real path, as /proc names the folder the name is given in.
        const QFileInfo info(file);
        g_storeFile = QFile::encodeName(QFileInfo(info.absolutePath()).canonicalFilePath() + u'/' +
                                        info.fileName());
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
            // The store's replacements went through the renameat above.
            EXPECT_GE(g_replacements, 1);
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
