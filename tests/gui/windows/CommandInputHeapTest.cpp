// The command input window opened and closed many times, as the hot key
// and the tool button do all day: the program's live heap stays flat. A
// program of its own, since it measures the whole process's heap.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cstddef>
#include <utility>

#include "FakeCommandRunner.h"
#include "FakeFormWindows.h"
#include "RecordingForms.h"
#include "RecordingMainWindow.h"
#include "app/CommandInputForm.h"
#include "settings/SettingsRecords.h"
#include "settings/SettingsStore.h"
#include "windows/commandinput/frmCommandInput.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator replaces malloc's; GCC ships no header for
// its allocator interface.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace tovix {
namespace {

// The bytes the program has allocated and not freed.
std::size_t LiveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

TEST(CommandInputHeap, OpeningAndClosingTheWindowLeavesTheHeapFlat) {
    // Enough openings that a leak of a few hundred bytes each shows, after
    // enough that the toolkit's own tables have stopped growing (they take
    // a few hundred openings to settle, by steps of under a kilobyte).
    constexpr int kWarmUp = 500;
    constexpr int kCycles = 500;
    // What an opening may leave behind on average: the allocator's own
    // book-keeping and containers that grew once. A window opened for good
    // holds about 1.7 KB each time it opens (the pictures of its icons in
    // the pixmap cache).
    constexpr double kBytesPerCycle = 128;

    QTemporaryDir folder;
    SettingsStore store(folder.filePath(QStringLiteral("TovixLanch.ini")));
    SettingsRecords records;
    records.view.CommandStartPos = 1;
    RecordingMainWindow main;
    RecordingForms forms;
    FakeFormWindows formWindows;
    FakeCommandRunner runner;
    CommandInputForm input(
        [&] { return new frmCommandInput(store, records, runner, main, forms, formWindows); },
        formWindows);

    // Shown and drawn, then unloaded and destroyed.
    const auto openAndClose = [&] {
        input.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(input.form()));
        input.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        ASSERT_FALSE(input.IsLoaded());
    };
    for (int i = 0; i < kWarmUp; ++i) {
        openAndClose();
        ASSERT_FALSE(HasFatalFailure());
    }
    const std::size_t before = LiveHeapBytes();
    for (int i = 0; i < kCycles; ++i) {
        openAndClose();
        ASSERT_FALSE(HasFatalFailure());
    }
    const std::size_t after = LiveHeapBytes();
    const double perCycle = (static_cast<double>(after) - static_cast<double>(before)) / kCycles;
    EXPECT_LT(perCycle, kBytesPerCycle) << "live heap " << before << " -> " << after << " bytes";
    RecordProperty("BytesPerCycle", static_cast<int>(perCycle));
}

// What made the heap grow: each new window's buttons brought new icons,
// and the pixmap cache keeps what an icon draws under that icon's own
// pictures. Windows built one after another draw the same pictures.
TEST(CommandInputHeap, EveryWindowDrawsTheSameButtonPictures) {
    QTemporaryDir folder;
    SettingsStore store(folder.filePath(QStringLiteral("TovixLanch.ini")));
    SettingsRecords records;
    RecordingMainWindow main;
    RecordingForms forms;
    FakeFormWindows formWindows;
    FakeCommandRunner runner;
    const auto picture = [](const QToolButton* button) {
        return button->icon().pixmap(button->iconSize(), button->devicePixelRatioF());
    };
    frmCommandInput first(store, records, runner, main, forms, formWindows);
    frmCommandInput second(store, records, runner, main, forms, formWindows);
    for (const auto& [one, two] :
         {std::pair{first.cmdRun, second.cmdRun}, std::pair{first.cmdRefer, second.cmdRefer}}) {
        SCOPED_TRACE(one->objectName().toStdString());
        ASSERT_FALSE(picture(one).isNull());
        EXPECT_EQ(picture(one).cacheKey(), picture(two).cacheKey());
    }
    EXPECT_NE(picture(first.cmdRun).cacheKey(), picture(first.cmdRefer).cacheKey());
}

}  // namespace
}  // namespace tovix
