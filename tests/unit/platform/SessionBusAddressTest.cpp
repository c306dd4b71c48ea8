// Where both ends of the requests find the session bus, by a table over a
// real runtime folder: the environment's address, else the user bus socket
// of a private runtime folder given as an absolute path, else none.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "PlantedFiles.h"
#include "platform/linux/SessionBusAddress.h"

namespace tovix {
namespace {

TEST(SessionBusAddress, TheEnvironmentsElseThePrivateRuntimeFoldersUserBusElseNone) {
    struct Case {
        const char* name;
        // The runtime folder's name under the test's folder.
        const char* folder;
        std::function<bool(const QString& runtime)> prepare;
        QByteArray environment;
        // The expected address with %1 for the test's folder (plain
        // letters); nothing: none.
        std::optional<QByteArray> expected;
        bool needsRoot = false;
    };
    const auto socket = [](const QString& runtime) {
        return PlantSocket(runtime + QStringLiteral("/bus"), 0700);
    };
    const Case cases[] = {
        {"the environment's address, as it stands", "runtime", socket,
         "unix:path=/somewhere/else,guid=1", QByteArray("unix:path=/somewhere/else,guid=1")},
        {"the user bus of a private runtime folder",
         "runtime",
         socket,
         {},
         QByteArray("unix:path=%1/runtime/bus")},
        {"a runtime folder whose name needs escaping (a blank, a comma, UTF-8)",
         "run time,ß",
         socket,
         {},
         QByteArray("unix:path=%1/run%20time%2C%C3%9F/bus")},
        {"no socket", "runtime", [](const QString&) { return true; }, {}, std::nullopt},
        {"a file in the socket's place",
         "runtime",
         [](const QString& runtime) { return WriteFile(runtime + QStringLiteral("/bus"), {}); },
         {},
         std::nullopt},
        {"a link to a socket of the user's",
         "runtime",
         [](const QString& runtime) {
             return PlantSocket(runtime + QStringLiteral("/real-bus"), 0700) &&
                    QFile::link(runtime + QStringLiteral("/real-bus"),
                                runtime + QStringLiteral("/bus"));
         },
         {},
         std::nullopt},
        {"a runtime folder others may enter",
         "runtime",
         [&](const QString& runtime) {
             return socket(runtime) && ::chmod(QFile::encodeName(runtime).constData(), 0755) == 0;
         },
         {},
         std::nullopt},
        {"another user's socket",
         "runtime",
         [&](const QString& runtime) {
             return socket(runtime) && SetOwner(runtime + QStringLiteral("/bus"), kOtherUser);
         },
         {},
         std::nullopt,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && ::geteuid() != 0) {
            continue;
        }
        // Short: a socket's path has room for about a hundred bytes.
        QTemporaryDir dir(QStringLiteral("/tmp/bus-XXXXXX"));
        const QString runtime = dir.filePath(QString::fromUtf8(c.folder));
        ASSERT_TRUE(QDir().mkdir(runtime));
        ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
        ASSERT_TRUE(c.prepare(runtime));
        const std::optional<QByteArray> address =
            SessionBusAddress(c.environment, runtime, ::getuid());
        if (!c.expected) {
            EXPECT_FALSE(address) << address->constData();
            continue;
        }
        ASSERT_TRUE(address);
        const QByteArray expected =
            QByteArray(*c.expected).replace("%1", QFile::encodeName(dir.path()));
        EXPECT_EQ(*address, expected) << address->constData() << " " << expected.constData();
    }
}

// A relative runtime folder is ignored, as the XDG rules say, whatever the
// current folder holds.
TEST(SessionBusAddress, ARelativeRuntimeFolderIsIgnored) {
    QTemporaryDir dir(QStringLiteral("/tmp/bus-XXXXXX"));
    const QString runtime = dir.filePath(QStringLiteral("runtime"));
    ASSERT_TRUE(QDir().mkdir(runtime));
    ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
    ASSERT_TRUE(PlantSocket(runtime + QStringLiteral("/bus"), 0700));
    const QString here = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    EXPECT_FALSE(SessionBusAddress({}, QStringLiteral("runtime"), ::getuid()));
    EXPECT_TRUE(SessionBusAddress({}, runtime, ::getuid()));
    ASSERT_TRUE(QDir::setCurrent(here));
}

}  // namespace
}  // namespace tovix
