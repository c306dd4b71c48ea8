// The main window by the keyboard on the offscreen platform: Return or
// Space on a position runs it exactly as a click does (the same run, the
// same steps after it), the menu key or Shift+F10 opens its menu (the
// drive menu on the Explorer button, the mode menu on a drag label), the
// wheel over either launcher turns its pages as over the page list, and
// Page Up and Down turn them too.
#include <gtest/gtest.h>

#include <QTest>
#include <QWheelEvent>

#include "MainWindowFixture.h"
#include "WaitUntil.h"

namespace tovix {
namespace {

QWidget* Position(frmMain& form, bool compact, int i) {
    return compact ? static_cast<QWidget*>(UI(form).pictureAppIconL(i))
                   : static_cast<QWidget*>(UI(form).cmdLanch(i));
}

void Wheel(QWidget* control, int angle) {
    const QPointF at(5, 5);
    QWheelEvent wheel(at, control->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(control, &wheel);
}

struct Style {
    const char* name;
    int lanchMode;
    bool compact;
};
const Style kStyles[] = {{"large style", 0, false}, {"compact style", 1, true}};

TEST(MainWindowKeyboard, AKeyOnAPositionRunsItAsAClickDoes) {
    const struct Case {
        const char* name;
        Qt::Key key;
        const char* delayAfterRun;
        const char* hideAfterRun;
    } cases[] = {
        {"return", Qt::Key_Return, "0", "0"},
        {"space, standby after the run", Qt::Key_Space, "1", "0"},
        {"enter, standby and hidden after the run", Qt::Key_Enter, "1", "1"},
    };
    for (const Style& style : kStyles) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(style.name) + ", " + c.name);
            MainWindowHarness h;
            h.slot(3, QStringLiteral("Three"), QStringLiteral("/bin/three"));
            h.set("RUNDATA", "DelayAfterRun", QString::fromLatin1(c.delayAfterRun));
            h.set("RUNDATA", "HideAfterRun", QString::fromLatin1(c.hideAfterRun));
            h.set("VIEWMODE", "MouseView", QStringLiteral("1"));
            h.set("VIEWMODE", "MouseViewPos_0", QStringLiteral("1"));
            frmMain& form = h.load(style.lanchMode);
            QWidget* position = Position(form, style.compact, 2);
            ASSERT_TRUE(position);
            QTest::keyClick(position, c.key);
            ASSERT_TRUE(WaitUntil([&] { return !h.runner.runs.empty(); }));
            ASSERT_EQ(h.runner.runs.size(), 1u);
            EXPECT_EQ(h.runner.runs[0].command, QStringLiteral("/bin/three"));
            EXPECT_EQ(h.runner.runs[0].style, 0);
            EXPECT_EQ(form.WindowMode(), c.delayAfterRun[0] == '1' ? 0 : 1);
            EXPECT_EQ(form.isVisible(), c.hideAfterRun[0] != '1');
        }
    }
}

TEST(MainWindowKeyboard, AKeyOnAnEmptyPositionOpensItsRegistration) {
    for (const Style& style : kStyles) {
        SCOPED_TRACE(style.name);
        MainWindowHarness h;
        frmMain& form = h.load(style.lanchMode);
        form.SelectPage(3);
        if (style.compact) {
            UI(form).VScroll2()->setValue(3);
        }
        QTest::keyClick(Position(form, style.compact, 4), Qt::Key_Return);
        ASSERT_TRUE(WaitUntil([&] { return !h.host.registrations.empty(); }));
        EXPECT_EQ(h.host.registrations[0].slot, 25);
        EXPECT_TRUE(h.runner.runs.empty());
    }
}

TEST(MainWindowKeyboard, TheMenuKeyOpensThePositionsMenuEvenForAnEmptySlot) {
    for (const Style& style : kStyles) {
        for (const bool shiftF10 : {false, true}) {
            SCOPED_TRACE(std::string(style.name) + (shiftF10 ? ", shift+F10" : ", menu key"));
            MainWindowHarness h;
            frmMain& form = h.load(style.lanchMode);
            form.show();
            QMenu* opened = nullptr;
            QObject::connect(&form, &frmMain::menuOpened, [&](QMenu* menu) { opened = menu; });
            QWidget* position = Position(form, style.compact, 6);
            position->setFocus();
            if (shiftF10) {
                QTest::keyClick(position, Qt::Key_F10, Qt::ShiftModifier);
            } else {
                QTest::keyClick(position, Qt::Key_Menu);
            }
            ASSERT_EQ(opened, UI(form).menu("popButtonMenu"));
            EXPECT_EQ(form.PopupIndex(), 6);
            opened->hide();
        }
    }
}

TEST(MainWindowKeyboard, TheMenuKeyOpensTheDriveMenuAndTheModeMenu) {
    MainWindowHarness h;
    frmMain& form = h.load(1);
    form.show();
    QMenu* opened = nullptr;
    QObject::connect(&form, &frmMain::menuOpened, [&](QMenu* menu) { opened = menu; });
    const struct Case {
        const char* name;
        QWidget* control;
        const char* menu;
    } cases[] = {
        {"the Explorer button", UI(form).tool("cmdExplorer"), "popupDrive"},
        {"the first drag label", UI(form).LabelDrag(0), "popModeMenu"},
        {"the second drag label", UI(form).LabelDrag(1), "popModeMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opened = nullptr;
        QTest::keyClick(c.control, Qt::Key_Menu);
        ASSERT_EQ(opened, UI(form).menu(c.menu));
        opened->hide();
    }
    // Another tool button has no menu.
    opened = nullptr;
    QTest::keyClick(UI(form).tool("cmdSetUP"), Qt::Key_Menu);
    EXPECT_EQ(opened, nullptr);
}

TEST(MainWindowKeyboard, TheWheelAndThePageKeysTurnPages) {
    for (const Style& style : kStyles) {
        SCOPED_TRACE(style.name);
        MainWindowHarness h;
        frmMain& form = h.load(style.lanchMode);
        form.show();
        ASSERT_EQ(form.LanchPage(), 1);
        // Over the launcher, as over the page list: down turns on, up turns
        // back. (A wheel the window system delivers over a position reaches
        // the launcher too; one sent here stays where it is sent.)
        QWidget* launcher = style.compact ? UI(form).pictureLanchL() : UI(form).pictureLanch();
        Wheel(launcher, -120);
        EXPECT_EQ(form.LanchPage(), 2);
        Wheel(launcher, -120);
        EXPECT_EQ(form.LanchPage(), 3);
        Wheel(launcher, 120);
        EXPECT_EQ(form.LanchPage(), 2);
        // Page Down and Page Up on a position; the first page stays.
        QTest::keyClick(Position(form, style.compact, 5), Qt::Key_PageDown);
        EXPECT_EQ(form.LanchPage(), 3);
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(Position(form, style.compact, 5), Qt::Key_PageUp);
        }
        EXPECT_EQ(form.LanchPage(), 1);
    }
}

}  // namespace
}  // namespace tovix
