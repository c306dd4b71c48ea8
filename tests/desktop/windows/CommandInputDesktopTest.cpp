// The command input window under a real window manager and panel: where it
// opens with its frame, and what happens once the window manager moves it.
// The main window is a stand-in far from the corners; the taskbar is the
// real panel (or the work area's stand-in).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDeadlineTimer>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "FakeCommandRunner.h"
#include "RecordingForms.h"
#include "RecordingMainWindow.h"
#include "WaitUntil.h"
#include "hook/WindowMessageSource.h"
#include "hook/WindowPos.h"
#include "platform/linux/X11Desktop.h"
#include "platform/linux/X11FormWindows.h"
#include "settings/SettingsRecords.h"
#include "settings/SettingsStore.h"
#include "windows/commandinput/frmCommandInput.h"

namespace tovix {
namespace {

struct CommandInputDesktop : ::testing::Test {
    X11Connection x11;
    X11Desktop desktop{x11};
    RecordingMainWindow main{desktop};
    RecordingForms forms;
    X11FormWindows formWindows;
    FakeCommandRunner runner;
    QTemporaryDir folder;
    SettingsStore store{folder.filePath(QStringLiteral("TovixLanch.ini"))};
    SettingsRecords records;
    std::unique_ptr<frmCommandInput> form;
    QRect work;

    void SetUp() override {
        ASSERT_TRUE(x11.connected());
        // The topmost band and the moves through the window system, as the
        // program has them.
        WindowPos::UseWindowSystem(&formWindows);
        // A stand-in main window far from the corners.
        main.rect = {6000, 4500, 6000 + 2790, 4500 + 360};
        const QSize size = WindowMessageSource::FormsScreenSize();
        main.screen = {main.scale.toTwipsX(size.width()), main.scale.toTwipsY(size.height())};
        runner.result = 1;
        const WinRect w = desktop.workArea();
        work = QRect(w.left, w.top, w.width(), w.height());
    }
    void TearDown() override {
        if (form && !form->isUnloaded()) {
            form->Unload();
        }
        form.reset();
        WindowPos::UseWindowSystem(nullptr);
    }
    frmCommandInput& open() {
        form = std::make_unique<frmCommandInput>(store, records, runner, main, forms, formWindows);
        form->Form_Load();
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return *form;
    }
    // The outer rectangle, once it has stayed the same for a while.
    QRect settled() {
        QRect last = form->frameGeometry();
        QDeadlineTimer quiet(400);
        QDeadlineTimer limit(8000);
        while (!quiet.hasExpired() && !limit.hasExpired()) {
            QTest::qWait(20);
            if (form->frameGeometry() != last) {
                last = form->frameGeometry();
                quiet.setRemainingTime(400);
            }
        }
        return last;
    }
};

TEST_F(CommandInputDesktop, OpensInEachCornerWithItsFrameClearOfThePanel) {
    for (std::int16_t pos = 1; pos <= 4; ++pos) {
        SCOPED_TRACE(pos);
        records.view.CommandStartPos = pos;
        open();
        const QRect outer = settled();
        const bool right = pos == 2 || pos == 4;
        const bool bottom = pos >= 3;
        EXPECT_EQ(right ? outer.right() : outer.left(), right ? work.right() : work.left());
        EXPECT_EQ(bottom ? outer.bottom() : outer.top(), bottom ? work.bottom() : work.top());
        // It is decorated: the frame is more than the client area.
        EXPECT_GT(outer.height(), form->height());
        form->Unload();
    }
}

TEST_F(CommandInputDesktop, AWindowManagerMoveReachesFormMovedOnceAfterItSettled) {
    records.view.CommandStartPos = 1;
    records.view.DoNotMove = 1;
    open();
    settled();
    // Dropped with its centre right of and below the middle: snaps to the
    // bottom-right corner, above or left of the panel. xdotool places the
    // client area, whose frame stands a title bar higher: the margin is
    // more than any title bar.
    const QSize screen = WindowMessageSource::FormsScreenSize();
    const QSize outer = form->frameGeometry().size();
    main.taskBarLookups = 0;
    const auto id = static_cast<qulonglong>(form->winId());
    constexpr int kPastTheMiddle = 40;
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("windowmove"), QString::number(id),
                       QString::number(screen.width() / 2 - outer.width() / 2 + kPastTheMiddle),
                       QString::number(screen.height() / 2 - outer.height() / 2 + kPastTheMiddle)});
    ASSERT_TRUE(WaitUntil([&] {
        const QRect r = form->frameGeometry();
        return r.right() == work.right() && r.bottom() == work.bottom();
    })) << "at "
        << form->frameGeometry().x() << "," << form->frameGeometry().y();
    settled();
    // One Form_Moved for the window manager's move; its own move was not
    // answered again.
    EXPECT_EQ(main.taskBarLookups, 1);
}

TEST_F(CommandInputDesktop, MovedPartlyOffTheScreenComesBack) {
    records.view.CommandStartPos = 1;
    open();
    settled();
    const auto id = static_cast<qulonglong>(form->winId());
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("windowmove"), QString::number(id), QStringLiteral("-100"),
                       QString::number(work.center().y())});
    ASSERT_TRUE(WaitUntil([&] { return form->frameGeometry().left() == work.left(); }))
        << "at " << form->frameGeometry().x();
}

}  // namespace
}  // namespace tovix
