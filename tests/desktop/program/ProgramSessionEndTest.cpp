// The real program asked to end (SIGTERM, as a session does) while its
// settings file cannot be written or read: it saves when it can, shows one
// message, never ends unsaved while a save could still succeed, and can
// always be ended, saying what it could not save.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <optional>
#include <vector>

#include "ProgramStore.h"
#include "RunTool.h"
#include "RunningProgram.h"
#include "WaitUntil.h"
#include "WriteProtectedFolder.h"
#include "X11TestClient.h"

namespace tovix {
namespace {

// The third icon's middle, in the main window of the compact style: icons
// of 32 pixels in a row below the 24 pixels of the tool bar.
constexpr int kIconX = 2 * 32 + 16;
constexpr int kIconY = 24 + 16;

const QString kNotSaved = QStringLiteral("tovixlanch: 設定を保存できませんでした。");

struct ProgramSessionEnd : ::testing::Test {
    X11TestClient x;
    std::optional<RunningProgram> program;
    xcb_window_t mainWindow = XCB_WINDOW_NONE;
    WriteProtectedFolder readOnly{QFileInfo(StorePath()).path()};
    // Slot 3 leaves this file behind when it runs.
    const QString ran =
        qEnvironmentVariable("TOVIX_TEST_ROOT") + QStringLiteral("/ran-") +
        QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());

    void SetUp() override { ASSERT_TRUE(x.connected()); }
    void TearDown() override { readOnly.release(); }

    // A store whose slot 3 leaves the file ran behind.
    void Seed() {
        SeedStore(QByteArray("[Password]\nVersion=1.10\n[USERCOMMAND_1]\nNAME_3=touch\n"
                             "CMD_3=TOUCH\nRUN_3=/usr/bin/touch ") +
                  QFile::encodeName(ran) + "\n");
        QFile::remove(ran);
    }
    // Starts the program; the main window is its window of the compact
    // style's width. Unless the load shows a message, also waits until the
    // load is over (the window shows before the load's last steps): a run
    // from slot 3 is carried out only by the program's own event loop, and
    // its history entry has reached the file.
    void Start(bool loadShowsAMessage = false) {
        program.emplace();
        mainWindow = XCB_WINDOW_NONE;
        ASSERT_TRUE(program->start());
        ASSERT_TRUE(WaitUntil([&] {
            for (xcb_window_t window : x.windowsOfClass(RunningProgram::kWindowClass)) {
                const std::optional<QRect> rect = x.rootGeometry(window);
                if (x.viewable(window) && rect && rect->width() == RunningProgram::kCompactWidth) {
                    mainWindow = window;
                    return true;
                }
            }
            return !program->running();
        }));
        ASSERT_NE(mainWindow, XCB_WINDOW_NONE) << program->describe();
        if (!loadShowsAMessage) {
            ASSERT_TRUE(RunSlot3());
            ASSERT_TRUE(
                WaitUntil([] { return Stored("HISTORY", "1") != QStringLiteral("<missing>"); }));
            QFile::remove(ran);
        }
    }
    // A click on slot 3's icon, and the file it leaves behind. A click
    // that comes while a closed message box's own loop is still ending is
    // taken while the closing it belonged to is not yet called off, and
    // runs nothing; so a click that ran nothing within 3 s is made
    // again, a few times (a box that stays swallows every one).
    ::testing::AssertionResult RunSlot3() {
        for (int click = 0; click < 4; ++click) {
            if (!RunTool(QStringLiteral("xdotool"),
                         {QStringLiteral("mousemove"), QStringLiteral("--window"),
                          QString::number(mainWindow), QString::number(kIconX),
                          QString::number(kIconY), QStringLiteral("click"), QStringLiteral("1")})) {
                return ::testing::AssertionFailure() << "xdotool failed";
            }
            if (WaitUntil([&] { return QFileInfo::exists(ran); }, 3000)) {
                return ::testing::AssertionSuccess();
            }
        }
        return ::testing::AssertionFailure()
               << "the clicks ran nothing: a message box holds the program; "
               << program->describe();
    }
    // The program's viewable windows other than its main window: its
    // message boxes.
    std::vector<xcb_window_t> Boxes() const {
        std::vector<xcb_window_t> boxes;
        for (xcb_window_t window : x.windowsOfClass(RunningProgram::kWindowClass)) {
            if (window != mainWindow && x.viewable(window)) {
                boxes.push_back(window);
            }
        }
        return boxes;
    }
    // The one message box, once it shows and has the focus.
    std::optional<xcb_window_t> WaitForBox() {
        std::optional<xcb_window_t> box;
        WaitUntil([&] {
            const std::vector<xcb_window_t> boxes = Boxes();
            if (boxes.size() == 1 && x.activeWindow() == boxes.front()) {
                box = boxes.front();
            }
            return box || !program->running();
        });
        EXPECT_TRUE(box) << "no message box; " << program->describe();
        return box;
    }
    static void PressOk() {
        ASSERT_TRUE(
            RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")}));
    }
    // The program stands open with no message box: a click on slot 3's
    // icon runs it (a modal box would swallow the click).
    ::testing::AssertionResult RunsWithoutABox() {
        if (!WaitUntil([&] { return Boxes().empty() && x.viewable(mainWindow); })) {
            return ::testing::AssertionFailure() << "a message box stays; " << program->describe();
        }
        if (::testing::AssertionResult ran = RunSlot3(); !ran) {
            return ran;
        }
        if (!Boxes().empty()) {
            return ::testing::AssertionFailure() << "a second message box came up";
        }
        return ::testing::AssertionSuccess();
    }
    QString Said() { return QString::fromLocal8Bit(program->standardError()); }
    // The unsaved sections named on standard error, the file too.
    ::testing::AssertionResult SaidWhatWasNotSaved() {
        if (!WaitUntil([&] { return Said().contains(kNotSaved); })) {
            return ::testing::AssertionFailure() << "nothing said; " << program->describe();
        }
        const QString said = Said();
        if (!said.contains(StorePath()) || !said.contains(QStringLiteral("WINDOW")) ||
            !said.contains(QStringLiteral("RUNDATA"))) {
            return ::testing::AssertionFailure() << said.toStdString();
        }
        return ::testing::AssertionSuccess();
    }
};

// A store that cannot be written: the closing's message shows once and the
// program keeps running; once the store can be written, the next request
// saves and ends.
TEST_F(ProgramSessionEnd, AStoreThatCannotBeWrittenGetsOneMessageAndTheProgramRunsOn) {
    Seed();
    Start();
    if (!readOnly.protect()) {
        GTEST_SKIP() << kCannotProtect;
    }
    program->sendTerm();
    ASSERT_TRUE(WaitForBox());
    PressOk();
    EXPECT_TRUE(RunsWithoutABox());
    EXPECT_TRUE(program->running());
    EXPECT_EQ(Stored("WINDOW", "MAIN_LEFT"), QStringLiteral("<missing>"));

    readOnly.release();
    EXPECT_TRUE(program->terminate());
    EXPECT_NE(Stored("WINDOW", "MAIN_LEFT"), QStringLiteral("<missing>"));
    EXPECT_NE(Stored("RUNDATA", "AddExe"), QStringLiteral("<missing>"));
    EXPECT_FALSE(Said().contains(kNotSaved)) << Said().toStdString();
}

// A second request while the closing's message is up ends the program:
// saved, when the store can be written again by then; otherwise unsaved,
// with status 1 and word of what was not saved.
TEST_F(ProgramSessionEnd, ASecondRequestDuringTheMessageEndsTheProgram) {
    for (const bool writableAgain : {true, false}) {
        SCOPED_TRACE(writableAgain ? "the store writable again" : "the store still read-only");
        Seed();
        Start();
        if (!readOnly.protect()) {
            GTEST_SKIP() << kCannotProtect;
        }
        program->sendTerm();
        ASSERT_TRUE(WaitForBox());
        if (writableAgain) {
            readOnly.release();
        }
        program->sendTerm();
        if (writableAgain) {
            EXPECT_TRUE(program->waitForExit());
            EXPECT_FALSE(Said().contains(kNotSaved)) << Said().toStdString();
            EXPECT_NE(Stored("WINDOW", "MAIN_LEFT"), QStringLiteral("<missing>"));
            EXPECT_NE(Stored("RUNDATA", "AddExe"), QStringLiteral("<missing>"));
        } else {
            EXPECT_TRUE(program->waitForExitCode(1));
            EXPECT_TRUE(SaidWhatWasNotSaved());
            readOnly.release();
            EXPECT_EQ(Stored("WINDOW", "MAIN_LEFT"), QStringLiteral("<missing>"));
        }
    }
}

// A store that cannot be read (a link to itself) can never be saved to: a
// request ends the program after saying what was not saved, on standard
// error and in one message box, which it ends from, or a second request
// ends it at once. A request during the load's message waits for the load.
TEST_F(ProgramSessionEnd, AStoreThatCannotBeReadEndsAfterSayingWhatWasNotSaved) {
    struct Case {
        const char* name;
        bool fromTheStart;
        bool secondRequest;
    };
    const Case cases[] = {
        {"the link made while it runs, the message closed", false, false},
        {"the link made while it runs, a second request during the message", false, true},
        {"the link there from the start, a request during the load's message", true, false},
    };
    const auto makeLoop = [] {
        QFile::remove(StorePath());
        return QFile::link(QStringLiteral("TovixLanch.ini"), StorePath());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Seed();
        if (c.fromTheStart) {
            ASSERT_TRUE(makeLoop());
        }
        Start(c.fromTheStart);
        if (c.fromTheStart) {
            // The load reports the file it cannot read; the request waits.
            ASSERT_TRUE(WaitForBox());
            program->sendTerm();
            PressOk();
        } else {
            ASSERT_TRUE(makeLoop());
            program->sendTerm();
        }
        ASSERT_TRUE(WaitForBox());
        EXPECT_TRUE(SaidWhatWasNotSaved());
        if (c.secondRequest) {
            program->sendTerm();
        } else {
            PressOk();
        }
        EXPECT_TRUE(program->waitForExitCode(1));
        EXPECT_TRUE(QFileInfo(StorePath()).isSymLink());
    }
}

}  // namespace
}  // namespace tovix
