// The message hook on real (offscreen) windows: installing, removing,
// routing by window and passing every message on.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMoveEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <memory>

#include "hook/CHookMessage.h"
#include "hook/SHookMessage.h"
#include "hook/WindowMessage.h"
#include "hook/WindowMessageSource.h"
#include "hook/WindowPos.h"
#include "hook/WindowProcedure.h"

namespace tovix {
namespace {

using namespace WindowProcedures;

// A procedure standing in for a window's own: records what reaches it and
// answers with a fixed result.
class RecordingProcedure : public WindowProcedure {
  public:
    // The tests choose different answers, such as 7 and 42, so the value that SendMessage returns
    // shows that this procedure was reached.
    explicit RecordingProcedure(qint32 answer) : answer_(answer) {}
    qint32 handle(qint32 hWnd, qint32 uMsg, qint32 wParam, qint32 lParam) override {
        seen.push_back({hWnd, uMsg, wParam, lParam});
        return answer_;
    }
    struct Message {
        qint32 hWnd, uMsg, wParam, lParam;
    };
    std::vector<Message> seen;

  private:
    qint32 answer_;
};

// A window that counts the Qt move events it gets.
class CountingWindow : public QWidget {
  public:
    int moves = 0;

  protected:
    // Counts first and then lets QWidget handle the event, so the window behaves like a plain one.
    void moveEvent(QMoveEvent* event) override {
        ++moves;
        QWidget::moveEvent(event);
    }
};

// The windows are declared before the handles that are taken from them. Hooks are locals of the
// tests, so they are gone before the windows are destroyed.
struct HookFixture : ::testing::Test {
    CountingWindow main;
    CountingWindow command;
    qint32 hMain = WindowHandle(&main);
    qint32 hCommand = WindowHandle(&command);
};

TEST_F(HookFixture, HookInstallsTheSharedProcedureAndTheProperty) {
    RecordingProcedure own(0);
    // Gives the window a procedure of its own first, so that there is something for UnHook to put
    // back.
    SetWindowProcedure(hMain, &own);
    CHookMessage hook;
    hook.Hook(&main);
    EXPECT_EQ(hook.hookedWindow(), hMain);
    EXPECT_EQ(GetWindowProcedure(hMain), &SHookMessage::HookWindowProc());
    // The property, named after the window's handle, leads from the window to its hook object. The
    // shared procedure needs such a link because it is the same one for every hooked window.
    EXPECT_EQ(GetProp(hMain, SHookMessage::HookPropertyName(hMain)), &hook);
    hook.UnHook();
    EXPECT_EQ(hook.hookedWindow(), 0);
    EXPECT_EQ(GetWindowProcedure(hMain), &own);
    EXPECT_FALSE(HasProp(hMain, SHookMessage::HookPropertyName(hMain)));
    // The window outlives this local procedure, so the pointer has to be taken out before the test
    // returns.
    SetWindowProcedure(hMain, nullptr);
}

// A hook object serves one window at a time. A second Hook changes nothing, whether it names
// another window or the same one, and the other window gets neither procedure nor property.
TEST_F(HookFixture, HookTwiceKeepsTheFirst) {
    CHookMessage hook;
    hook.Hook(&main);
    hook.Hook(&command);
    EXPECT_EQ(hook.hookedWindow(), hMain);
    EXPECT_EQ(GetWindowProcedure(hCommand), nullptr);
    EXPECT_FALSE(HasProp(hCommand, SHookMessage::HookPropertyName(hCommand)));
    hook.Hook(&main);
    EXPECT_EQ(GetProp(hMain, SHookMessage::HookPropertyName(hMain)), &hook);
}

// Without a hook there is no saved procedure to restore, so UnHook must leave the window's own one
// in place, however often it is called.
TEST_F(HookFixture, UnHookWithoutAHookDoesNothing) {
    RecordingProcedure own(0);
    SetWindowProcedure(hMain, &own);
    CHookMessage hook;
    hook.UnHook();
    hook.UnHook();
    EXPECT_EQ(GetWindowProcedure(hMain), &own);
    EXPECT_EQ(hook.hookedWindow(), 0);
    SetWindowProcedure(hMain, nullptr);
}

TEST_F(HookFixture, DroppingAHookedObjectRestoresTheWindow) {
    RecordingProcedure own(7);
    SetWindowProcedure(hMain, &own);
    {
        // Held by a pointer in its own block so that the destructor runs while the window still
        // lives and can be examined.
        auto hook = std::make_unique<CHookMessage>();
        hook->Hook(&main);
        ASSERT_NE(GetWindowProcedure(hMain), &own);
    }
    EXPECT_EQ(GetWindowProcedure(hMain), &own);
    EXPECT_FALSE(HasProp(hMain, SHookMessage::HookPropertyName(hMain)));
    // The answer 7 comes from the window's own procedure, so messages reach it again and not the
    // destroyed hook.
    EXPECT_EQ(SendMessage(&main, WindowMessage::WM_MOVE, 0, 0), 7);
    SetWindowProcedure(hMain, nullptr);
}

TEST_F(HookFixture, TwoHookedWindowsReachTheirOwnObjects) {
    CHookMessage mainHook;
    CHookMessage commandHook;
    mainHook.Hook(&main);
    commandHook.Hook(&command);
    // Each signal becomes one row of the spy, with the handle, message, wParam and lParam in
    // columns 0 to 3.
    QSignalSpy mainSpy(&mainHook, &CHookMessage::WindowProc);
    QSignalSpy commandSpy(&commandHook, &CHookMessage::WindowProc);

    SendMessage(&main, WindowMessage::WM_HOTKEY, 512, 0);
    SendMessage(&command, WindowMessage::WM_EXITSIZEMOVE, 0, 0);
    SendMessage(&main, WindowMessage::WM_DISPLAYCHANGE, 24, MakeLParam(800, 600));

    ASSERT_EQ(mainSpy.count(), 2);
    ASSERT_EQ(commandSpy.count(), 1);
    EXPECT_EQ(mainSpy[0][0].toInt(), hMain);
    EXPECT_EQ(mainSpy[0][1].toInt(), WindowMessage::WM_HOTKEY);
    EXPECT_EQ(mainSpy[0][2].toInt(), 512);
    // The width is in the low 16 bits and the height in the high ones: 600 * 65536 + 800 =
    // 39322400.
    EXPECT_EQ(mainSpy[1][3].toInt(), 600 * 65536 + 800);
    EXPECT_EQ(commandSpy[0][0].toInt(), hCommand);
    EXPECT_EQ(commandSpy[0][1].toInt(), WindowMessage::WM_EXITSIZEMOVE);
}

TEST_F(HookFixture, NoMessageIsConsumed) {
    RecordingProcedure own(42);
    SetWindowProcedure(hMain, &own);
    CHookMessage hook;
    hook.Hook(&main);
    std::vector<qint32> order;
    QObject::connect(&hook, &CHookMessage::WindowProc, [&](qint32, qint32 uMsg, qint32, qint32) {
        order.push_back(uMsg);
        // The signal is raised before the message is passed on, so the window's own procedure
        // cannot have recorded it yet.
        EXPECT_TRUE(own.seen.empty() || own.seen.back().uMsg != uMsg);  // the hook sees it first
    });

    // The result 42 is the answer of the window's own procedure, so the hook hands the return
    // value through unchanged.
    EXPECT_EQ(SendMessage(&main, WindowMessage::WM_HOTKEY, 513, 99), 42);
    ASSERT_EQ(own.seen.size(), 1u);
    EXPECT_EQ(own.seen[0].uMsg, WindowMessage::WM_HOTKEY);
    EXPECT_EQ(own.seen[0].wParam, 513);
    EXPECT_EQ(own.seen[0].lParam, 99);
    EXPECT_EQ(order, std::vector<qint32>{WindowMessage::WM_HOTKEY});

    // The window's own Qt handling still runs for what the hook watches.
    main.show();
    const int movesBefore = main.moves;
    main.move(main.pos() + QPoint(10, 10));
    // Waits with the event loop running, since a window system may deliver the move some time
    // after the call.
    QTRY_VERIFY(main.moves > movesBefore);
    // The order matters: UnHook puts the local procedure back on the window, and only then can the
    // next line remove it. The other way round, the window would keep a pointer to a destroyed
    // object.
    hook.UnHook();
    SetWindowProcedure(hMain, nullptr);
}

TEST_F(HookFixture, PropertyNamesAreDecimalHandles) {
    EXPECT_EQ(SHookMessage::HookPropertyName(1234), QByteArray("1234"));
    EXPECT_EQ(SHookMessage::HookPropertyName(-5), QByteArray("-5"));
    EXPECT_EQ(SHookMessage::HookPropertyName(0), QByteArray("0"));
}

TEST_F(HookFixture, OwnMovesSendWmMoveSynchronouslyAndForeignMovesOnceSettled) {
    CHookMessage hook;
    hook.Hook(&main);
    QSignalSpy spy(&hook, &CHookMessage::WindowProc);
    main.setGeometry(100, 100, 50, 50);
    main.show();
    // Drops what placing and showing the window produced, so that the counts below start from 0.
    spy.clear();

    WindowPos::SetWindowPos(&main, WindowPos::HWND_TOP, 200, 150, 60, 40, 0);
    ASSERT_EQ(spy.count(), 1);  // before the call returned
    EXPECT_EQ(spy[0][1].toInt(), WindowMessage::WM_MOVE);
    // The position is packed like a size, x low and y high: 150 * 65536 + 200 = 9830600.
    EXPECT_EQ(spy[0][3].toInt(), MakeLParam(200, 150));
    EXPECT_EQ(main.size(), QSize(60, 40));

    // With SWP_NOMOVE the 0, 0 is ignored and only the new size of 70 by 40 counts.
    WindowPos::SetWindowPos(&main, WindowPos::HWND_TOP, 0, 0, 70, 40, WindowPos::SWP_NOMOVE);
    EXPECT_EQ(spy.count(), 1);  // a size change alone is no move

    // A move the program did not make through SetWindowPos (the user or
    // the window manager) arrives once the window is at rest.
    main.move(300, 250);
    // This move is reported later, so the check keeps the event loop running until the second
    // signal arrives or the time limit ends the wait.
    QTRY_COMPARE(spy.count(), 2);
    EXPECT_EQ(spy[1][1].toInt(), WindowMessage::WM_MOVE);
    EXPECT_EQ(spy[1][3].toInt(), MakeLParam(300, 250));
}

// While the message is handled, the program still sees the old screen size and the new one is only
// in lParam, so a handler can compare the two. The stored size changes once the message has been
// delivered.
TEST_F(HookFixture, DisplayChangeSeesTheOldScreenSizeUntilHandled) {
    CHookMessage hook;
    hook.Hook(&main);
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QSize old = WindowMessageSource::FormsScreenSize();
    const QSize bigger = old + QSize(160, 120);
    QSize seenInHandler;
    qint32 lParam = 0;
    QObject::connect(&hook, &CHookMessage::WindowProc, [&](qint32, qint32 uMsg, qint32, qint32 l) {
        if (uMsg == WindowMessage::WM_DISPLAYCHANGE) {
            // Read inside the handler, because after the signal returns the old size can no longer
            // be seen.
            seenInHandler = WindowMessageSource::FormsScreenSize();
            lParam = l;
        }
    });
    // The offscreen screen cannot be resized, so its change signal is raised
    // directly, as the platform raises it on a real resolution change.
    Q_EMIT screen->geometryChanged(QRect(QPoint(0, 0), bigger));
    // Checked without running the event loop, so the message must have been delivered before the
    // signal returned.
    EXPECT_EQ(seenInHandler, old);
    EXPECT_EQ(lParam, MakeLParam(bigger.width(), bigger.height()));
    EXPECT_EQ(WindowMessageSource::FormsScreenSize(), bigger);
    // Puts the original size back, since it is read through a static call and would otherwise
    // carry over to tests that run later in this process.
    Q_EMIT screen->geometryChanged(QRect(QPoint(0, 0), old));
    EXPECT_EQ(WindowMessageSource::FormsScreenSize(), old);
}

}  // namespace
}  // namespace tovix
