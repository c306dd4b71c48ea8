// After the store renames its new file over the old one it flushes the
// folder to disk, so the rename survives a power loss. A power loss cannot
// be staged here, so this program sees the exact calls: it puts its own
// renameat (which gives the new file its name, through the folder's
// descriptor) and fsync in front of the C library's (they pass every call
// on) and keeps the order in which files got their names and folders were
// synced.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "NextSymbol.h"
#include "settings/SettingsStore.h"

namespace {

// "name <file>" and "fsync <path>", in order. Only this test's thread
// writes it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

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
    const int result = next(fromFolder, from, toFolder, to);
    if (result == 0) {
        Calls().push_back("name " + PathOf(toFolder) + "/" + to);
    }
    return result;
}

extern "C" int fsync(int fd) {
    static const auto next = tovix::test::NextSymbol<int (*)(int)>("fsync");
    Calls().push_back("fsync " + PathOf(fd));
    return next(fd);
}

namespace tovix {
namespace {

TEST(FolderSync, TheFolderIsSyncedAfterEveryReplacement) {
    QTemporaryDir dir;
    // The real path, as /proc names the synced folder.
    const QString folder =
        QFileInfo(dir.path()).canonicalFilePath() + QStringLiteral("/TovixLanch");
    const QString file = folder + QStringLiteral("/TovixLanch.ini");
    SettingsStore store(file);
    Calls().clear();
    ASSERT_TRUE(store.WriteSetting(QStringLiteral("RUNDATA"), QStringLiteral("AddExe"),
                                   QStringLiteral("1")));
    ASSERT_TRUE(store.WriteSetting(QStringLiteral("RUNDATA"), QStringLiteral("AddExe"),
                                   QStringLiteral("0")));
    {
        const SettingsStore::Batch batch(store);
        store.WriteSetting(QStringLiteral("HISTORY"), QStringLiteral("1"), QStringLiteral("x"));
        store.WriteSetting(QStringLiteral("HISTORY"), QStringLiteral("2"), QStringLiteral("y"));
    }
    const std::string renamed = "name " + QFile::encodeName(file).toStdString();
    const std::string synced = "fsync " + QFile::encodeName(folder).toStdString();
    std::vector<std::string> seen;
    for (const std::string& call : Calls()) {
        if (call == renamed || call == synced) {
            seen.push_back(call);
        }
    }
    // Three replacements (the first one creates the file), each name given
    // followed by the folder's sync.
    EXPECT_EQ(seen, (std::vector<std::string>{renamed, synced, renamed, synced, renamed, synced}));
}

}  // namespace
}  // namespace tovix
