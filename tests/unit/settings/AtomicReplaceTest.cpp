// A writer killed at any moment leaves the file holding one complete state:
// the old one or the new one, never a mixture or a part.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <chrono>
#include <random>

#include "StoreTestSupport.h"
#include "StoreWriterState.h"
#include "settings/IniDocument.h"
#include "settings/SettingsStore.h"

namespace tovix {
namespace {

using Clock = std::chrono::steady_clock;

// The generation of the complete state the file holds; fails the test when
// the file is not one.
qint64 CheckCompleteState(const QString& path) {
    std::vector<IniDocument::Problem> problems;
    const IniDocument document = IniDocument::Parse(test::ReadBytes(path), problems);
    EXPECT_TRUE(problems.empty()) << "the file does not parse";
    const QString* generationText =
        document.value(QStringLiteral("STATE"), QStringLiteral("Generation"));
    if (!generationText) {
        ADD_FAILURE() << "no generation in the file";
        return -1;
    }
    const qint64 generation = generationText->toLongLong();
    EXPECT_EQ(document.keyCount(), test::kStateKeys + 1);
    for (int i = 0; i < test::kStateKeys; ++i) {
        const QString* value = document.value(test::StateSection(i), test::StateKey(i));
        if (!value || *value != test::StateValue(generation, i)) {
            ADD_FAILURE() << "key " << i << " is not of generation " << generation;
            break;
        }
    }
    return generation;
}

TEST(AtomicReplace, AWriterKilledAtRandomMomentsLeavesACompleteState) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    test::StoreFolder folder;
    const auto deadline = Clock::now() + std::chrono::seconds(90);
    qint64 lastReported = 0;
    int kills = 0;
    while (kills < 200 && Clock::now() < deadline) {
        QProcess writer;
        writer.start(QStringLiteral(TOVIX_STORE_WRITER), {folder.file()});
        ASSERT_TRUE(writer.waitForStarted(10000));

        // Let it finish a few states, then kill it somewhere in the next.
        const int wanted = std::uniform_int_distribution<int>(1, 3)(random);
        int reported = 0;
        QByteArray pending;
        while (reported < wanted) {
            ASSERT_TRUE(writer.waitForReadyRead(20000)) << "the writer reports nothing";
            pending += writer.readAllStandardOutput();
            while (pending.contains('\n')) {
                const qsizetype end = pending.indexOf('\n');
                lastReported = pending.left(end).toLongLong();
                pending.remove(0, end + 1);
                ++reported;
            }
        }
        const auto killAt = Clock::now() + std::chrono::microseconds(
                                               std::uniform_int_distribution<int>(0, 3000)(random));
        while (Clock::now() < killAt) {
        }
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished(10000));
        ++kills;
        pending += writer.readAllStandardOutput();
        for (const QByteArray& line : pending.split('\n')) {
            if (!line.isEmpty()) {
                lastReported = line.toLongLong();
            }
        }

        SCOPED_TRACE("after kill " + std::to_string(kills));
        const qint64 generation = CheckCompleteState(folder.file());
        ASSERT_FALSE(HasFailure());
        // Every reported state got there; at most the one in hand besides.
        EXPECT_GE(generation, lastReported);
        EXPECT_LE(generation, lastReported + 1);
        lastReported = generation;
        ASSERT_TRUE(folder.backups().isEmpty());
    }
    EXPECT_GE(kills, 50) << "too few kills in the time allowed";

    SettingsStore store(folder.file());
    EXPECT_FALSE(store.takeProblem());
}

}  // namespace
}  // namespace tovix
