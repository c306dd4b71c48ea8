/*
 * Checks how memory figures are taken from text in the form of /proc/meminfo, first with
 * parseMemInfo on literals, then with ProcMemory on a file and on the machine's own figures. The
 * result is all or nothing: if one of the four needed figures is missing or unreadable, there is
 * no status at all.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/linux/ProcMemory.h"

namespace tovix {
namespace {

// MemFree and MemAvailable differ on purpose, so taking the wrong one would show.
constexpr char kMemInfo[] =
    "MemTotal:       16338108 kB\n"
    "MemFree:         1000000 kB\n"
    "MemAvailable:    8169054 kB\n"
    "Buffers:          123456 kB\n"
    "SwapCached:            0 kB\n"
    "SwapTotal:       2097148 kB\n"
    "SwapFree:        2000000 kB\n"
    "HugePages_Total:       0\n";

TEST(ProcMemory, ParsesTheFourFiguresInBytes) {
    const auto status = parseMemInfo(kMemInfo);
    ASSERT_TRUE(status);
    // The text counts in units of 1024 bytes. The ull suffix keeps the product in 64 bits, as
    // 16338108 * 1024 does not fit into 32.
    EXPECT_EQ(status->totalPhysical, 16338108ull * 1024);
    EXPECT_EQ(status->availablePhysical, 8169054ull * 1024);
    // The virtual figures are those of the swap space alone, without physical memory added.
    EXPECT_EQ(status->totalVirtual, 2097148ull * 1024);
    EXPECT_EQ(status->availableVirtual, 2000000ull * 1024);
}

TEST(ProcMemory, IncompleteOrBrokenTextGivesNothing) {
    const char* cases[] = {
        "",
        "MemTotal: 100 kB\nSwapTotal: 0 kB\nSwapFree: 0 kB\n",  // no MemAvailable (old kernels)
        "MemTotal: x kB\nMemAvailable: 1 kB\nSwapTotal: 0 kB\nSwapFree: 0 kB\n",
        "MemTotal: 100 kB\nMemAvailable:\nSwapTotal: 0 kB\nSwapFree: 0 kB\n",
        "garbage without colons",
    };
    for (const char* text : cases) {
        EXPECT_FALSE(parseMemInfo(text)) << text;
    }
}

TEST(ProcMemory, NoSwapIsZeroNotMissing) {
    // The last line has no newline at its end and must be read all the same.
    const auto status =
        parseMemInfo("MemTotal: 100 kB\nMemAvailable: 50 kB\nSwapTotal: 0 kB\nSwapFree: 0 kB");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->availableVirtual, 0u);
    EXPECT_EQ(status->availablePhysical, 50u * 1024);
}

TEST(ProcMemory, ReadsTheGivenFileAndNothingWhenItCannot) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("meminfo");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kMemInfo);
    file.close();

    EXPECT_EQ(ProcMemory(path).memoryStatus()->availablePhysical, 8169054ull * 1024);
    EXPECT_FALSE(ProcMemory(dir.filePath("missing")).memoryStatus());
    EXPECT_FALSE(ProcMemory(dir.path()).memoryStatus());  // a folder
}

TEST(ProcMemory, TheMachinesOwnFigures) {
    const auto status = ProcMemory().memoryStatus();
    ASSERT_TRUE(status);
    EXPECT_GT(status->totalPhysical, 0u);
    EXPECT_LE(status->availablePhysical, status->totalPhysical);
    EXPECT_LE(status->availableVirtual, status->totalVirtual);
}

}  // namespace
}  // namespace tovix
