// What each hot key does to the main window and the command input window,
// against a recording stand-in for both.
#include <gtest/gtest.h>

#include <QStringList>

#include "mainwindow/HotKeyActions.h"

namespace tovix {
namespace {

// Sends hot key identifiers to HandleHotKey and compares the ordered log of what it does to a
// target. The recorder answers the questions from its fields, and its commands change those same
// fields, so a second press in one test meets the state that the first one left. Questions leave
// no trace in the log, so the tests fix the order of the effects but not how often the state is
// asked.
class Recorder final : public HotKeyTarget {
  public:
    bool visible = true;
    bool enabled = true;
    std::int16_t mode = 0;
    bool commandLoaded = false;
    bool commandVisible = false;
    QStringList log;

    bool MainVisible() override { return visible; }
    bool MainEnabled() override { return enabled; }
    void ShowMain() override {
        visible = true;
        log << "show";
    }
    void HideMain() override {
        visible = false;
        log << "hide";
    }
    void FocusMain(std::uint32_t t) override { log << QStringLiteral("focus %1").arg(t); }
    std::int16_t WindowMode() override { return mode; }
    void ChangeWindowType(std::int16_t m) override {
        mode = m;
        log << QStringLiteral("type %1").arg(m);
    }
    void MainFormMoved() override { log << "moved"; }
    void MainTopMost() override { log << "topmost"; }
    void LoadCommandInput() override {
        // A repeated load stays out of the log, so an expected log without "load command" does not
        // prove that the handler skipped the call.
        if (!commandLoaded) {
            log << "load command";
        }
        commandLoaded = true;
    }
    // Both flags have to be set. Showing without loading first would leave this false, and the
    // next press would show the window again instead of unloading it.
    bool CommandInputVisible() override { return commandLoaded && commandVisible; }
    void CommandInputFormMoved() override { log << "command moved"; }
    void ShowCommandInput(std::uint32_t t) override {
        commandVisible = true;
        log << QStringLiteral("show command %1").arg(t);
    }
    void CommandInputTopMost() override { log << "command topmost"; }
    void UnloadCommandInput() override {
        commandLoaded = false;
        commandVisible = false;
        log << "unload command";
    }
};

// The first press passes its number on with the focus; the second finds visible set by ShowMain
// and only hides, so 78 appears nowhere.
TEST(HotKey512, HiddenIsShownWithTheFocusThenHiddenAgain) {
    Recorder r;
    r.visible = false;
    HandleHotKey(512, 77, r);
    EXPECT_EQ(r.log, (QStringList{"show", "focus 77"}));
    r.log.clear();
    HandleHotKey(512, 78, r);
    EXPECT_EQ(r.log, (QStringList{"hide"}));
    EXPECT_FALSE(r.visible);
}

struct TypeCase {
    const char* name;
    bool visible;
    bool enabled;
    std::int16_t mode;
    QStringList log;
    std::int16_t modeAfter;
};

// Only modes 0 and 1 swap, and only while the window is visible. Mode 255 gets neither a type
// change nor a show, and a disabled window loses just the focus step.
TEST(HotKey513, SwitchesAVisibleWindowAndOnlyShowsAHiddenOne) {
    const TypeCase cases[] = {
        {"hidden: only shown", false, true, 0, {"show", "focus 5", "moved", "topmost"}, 0},
        {"standby to launcher",
         true,
         true,
         0,
         {"type 1", "show", "focus 5", "moved", "topmost"},
         1},
        {"launcher to standby",
         true,
         true,
         1,
         {"type 0", "show", "focus 5", "moved", "topmost"},
         0},
        {"disabled: no focus", true, false, 1, {"type 0", "show", "moved", "topmost"}, 0},
        {"no type yet: placed only", true, true, 255, {"focus 5", "moved", "topmost"}, 255},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder r;
        r.visible = c.visible;
        r.enabled = c.enabled;
        r.mode = c.mode;
        HandleHotKey(513, 5, r);
        EXPECT_EQ(r.log, c.log);
        EXPECT_EQ(r.mode, c.modeAfter);
    }
}

// The window is moved before it is shown and put on top afterwards. The first press leaves both
// command flags set, which is why the second one unloads.
TEST(HotKey514, OpensPlacedAndOnTopThenCloses) {
    Recorder r;
    HandleHotKey(514, 9, r);
    EXPECT_EQ(r.log,
              (QStringList{"load command", "command moved", "show command 9", "command topmost"}));
    r.log.clear();
    HandleHotKey(514, 10, r);
    EXPECT_EQ(r.log, (QStringList{"unload command"}));
    // Loaded but not shown (as during a drop): it is shown, not unloaded.
    r.log.clear();
    // The unload before cleared both flags, so setting this one alone makes the window loaded but
    // not visible.
    r.commandLoaded = true;
    HandleHotKey(514, 11, r);
    EXPECT_EQ(r.log, (QStringList{"command moved", "show command 11", "command topmost"}));
}

TEST(HotKeyOther, AnotherIdentifierChangesNothing) {
    Recorder r;
    // 511 and 515 lie just outside the handled range of 512 to 514. One recorder serves all four
    // calls, so a single stray effect fails the test.
    for (int id : {0, 511, 515, -1}) {
        HandleHotKey(id, 1, r);
    }
    EXPECT_TRUE(r.log.isEmpty());
}

}  // namespace
}  // namespace tovix
