// The main window's tool buttons on the offscreen platform: hover, press
// and release, what each button does, the dialogs' opening sequence, the
// right button's menus and the drag labels' move loop.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "CommandWindowRoute.h"
#include "MainWindowFixture.h"
#include "MessageSpy.h"
#include "hook/WindowMessage.h"
#include "hook/WindowPos.h"

namespace tovix {
namespace {

// UI(form).tool() finds a button by these names. The right-click test walks this list, so a button
// added here is also checked there for opening no menu and keeping its border.
const char* const kTools[] = {"cmdExplorer", "cmdAppReSet", "cmdSetUP",   "cmdInput",
                              "cmdHelp",     "cmdDelay",    "cmdLancher", "cmdHide"};
// The seven whose border the hover rules move (cmdInput's is the command
// input window's).
const char* const kLightingTools[] = {"cmdExplorer", "cmdAppReSet", "cmdDelay", "cmdLancher",
                                      "cmdSetUP",    "cmdHelp",     "cmdHide"};

// The border of every tool button, in the order of kTools.
std::vector<int> Borders(const frmMain& form) {
    std::vector<int> borders;
    for (const char* name : kTools) {
        borders.push_back(UI(form).tool(name)->BorderStyle());
    }
    return borders;
}

// A harness whose hiding is allowed (the corner watcher can bring the
// window back), loaded in the launcher type of the large style.
struct ToolButtons : ::testing::Test {
    MainWindowHarness h;
    // Null until load() has run, and owned elsewhere. tool(), click() and the drag helpers go
    // through it, so a test has to call load() first.
    frmMain* form = nullptr;

    // Stored before load(), so the window finds both settings when it loads. Tests that build a
    // fresh harness do not get them and have to set what they need themselves.
    void SetUp() override {
        h.set("VIEWMODE", "MouseView", QStringLiteral("1"));
        h.set("VIEWMODE", "MouseViewPos_0", QStringLiteral("1"));
    }
    // lanchMode 0 is the large style and 1 the compact one; startMode 0 starts in the standby type
    // and 1 in the launcher type. Settings and fakes a test wants in place at loading are set
    // before this call.
    frmMain& load(int lanchMode = 0, int startMode = 1) {
        form = &h.load(lanchMode, startMode);
        return *form;
    }
    PictureBox* tool(const char* name) const { return UI(*form).tool(name); }
    void release(const char* name, QPoint at) {
        QTest::mousePress(tool(name), Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseRelease(tool(name), Qt::LeftButton, {}, at);
    }
    void click(const char* name) { QTest::mouseClick(tool(name), Qt::LeftButton); }
};

// BorderStyle 0 is the lit look and 1 the resting one. The buttons are hovered in turn in one
// window, so each round also proves that the button lit in the round before went back to 1.
TEST_F(ToolButtons, HoverLightsOneAndGivesTheOthersTheirBorder) {
    load();
    for (const char* name : kLightingTools) {
        SCOPED_TRACE(name);
        if (!tool(name)->isVisible()) {
            continue;  // cmdLancher shares its place with the shown cmdDelay
        }
        Hover(tool(name), QPoint(3, 3));
        for (const char* other : kLightingTools) {
            EXPECT_EQ(tool(other)->BorderStyle(), other == name ? 0 : 1) << other;
        }
        // Its border follows the command input window, which is closed here, so it stays 0
        // whichever other button is lit.
        EXPECT_EQ(tool("cmdInput")->BorderStyle(), 0) << "cmdInput is never touched";
        // Hovering on over the lit button changes nothing.
        Hover(tool(name), QPoint(5, 5));
        EXPECT_EQ(tool(name)->BorderStyle(), 0);
    }
}

// The button rests at border 1 after loading. Finding 1 again after a move with the left button
// down shows that such a move lights nothing.
TEST_F(ToolButtons, HoverWithAButtonHeldIsNoHover) {
    load();
    Hover(tool("cmdHelp"), QPoint(3, 3), Qt::LeftButton);
    EXPECT_EQ(tool("cmdHelp")->BorderStyle(), 1);
}

TEST_F(ToolButtons, HoverOverCmdInputClearsTheOthersOnly) {
    load();
    // Both values are tried because one alone would not tell a border left as it was from one that
    // hovering sets to that same value.
    for (int border : {0, 1}) {
        SCOPED_TRACE(border);
        form->SetCommandInputBorder(border);
        Hover(tool("cmdSetUP"), QPoint(3, 3));
        ASSERT_EQ(tool("cmdSetUP")->BorderStyle(), 0);
        Hover(tool("cmdInput"), QPoint(3, 3));
        EXPECT_EQ(tool("cmdSetUP")->BorderStyle(), 1);
        EXPECT_EQ(tool("cmdInput")->BorderStyle(), border);
    }
}

// The launcher icons lose their highlight when a tool button is hovered;
// the settings button clears them only when it lights up itself.
TEST_F(ToolButtons, HoverClearsTheLitLauncherIcon) {
    load(0, 1);
    // Qt delivers focus events only within the active window. Without this wait setFocus() would
    // light no icon.
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    const auto lightIcon = [&] {
        // The keyboard moving the focus lights an icon and leaves the tool
        // buttons alone.
        UI(*form).cmdLanch(3)->setFocus(Qt::TabFocusReason);
        // An ASSERT inside a lambda leaves only the lambda. The loop below goes on to the hover
        // even when the icon failed to light.
        ASSERT_EQ(UI(*form).pictureAppIcon(3)->BorderStyle(), 0);
    };
    struct Case {
        const char* name;
        const char* tool;
        bool cleared;
    };
    // The order matters, since all cases run in one window. The first leaves cmdHelp lit for the
    // second, and the third leaves cmdSetUP lit for the fourth, where the icon has to keep its
    // highlight.
    const Case cases[] = {
        {"a button lighting up", "cmdHelp", true},
        {"a button lit already", "cmdHelp", true},
        {"the settings button lighting up", "cmdSetUP", true},
        {"the settings button lit already", "cmdSetUP", false},
        {"the command input button", "cmdInput", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Icon 3 may still hold the focus from the case before, and setting the focus where it
        // already is sends no event. Going by way of icon 0 makes the next step a real change of
        // focus.
        UI(*form).cmdLanch(0)->setFocus(Qt::TabFocusReason);
        lightIcon();
        Hover(tool(c.tool), QPoint(3, 3));
        EXPECT_EQ(UI(*form).pictureAppIcon(3)->BorderStyle(), c.cleared ? 1 : 0);
    }
}

TEST_F(ToolButtons, TheLabelsResetTheHighlight) {
    load(1, 1);
    for (const char* label : {"LabelDrag(0)", "LabelDrag(1)", "labelAppName"}) {
        SCOPED_TRACE(label);
        // Each round lights cmdHelp anew and asserts border 0 before the label is hovered.
        // Otherwise the border 1 left by the round before would make the last check pass with
        // nothing tested.
        Hover(tool("cmdHelp"), QPoint(3, 3));
        Hover(UI(*form).pictureAppIconL(2), QPoint(3, 3));
        Hover(tool("cmdHelp"), QPoint(3, 3));
        ASSERT_EQ(tool("cmdHelp")->BorderStyle(), 0);
        Hover(Find<QLabel>(*form, QString::fromLatin1(label)), QPoint(2, 2));
        EXPECT_EQ(tool("cmdHelp")->BorderStyle(), 1);
    }
}

TEST_F(ToolButtons, PressShowsTheBorderAndAReleaseOutsideDoesNothing) {
    load(0, 1);
    // Lit first, so that the border has to change from 0 to 1 on the press. From the resting look
    // the press would show no difference.
    Hover(tool("cmdDelay"), QPoint(3, 3));
    ASSERT_EQ(tool("cmdDelay")->BorderStyle(), 0);
    QTest::mousePress(tool("cmdDelay"), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(tool("cmdDelay")->BorderStyle(), 1) << "the pressed look";
    const QSize size = tool("cmdDelay")->size();
    // One point beyond each side. Left and top begin outside at -1, but right and bottom only at
    // size + 1, because a release at exactly (width, height) still counts as inside.
    for (const QPoint outside : {QPoint(-1, 3), QPoint(3, -1), QPoint(size.width() + 1, 3),
                                 QPoint(3, size.height() + 1)}) {
        QTest::mouseRelease(tool("cmdDelay"), Qt::LeftButton, {}, outside);
        EXPECT_EQ(form->WindowMode(), kWindowModeLauncher);
        EXPECT_EQ(tool("cmdDelay")->BorderStyle(), 1) << "keeps its border until the next hover";
        // Every release needs a press before it. This one serves the next round, and after the
        // last round it serves the release on the far edge below.
        QTest::mousePress(tool("cmdDelay"), Qt::LeftButton, {}, QPoint(3, 3));
    }
    // The far edge still counts as inside.
    QTest::mouseRelease(tool("cmdDelay"), Qt::LeftButton, {}, QPoint(size.width(), size.height()));
    EXPECT_EQ(form->WindowMode(), kWindowModeStandby);
}

TEST_F(ToolButtons, TheRightButtonOnlyOpensTheDriveMenu) {
    load(0, 0);
    qRegisterMetaType<QMenu*>();
    QSignalSpy opened(form, &frmMain::menuOpened);
    for (const char* name : kTools) {
        if (std::string_view(name) == "cmdExplorer" || !tool(name)->isVisible()) {
            continue;
        }
        SCOPED_TRACE(name);
        // Taken afresh for each button and compared after the click, so a right press that showed
        // the pressed look and left it there would be noticed.
        const std::vector<int> before = Borders(*form);
        QTest::mouseClick(tool(name), Qt::RightButton);
        EXPECT_EQ(opened.count(), 0);
        EXPECT_EQ(Borders(*form), before);
    }
    // The walk clicked cmdLancher and cmdHide too. The unchanged type and the visible window show
    // that the right button set off neither of them.
    EXPECT_EQ(form->WindowMode(), kWindowModeStandby);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(h.host.settingsOpens + h.host.helpOpens + h.host.organiserOpens, 0);
    EXPECT_EQ(h.host.recordingCommandInput.shows, 0);

    QTest::mouseClick(tool("cmdExplorer"), Qt::RightButton);
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened[0][0].value<QMenu*>(), UI(*form).menu("popupDrive"));
    // The right button opens the menu in place of the home folder, so the file manager must not
    // have been asked for anything.
    EXPECT_TRUE(h.fake.fileManager.shown.empty());
}

TEST_F(ToolButtons, TheDragLabelsOpenTheModeMenuOnTheRightButton) {
    load();
    qRegisterMetaType<QMenu*>();
    QSignalSpy opened(form, &frmMain::menuOpened);
    for (int i : {0, 1}) {
        QTest::mousePress(UI(*form).LabelDrag(i), Qt::RightButton);
        QTest::mouseRelease(UI(*form).LabelDrag(i), Qt::RightButton);
    }
    ASSERT_EQ(opened.count(), 2);
    EXPECT_EQ(opened[1][0].value<QMenu*>(), UI(*form).menu("popModeMenu"));
}

TEST_F(ToolButtons, ExplorerOpensTheHomeFolder) {
    h.fake.folders.home = QStringLiteral("/home/ユーザー");
    h.fake.fileManager.result = false;  // a refusal shows nothing
    load();
    click("cmdExplorer");
    EXPECT_EQ(h.fake.fileManager.shown, std::vector<QString>{QStringLiteral("/home/ユーザー")});
    // The press gave the button border 1 and the release inside it lit it again. After a release
    // outside the border would have stayed at 1.
    EXPECT_EQ(tool("cmdExplorer")->BorderStyle(), 0);
    EXPECT_TRUE(h.messages.messages.empty());
}

// The three dialogs: the corner watcher stops and the window leaves the
// topmost band while the dialog is up; both come back afterwards.
TEST_F(ToolButtons, TheDialogsOpenWithTheWatcherStopped) {
    h.set("VIEWMODE", "MainTopMost", QStringLiteral("1"));
    struct Case {
        const char* name;
        int startMode;
        bool topMost;
        int organiser, settings, help;
        bool refreshed;
    };
    const Case cases[] = {
        {"cmdAppReSet", 1, true, 1, 0, 0, true},
        {"cmdAppReSet", 0, true, 1, 0, 0, false},
        {"cmdSetUP", 1, false, 0, 1, 0, false},
        {"cmdHelp", 1, true, 0, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " in type " << c.startMode);
        // A harness for each case, so the counts of opened dialogs start at zero and dialogTopMost
        // holds this case's entry alone.
        MainWindowHarness fresh;
        fresh.set("VIEWMODE", "MainTopMost", QStringLiteral("1"));
        frmMain& f = fresh.load(0, c.startMode);
        ASSERT_TRUE(f.timerEnabled());
        auto topMost = [&] { return WindowPos::IsTopMost(&f); };
        ASSERT_TRUE(topMost());
        // Both flags start as true and are expected false, so the test also fails if the hook
        // below never runs.
        bool watcherDuring = true;
        bool topMostDuring = true;
        // Runs inside the click, while the dialog counts as open. The state in between can be seen
        // only here, because the watcher and the topmost band are back by the time the click
        // returns.
        fresh.host.duringDialog = [&] {
            watcherDuring = f.timerEnabled();
            topMostDuring = topMost();
        };
        const int refreshes = f.refreshCount();
        QTest::mouseClick(UI(f).tool(c.name), Qt::LeftButton);
        EXPECT_EQ(fresh.host.organiserOpens, c.organiser);
        EXPECT_EQ(fresh.host.settingsOpens, c.settings);
        EXPECT_EQ(fresh.host.helpOpens, c.help);
        // Compares the whole list, so it checks that exactly one dialog was opened as well as the
        // flag it got. The settings dialog gets false although the main window is set to be
        // topmost.
        EXPECT_EQ(fresh.host.dialogTopMost, std::vector<bool>{c.topMost});
        EXPECT_FALSE(watcherDuring);
        EXPECT_FALSE(topMostDuring);
        EXPECT_TRUE(f.timerEnabled());
        EXPECT_TRUE(topMost());
        // Only the organiser opened from the launcher type adds a refresh. In the standby type,
        // and after the settings or help dialog, the count stays where it was.
        EXPECT_EQ(f.refreshCount(), refreshes + (c.refreshed ? 1 : 0));
        if (c.refreshed) {
            // The launcher shows the arrangement before the watcher runs
            // again.
            EXPECT_FALSE(f.watcherRanAtRefresh());
        }
    }
}

// A dialog during which the window unloads (the session ends): nothing is
// refreshed and the watcher stays stopped.
TEST_F(ToolButtons, AWindowThatUnloadedDuringTheDialogStaysDown) {
    load(0, 1);
    // Unloads from within the dialog, so the click handler comes back from it to a window that is
    // already down and must not start the watcher again.
    h.host.duringDialog = [&] { ASSERT_TRUE(form->Unload()); };
    const int refreshes = form->refreshCount();
    click("cmdAppReSet");
    EXPECT_TRUE(form->isUnloaded());
    EXPECT_FALSE(form->timerEnabled());
    EXPECT_EQ(form->refreshCount(), refreshes);
}

TEST_F(ToolButtons, TheTypeButtons) {
    load(0, 0);
    ASSERT_TRUE(tool("cmdLancher")->isVisible());
    int refreshes = form->refreshCount();
    click("cmdLancher");
    EXPECT_EQ(form->WindowMode(), kWindowModeLauncher);
    EXPECT_EQ(form->refreshCount(), refreshes + 1) << "the launcher shows its page";
    ASSERT_TRUE(tool("cmdDelay")->isVisible());
    // Read again because the switch to the launcher has just raised the count. Going back to
    // standby must leave this new value alone.
    refreshes = form->refreshCount();
    click("cmdDelay");
    EXPECT_EQ(form->WindowMode(), kWindowModeStandby);
    EXPECT_EQ(form->refreshCount(), refreshes);
}

TEST_F(ToolButtons, HideGoesToTheBottomAndHidesWhileSomethingCanBringItBack) {
    struct Case {
        const char* name;
        const char* mouseView;
        const char* hotKey;
        bool hides;
    };
    // The corner and the hot key's code are stored in every case, so only the two switches in this
    // table decide whether something can bring the window back.
    const Case cases[] = {
        {"the corner watcher", "1", "0", true},
        {"the show/hide hot key", "0", "1", true},
        {"nothing brings it back", "0", "0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindowHarness fresh;
        fresh.set("VIEWMODE", "MouseView", QString::fromLatin1(c.mouseView));
        fresh.set("VIEWMODE", "MouseViewPos_2", QStringLiteral("1"));
        fresh.set("HOTKEY", "USE_HOTKEY_VIEWMODE", QString::fromLatin1(c.hotKey));
        fresh.set("HOTKEY", "HOTKEY_VIEWMODE", QStringLiteral("72"));
        frmMain& f = fresh.load();
        PictureBox* hide = UI(f).tool("cmdHide");
        EXPECT_EQ(hide->toolTip(), QStringLiteral("隠す"));
        Hover(hide, QPoint(3, 3));
        // The hover obeys the same condition as the click: where the window could not be brought
        // back, the button stays at border 1 and the click leaves the window visible.
        EXPECT_EQ(hide->BorderStyle(), c.hides ? 0 : 1)
            << "no highlight while hiding is impossible";
        QTest::mouseClick(hide, Qt::LeftButton);
        EXPECT_EQ(f.isVisible(), !c.hides);
    }
}

// cmdInput's border mirrors the command input window: a real one here,
// loaded and unloaded through the program's own holder.
TEST_F(ToolButtons, CmdInputClosesAnOpenWindowAndOpensAClosedOne) {
    CommandWindowRoute route(h);
    load();
    QApplication::setActiveWindow(form);
    click("cmdInput");
    ASSERT_TRUE(route.port->IsVisible());
    EXPECT_EQ(tool("cmdInput")->BorderStyle(), 1);
    // The input box can hold the focus only once its window is active, which may take a few turns
    // of the event loop.
    ASSERT_TRUE(QTest::qWaitForWindowActive(route.window()));
    EXPECT_TRUE(route.window()->comboInput->hasFocus());
    click("cmdInput");
    // The second click unloads the window and does not merely hide it. The third therefore has to
    // load a new one, and the border goes 1, 0, 1 along with it.
    EXPECT_FALSE(route.port->IsLoaded());
    EXPECT_EQ(tool("cmdInput")->BorderStyle(), 0);
    click("cmdInput");
    EXPECT_TRUE(route.port->IsVisible());
    EXPECT_EQ(tool("cmdInput")->BorderStyle(), 1);
}

// ---------------------------------------------------------------------------
// Dragging by the drag labels

// A main window with a panel at the bottom of the offscreen screen, a spy
// in front of its procedure, and a drag driven by events queued before the
// press (the press runs the move loop until the release).
struct Drag : ToolButtons {
    QSize screen;
    static constexpr int kPanel = 30;
    // Created only after loading, as it needs the window. As a member of the derived fixture it is
    // destroyed before the harness in the base, so the window's former procedure is put back in
    // time.
    std::unique_ptr<MessageSpy> spy;

    frmMain& loadWithPanel(bool DoNotMove) {
        h.set("VIEWMODE", "DoNotMove", QString::fromLatin1(DoNotMove ? "1" : "0"));
        screen = QGuiApplication::primaryScreen()->size();
        h.fake.desktop.screen = {screen.width(), screen.height()};
        // The panel reaches 2 pixels past the screen at the left, right and bottom. Only its top
        // edge limits the window: on a screen 600 high it lies at 570.
        h.fake.desktop.addTaskBar(
            77, {-2, screen.height() - kPanel, screen.width() + 2, screen.height() + 2});
        frmMain& f = load(1, 0);
        spy = std::make_unique<MessageSpy>(&f);
        return f;
    }
    QLabel* label() const { return UI(*form).LabelDrag(1); }
    // A move of the pointer to global during the drag, as the grab delivers it.
    void moveTo(QPoint global) {
        // The local position is worked out anew for each event, because the label travels with the
        // window. The left button is reported as held, which keeps the drag going. sendEvent()
        // returns after the event is handled, so a test can read the window's position straight
        // away.
        QMouseEvent move(QEvent::MouseMove, QPointF(label()->mapFromGlobal(global)),
                         QPointF(global), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(label(), &move);
    }
    void releaseAt(QPoint global) {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(label()->mapFromGlobal(global)),
                            QPointF(global), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(label(), &release);
    }
    // Presses the label at local point 5, 5 and runs during() inside the
    // move loop; returns the press's global position.
    QPoint drag(const std::function<void(QPoint press)>& during) {
        const QPoint press = label()->mapToGlobal(QPoint(5, 5));
        // Queued before the press because mousePress() does not return while the move loop runs;
        // the loop itself then fires the timer. For the same reason during() may be captured by
        // reference, and it has to end the drag itself.
        QTimer::singleShot(0, form, [&during, press] { during(press); });
        QTest::mousePress(label(), Qt::LeftButton, {}, QPoint(5, 5));
        return press;
    }
    // Keeps just the two messages that tell of a finished move, in the order they came, so tests
    // can compare both their number and their sequence.
    std::vector<qint32> moveMessages() const {
        std::vector<qint32> found;
        for (const MessageSpy::Message& m : spy->messages) {
            if (m.uMsg == WindowMessage::WM_MOVE || m.uMsg == WindowMessage::WM_EXITSIZEMOVE) {
                found.push_back(m.uMsg);
            }
        }
        return found;
    }
};

TEST_F(Drag, TheWindowFollowsThePointerAndIsPlacedOnceAfterTheRelease) {
    loadWithPanel(false);
    form->move(100, 100);
    // Drops whatever the placing above caused, so that only the drag's own messages are counted.
    spy->messages.clear();
    std::vector<QPoint> during;
    bool grabbedDuring = false;
    drag([&](QPoint press) {
        grabbedDuring = h.fake.formWindows.grabbed == std::vector<QWidget*>{form};
        for (const QPoint step : {QPoint(10, 5), QPoint(40, 30), QPoint(120, 80)}) {
            moveTo(press + step);
            during.push_back(form->pos());
        }
        EXPECT_TRUE(moveMessages().empty()) << "no WM_MOVE while the user drags";
        releaseAt(press + QPoint(130, 90));
    });
    EXPECT_TRUE(grabbedDuring);
    EXPECT_TRUE(h.fake.formWindows.grabbed.empty()) << "the grab ends with the drag";
    // Each step counts from the press and not from the step before: the window started at (100,
    // 100), so (40, 30) gives (140, 130).
    EXPECT_EQ(during, (std::vector<QPoint>{{110, 105}, {140, 130}, {220, 180}}));
    // The release point counts as well: 100 + 130 and 100 + 90, beyond the last move's (220, 180).
    EXPECT_EQ(form->pos(), QPoint(230, 190));
    EXPECT_EQ(moveMessages(),
              (std::vector<qint32>{WindowMessage::WM_MOVE, WindowMessage::WM_EXITSIZEMOVE}));
}

TEST_F(Drag, WithDoNotMoveItEndsInTheNearestCornerBesideThePanel) {
    loadWithPanel(true);
    // From the origin the window's position equals the distance dragged, so target serves both as
    // the step and as the expected position.
    form->move(0, 0);
    drag([&](QPoint press) {
        // Dropped with its centre right of and below the middle.
        const QPoint target(screen.width() / 2 + 10, screen.height() / 2 + 10);
        moveTo(press + target);
        EXPECT_EQ(form->pos(), target) << "the snap waits for the drop";
        releaseAt(press + target);
    });
    // The bottom right corner of the space above the panel: the window's lower edge touches the
    // panel's top and its right edge the screen's.
    EXPECT_EQ(form->pos(),
              QPoint(screen.width() - form->width(), screen.height() - kPanel - form->height()));
}

TEST_F(Drag, ADragNeverTakesTheWindowUnderThePanelOrOffTheScreen) {
    loadWithPanel(false);
    form->move(100, 100);
    std::vector<QPoint> during;
    drag([&](QPoint press) {
        for (const QPoint step : {QPoint(0, 2000), QPoint(-500, -500), QPoint(3000, 0)}) {
            moveTo(press + step);
            during.push_back(form->pos());
        }
        releaseAt(press + QPoint(3000, 0));
    });
    const int bottom = screen.height() - kPanel - form->height();
    const int right = screen.width() - form->width();
    // The third step ends at y 100 although the second had pushed the window to (0, 0). The
    // position is reckoned from the start of the drag each time, so a stop at an edge does not
    // shift later moves.
    EXPECT_EQ(during, (std::vector<QPoint>{{100, bottom}, {0, 0}, {right, 100}}));
}

TEST_F(Drag, EscapePutsItBackWhereItStarted) {
    loadWithPanel(false);
    form->move(100, 100);
    spy->messages.clear();
    drag([&](QPoint press) {
        moveTo(press + QPoint(200, 150));
        ASSERT_EQ(form->pos(), QPoint(300, 250));
        // The key goes to whichever control has the focus; the drag takes it.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Sent to the other drag label than the one pressed, to show that the key ends the drag
        // wherever it arrives.
        QApplication::sendEvent(UI(*form).LabelDrag(0), &escape);
        // Moves after the end are the window's own again.
        moveTo(press + QPoint(20, 20));
    });
    // If the drag were still running, the last move would have put the window at (120, 120).
    EXPECT_EQ(form->pos(), QPoint(100, 100));
    EXPECT_EQ(moveMessages(), std::vector<qint32>{WindowMessage::WM_EXITSIZEMOVE})
        << "back where it was: no move to report";
    EXPECT_TRUE(h.fake.formWindows.grabbed.empty());
}

TEST_F(Drag, AWindowHiddenDuringTheDragStaysHidden) {
    loadWithPanel(false);
    form->move(100, 100);
    spy->messages.clear();
    drag([&](QPoint press) {
        moveTo(press + QPoint(50, 50));
        // No release follows: hiding alone has to end the move loop, or the press in drag() would
        // not return.
        form->hide();  // the show/hide hot key
    });
    EXPECT_FALSE(form->isVisible());
    // Unlike Escape, which still reports WM_EXITSIZEMOVE, a drag ended by hiding sends neither
    // message.
    EXPECT_TRUE(moveMessages().empty());
    EXPECT_TRUE(h.fake.formWindows.grabbed.empty());
}

TEST_F(Drag, WithoutTheGrabTheMovesThatArriveStillDrag) {
    loadWithPanel(false);
    h.fake.formWindows.grantGrab = false;
    form->move(100, 100);
    drag([&](QPoint press) {
        moveTo(press + QPoint(30, 40));
        // The release went elsewhere: the next move comes without the button.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(press + QPoint(60, 60)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(label(), &move);
    });
    // 100 + 30 and 100 + 40. The move without the button ends the drag and is not followed;
    // otherwise the window would stand at (160, 160).
    EXPECT_EQ(form->pos(), QPoint(130, 140));
}

}  // namespace
}  // namespace tovix
