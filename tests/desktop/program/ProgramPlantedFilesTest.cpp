// The real program on the private test desktop with names planted where it
// keeps its files: FIFOs and links in the pictures' places of its icon
// store stop neither its start nor its end, and nothing they lead to
// changes; what a copy killed while it wrote left behind is removed at the
// next start that holds the other-copy lock, and by no other.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>

#include "PlantedFiles.h"
#include "ProgramStore.h"
#include "RunningProgram.h"
#include "WaitUntil.h"
#include "X11TestClient.h"

namespace tovix {
namespace {

struct stat StatusOf(const QString& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status;
}

std::int64_t StampOf(const QString& path) {
    const struct stat status = StatusOf(path);
    const auto ns = [](const timespec& t) {
        return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
    };
    return std::max(ns(status.st_mtim), ns(status.st_ctim));
}

// Dates the file's modification an hour ahead.
bool DatedAhead(const QString& path) {
    timeval times[2];
    ::gettimeofday(&times[0], nullptr);
    times[0].tv_sec += 3600;
    times[1] = times[0];
    return ::utimes(QFile::encodeName(path).constData(), times) == 0;
}

struct ProgramPlantedFiles : ::testing::Test {
    X11TestClient x;
    const QString cache = qEnvironmentVariable("XDG_CACHE_HOME") + QStringLiteral("/TovixLanch");
    const QString icons = cache + QStringLiteral("/icons");

    void SetUp() override {
        ASSERT_TRUE(x.connected());
        QDir(cache).removeRecursively();
    }
    QStringList pictures() const {
        return QDir(icons).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    }
    // Starts the program and waits until its main window has painted: the
    // window icon is set just after the first paint.
    ::testing::AssertionResult startAndPaint(RunningProgram& program) {
        if (!program.start()) {
            return ::testing::AssertionFailure() << "it did not start";
        }
        const std::optional<xcb_window_t> window = program.waitForWindow(x);
        if (!window) {
            return ::testing::AssertionFailure() << "no window; " << program.describe();
        }
        if (!WaitUntil([&] { return x.hasIcon(*window); })) {
            return ::testing::AssertionFailure()
                   << "the window never painted; " << program.describe();
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(ProgramPlantedFiles, FifosAndLinksInThePicturesPlacesStopNothing) {
    // A start draws the icons of the first page's slots and keeps them.
    const QString home = qEnvironmentVariable("HOME");
    QByteArray seeded = "[Password]\nVersion=1.10\n[USERCOMMAND_1]\n";
    int slot = 0;
    for (const QString& name :
         {QStringLiteral("notes.txt"), QStringLiteral("picture.png"), QStringLiteral("tool.sh"),
          QStringLiteral("folder"), QStringLiteral("missing")}) {
        const QString path = home + u'/' + name;
        if (name == QLatin1String("folder")) {
            ASSERT_TRUE(QDir().mkpath(path));
        } else if (name != QLatin1String("missing")) {
            ASSERT_TRUE(WriteFile(path, "x"));
        }
        ++slot;
        seeded += "NAME_" + QByteArray::number(slot) + "=" + name.toUtf8() + "\nRUN_" +
                  QByteArray::number(slot) + "=" + path.toUtf8() + "\n";
    }
    QFile::setPermissions(home + QStringLiteral("/tool.sh"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    SeedStore(seeded);
    {
        RunningProgram program;
        ASSERT_TRUE(startAndPaint(program));
        ASSERT_TRUE(WaitUntil([&] { return pictures().size() >= 4; })) << program.describe();
        ASSERT_TRUE(program.terminate());
    }
    const QStringList kept = pictures();
    ASSERT_GE(kept.size(), 4);

    // What the links lead to: another folder of the user's.
    QTemporaryDir elsewhere;
    const QString usersFile = elsewhere.filePath(QStringLiteral("bashrc"));
    ASSERT_TRUE(WriteFile(usersFile, "the user's own file\n"));
    const QString fifo = elsewhere.filePath(QStringLiteral("fifo"));
    ASSERT_TRUE(PlantFifo(fifo));
    const QString device = elsewhere.filePath(QStringLiteral("null"));
    const bool haveDevice = PlantNullDevice(device);
    const QStringList elsewhereBefore = DescribeFolder(elsewhere.path());
    // Every picture's place taken: a FIFO first, then links.
    for (int i = 0; i < kept.size(); ++i) {
        const QString place = icons + u'/' + kept[i];
        ASSERT_TRUE(QFile::remove(place));
        switch (i % 4) {
            case 0:
                ASSERT_TRUE(PlantFifo(place));
                break;
            case 1:
                ASSERT_TRUE(PlantLink(usersFile, place));
                break;
            case 2:
                ASSERT_TRUE(PlantLink(haveDevice ? device : fifo, place));
                break;
            default:
                ASSERT_TRUE(PlantLink(fifo, place));
                break;
        }
    }

    RunningProgram program;
    ASSERT_TRUE(startAndPaint(program));
    EXPECT_TRUE(program.terminate()) << program.describe();
    EXPECT_EQ(DescribeFolder(elsewhere.path()), elsewhereBefore);
    // Each place holds a picture of the store's own again.
    for (const QString& name : pictures()) {
        SCOPED_TRACE(name.toStdString());
        const struct stat status = StatusOf(icons + u'/' + name);
        EXPECT_TRUE(S_ISREG(status.st_mode));
        EXPECT_EQ(status.st_mode & 07777, 0600u);
    }
}

TEST_F(ProgramPlantedFiles, WhatAKilledCopyLeftIsRemovedByTheNextCopyThatRuns) {
    SeedStore("[Password]\nVersion=1.10\n");
    const QString store = StorePath();
    ASSERT_TRUE(QDir().mkpath(icons));
    ASSERT_EQ(::chmod(QFile::encodeName(cache).constData(), 0700), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(icons).constData(), 0700), 0);
    const QString picture =
        icons + u'/' +
        QString::fromLatin1(QCryptographicHash::hash("a key", QCryptographicHash::Sha256).toHex());
    // A whole copy of the store and a picture's, as a kill just before the
    // rename leaves them, and one of each dated after the next start.
    const QString storeCopy = store + QStringLiteral(".AbCdEf");
    const QString pictureCopy = picture + QStringLiteral(".GhIjKl");
    const QString laterStoreCopy = store + QStringLiteral(".MnOpQr");
    const QString laterPictureCopy = picture + QStringLiteral(".StUvWx");
    for (const QString& path :
         {storeCopy, pictureCopy, laterStoreCopy, laterPictureCopy, picture}) {
        ASSERT_TRUE(WriteFile(path, "[HISTORY]\n1=the whole history\n"));
    }
    ASSERT_TRUE(DatedAhead(laterStoreCopy));
    ASSERT_TRUE(DatedAhead(laterPictureCopy));
    ASSERT_TRUE(WaitUntilFileClockPasses(std::max(StampOf(storeCopy), StampOf(pictureCopy))));

    RunningProgram first;
    ASSERT_TRUE(first.start());
    ASSERT_TRUE(first.waitForWindow(x)) << first.describe();
    EXPECT_TRUE(WaitUntil([&] {
        return !QFileInfo::exists(storeCopy) && !QFileInfo::exists(pictureCopy);
    })) << first.describe();
    EXPECT_TRUE(QFileInfo::exists(laterStoreCopy));
    EXPECT_TRUE(QFileInfo::exists(laterPictureCopy));
    EXPECT_TRUE(QFileInfo::exists(picture));
    EXPECT_EQ(Stored("Password", "Version"), QStringLiteral("1.10"));

    // A copy left behind while the first one runs: a second copy, which
    // does not get the lock, leaves it; the next one that runs removes it.
    const QString whileRunning = store + QStringLiteral(".YzAbCd");
    ASSERT_TRUE(WriteFile(whileRunning, "[HISTORY]\n"));
    ASSERT_TRUE(WaitUntilFileClockPasses(StampOf(whileRunning)));
    {
        RunningProgram second;
        ASSERT_TRUE(second.start());
        EXPECT_TRUE(second.waitForExit()) << second.describe();
    }
    EXPECT_TRUE(QFileInfo::exists(whileRunning));
    ASSERT_TRUE(first.terminate());
    EXPECT_TRUE(QFileInfo::exists(whileRunning));

    RunningProgram third;
    ASSERT_TRUE(third.start());
    ASSERT_TRUE(third.waitForWindow(x)) << third.describe();
    EXPECT_TRUE(WaitUntil([&] { return !QFileInfo::exists(whileRunning); })) << third.describe();
    EXPECT_TRUE(third.terminate());
}

}  // namespace
}  // namespace tovix
