// The watch must see an edit even when the file system's coarse clock gives
// it the same time stamps, size and file as the state the store knows.
// Kernels before multigrain time stamps do that for edits within one tick,
// so the file and the clock are stood in for here.
#include <gtest/gtest.h>

#include "settings/FileWatch.h"

namespace tovix {
namespace {

// Nanoseconds in a millisecond; the stamps and the clock in these tests both count nanoseconds.
constexpr std::int64_t kMs = 1'000'000;

class FileWatchTest : public ::testing::Test {
  protected:
    // The clock starts exactly at the file's stamps, so every test begins with stamps of age zero
    // and moves now by hand. The stamps carry a part of a second (123 ms), unlike the whole-second
    // ones that one test sets.
    FileWatchTest() {
        fingerprint.kind = FileFingerprint::Kind::Present;
        fingerprint.regularFile = true;
        fingerprint.inode = 12;
        fingerprint.size = 3;
        fingerprint.modifiedNs = fingerprint.changedNs = 1'700'000'000'123'000'000;
        now = fingerprint.modifiedNs;
    }

    // The probes hold this and not copies, so a test changes what the watch sees by assigning to
    // the fields after the watch is made.
    FileWatch makeWatch() {
        FileWatch::Probes probes;
        probes.stat = [this](const QByteArray&) { return fingerprint; };
        probes.read = [this](const QByteArray&, std::int64_t) {
            // Counts the times the watch went past the stat to the contents; current() does not go
            // through here and leaves the count alone.
            ++reads;
            FileSnapshot snapshot;
            snapshot.state = FileSnapshot::State::Read;
            snapshot.fingerprint = fingerprint;
            snapshot.bytes = contents;
            return snapshot;
        };
        probes.now = [this] { return now; };
        return FileWatch("settings.ini", 1 << 20, probes);
    }

    FileSnapshot current() {
        FileSnapshot snapshot;
        snapshot.state = FileSnapshot::State::Read;
        snapshot.fingerprint = fingerprint;
        snapshot.bytes = contents;
        return snapshot;
    }

    FileFingerprint fingerprint;
    QByteArray contents = "a=1";
    std::int64_t now = 0;
    int reads = 0;
};

TEST_F(FileWatchTest, AnEditWithTheSameStampsIsSeenByItsContents) {
    FileWatch watch = makeWatch();
    watch.accept(current());
    // The stamps are 1 ms old, too recent to prove anything, so the check has to compare bytes.
    now += 1 * kMs;
    EXPECT_FALSE(watch.check());
    contents = "a=2";  // same size, same stamps, same file
    const std::optional<FileSnapshot> changed = watch.check();
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->bytes, QByteArray("a=2"));
}

TEST_F(FileWatchTest, TheStatAloneDecidesOnceTheStampsAreSafelyOld) {
    FileWatch watch = makeWatch();
    watch.acceptWritten(fingerprint, contents);
    now += 2 * kMs;
    EXPECT_FALSE(watch.check());
    EXPECT_EQ(reads, 1) << "recent stamps: the contents are compared";
    // At 1002 ms the contents are read one last time, which confirms them under stamps that are
    // now old; later checks do without reading.
    now += 1000 * kMs;
    EXPECT_FALSE(watch.check());
    EXPECT_EQ(reads, 2);
    EXPECT_FALSE(watch.check());
    EXPECT_FALSE(watch.check());
    EXPECT_EQ(reads, 2) << "old stamps: one stat is enough";
    // The contents are still the accepted ones, so new stamps alone are reported as a change.
    fingerprint.modifiedNs = fingerprint.changedNs = now;
    EXPECT_TRUE(watch.check());
}

TEST_F(FileWatchTest, WholeSecondStampsAreTrustedOnlyAfterSeconds) {
    // Without a part of a second the stamps may come from a file system that keeps whole seconds,
    // so an age of 1000 ms does not settle them.
    fingerprint.modifiedNs = fingerprint.changedNs = 1'700'000'000'000'000'000;
    now = fingerprint.modifiedNs + 1000 * kMs;
    FileWatch watch = makeWatch();
    watch.accept(current());
    EXPECT_FALSE(watch.check());
    contents = "a=3";
    EXPECT_TRUE(watch.check()) << "a second later the stamps may still be the same";
}

TEST_F(FileWatchTest, AnyDifferenceInTheStatIsAChange) {
    FileWatch watch = makeWatch();
    watch.accept(current());
    now += 5000 * kMs;
    EXPECT_FALSE(watch.check());
    EXPECT_FALSE(watch.check());
    // The unary plus turns each lambda into a plain function pointer; without it the list would
    // mix types and auto could not deduce one. The contents never change here, so only the stat
    // can cause a report.
    for (auto change :
         {+[](FileFingerprint& f) { ++f.inode; }, +[](FileFingerprint& f) { ++f.size; },
          +[](FileFingerprint& f) { ++f.modifiedNs; }, +[](FileFingerprint& f) { ++f.changedNs; },
          +[](FileFingerprint& f) { f.kind = FileFingerprint::Kind::Missing; }}) {
        const FileFingerprint before = fingerprint;
        change(fingerprint);
        EXPECT_TRUE(watch.check());
        fingerprint = before;
    }
}

}  // namespace
}  // namespace tovix
