// The real tovixlanch on the private test desktop: the launcher menu
// driven with the pointer and the keyboard, and files dragged onto the main
// window by another X client (XDND), checked by what the program starts,
// what it writes to its settings file and how its window ends up.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QUuid>
#include <algorithm>

#include "LaunchTestSupport.h"
#include "ProgramStore.h"
#include "RunTool.h"
#include "RunningProgram.h"
#include "WaitUntil.h"
#include "X11TestClient.h"
#include "XdndSource.h"

namespace tovix {

// Readable failures for argument vectors.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// The controls' centres in the main window's pixels (96 dots per inch).
QPoint LargeButton(int i) {
    return {96, 60 + 24 * i};
}
QPoint CompactIcon(int i) {
    return {32 * (i % 5) + 16, 24 + 32 * (i / 5) + 16};
}
constexpr QPoint kCompactPageLabel{172, 32};
constexpr QPoint kLabelDrag0{8, 6};
constexpr QPoint kSetupButton{76, 12};

bool Xdo(const QStringList& arguments) {
    return RunTool(QStringLiteral("xdotool"), arguments);
}

struct MenusAndDrops : ::testing::Test {
    X11TestClient x;
    RunningProgram program;
    xcb_window_t main = XCB_WINDOW_NONE;
    std::vector<xcb_window_t> started;

    void SetUp() override { ASSERT_TRUE(x.connected()); }
    void TearDown() override {
        for (xcb_window_t window : started) {
            xcb_kill_client(x.connection(), window);
        }
        xcb_flush(x.connection());
    }

    // A store with the data marker and the given settings, written through
    // the store itself so that any text reads back exactly.
    struct Setting {
        const char* section;
        const char* key;
        QString value;
    };
    void seed(const std::vector<Setting>& settings) {
        SeedStore(
            "[Password]\nVersion=1.10\n[STARTDATA]\nStartMode=1\nStartPos=0\n"
            "[HOTKEY]\nHOTKEY_ERRORWARNING=0\n");
        SettingsStore store(StorePath());
        SettingsStore::Batch batch(store);
        for (const Setting& s : settings) {
            store.WriteSetting(QString::fromLatin1(s.section), QString::fromLatin1(s.key), s.value);
        }
    }
    // Starts the program and waits for its window to stand still in the
    // top-left corner with the given size.
    void start(QSize size) {
        program.start();
        const std::optional<xcb_window_t> window = program.waitForWindow(x);
        ASSERT_TRUE(window);
        main = *window;
        const QRect work = x.workArea();
        ASSERT_TRUE(WaitUntil([&] { return x.rootGeometry(main) == QRect(work.topLeft(), size); }));
    }
    QPoint onMain(QPoint offset) const {
        return x.rootGeometry(main).value_or(QRect()).topLeft() + offset;
    }
    void click(QPoint rootPosition, int button) {
        ASSERT_TRUE(Xdo({QStringLiteral("mousemove"), QString::number(rootPosition.x()),
                         QString::number(rootPosition.y())}));
        ASSERT_TRUE(Xdo({QStringLiteral("click"), QString::number(button)}));
    }
    void keys(const QStringList& names) {
        QStringList arguments{QStringLiteral("key")};
        arguments << names;
        ASSERT_TRUE(Xdo(arguments));
    }
    // A window of the program other than the main window, once one shows
    // and has the keyboard.
    xcb_window_t waitForFocusedWindow(const QString& title = {}) {
        xcb_window_t found = XCB_WINDOW_NONE;
        WaitUntil([&] {
            for (xcb_window_t w : x.windowsOfClass(RunningProgram::kWindowClass)) {
                if (w != main && x.viewable(w) && x.inputFocus() == w &&
                    (title.isEmpty() || x.clientNamed(title) == w)) {
                    found = w;
                    return true;
                }
            }
            return false;
        });
        return found;
    }
    // The record a recorder started by the program writes, once there;
    // removed so that the next run writes it anew.
    std::optional<QStringList> takeRecord(const QString& file) {
        std::optional<QStringList> record = test::waitForRecord(file);
        QFile::remove(file);
        return record;
    }
};

TEST_F(MenusAndDrops, TheOpenMenuStartsMinimisedThenStandbyAndHidden) {
    const QString title =
        QStringLiteral("menu-minimised-") + QUuid::createUuid().toString(QUuid::Id128);
    seed({{"VIEWMODE", "LanchMode", QStringLiteral("0")},
          {"RUNDATA", "DelayAfterRun", QStringLiteral("1")},
          {"RUNDATA", "HideAfterRun", QStringLiteral("1")},
          // The way back: the show/hide hot key (CTRL+ALT+Q).
          {"HOTKEY", "USE_HOTKEY_VIEWMODE", QStringLiteral("1")},
          {"HOTKEY", "HOTKEY_VIEWMODE", QStringLiteral("81")},
          {"USERCOMMAND_1", "NAME_1", QStringLiteral("窓")},
          {"USERCOMMAND_1", "RUN_1", test::plainWindowProgram() + u' ' + title}});
    start({186, 287});

    // Right click on the button, then 開く > 最小化した状態で開く by the keyboard.
    click(onMain(LargeButton(0)), 3);
    ASSERT_TRUE(WaitUntil([&] { return x.openMenus(RunningProgram::kWindowClass).size() == 1; }));
    keys({QStringLiteral("Down"), QStringLiteral("Right")});
    ASSERT_TRUE(WaitUntil([&] { return x.openMenus(RunningProgram::kWindowClass).size() == 2; }));
    keys({QStringLiteral("Down"), QStringLiteral("Return")});

    xcb_window_t window = XCB_WINDOW_NONE;
    ASSERT_TRUE(WaitUntil([&] { return (window = x.clientNamed(title)) != 0; }));
    started.push_back(window);
    EXPECT_TRUE(WaitUntil([&] {
        const std::vector<QByteArray> state = x.netWmState(window);
        return std::find(state.begin(), state.end(), "_NET_WM_STATE_HIDDEN") != state.end();
    }));
    // The launcher went to standby, then hid.
    EXPECT_TRUE(WaitUntil([&] {
        const auto g = x.geometry(main);
        return !x.viewable(main) && g && g->height == 24;
    }));
    ASSERT_TRUE(program.terminate());
}

TEST_F(MenusAndDrops, DeletingSlot57AsksAndRemovesItsKeysFromTheSecondSection) {
    const std::vector<Setting> settings = {
        {"VIEWMODE", "LanchMode", QStringLiteral("1")},
        {"USERCOMMAND_2", "NAME_57", QStringLiteral("五十七")},
        {"USERCOMMAND_2", "CMD_57", QStringLiteral("FIFTYSEVEN")},
        {"USERCOMMAND_2", "RUN_57", QStringLiteral("/bin/true")},
        {"USERCOMMAND_2", "NAME_58", QStringLiteral("五十八")},
        {"USERCOMMAND_2", "CMD_58", QStringLiteral("FIFTYEIGHT")},
        {"USERCOMMAND_2", "RUN_58", QStringLiteral("/bin/true")}};
    seed(settings);
    start({186, 109});

    // Page 6 by five left clicks on the page label, then the menu of
    // position 6: slot 57.
    for (int i = 0; i < 5; ++i) {
        click(onMain(kCompactPageLabel), 1);
    }
    click(onMain(CompactIcon(6)), 3);
    ASSERT_TRUE(WaitUntil([&] { return x.openMenus(RunningProgram::kWindowClass).size() == 1; }));
    keys({QStringLiteral("d")});                         // 登録内容削除(&D)
    ASSERT_NE(waitForFocusedWindow(), XCB_WINDOW_NONE);  // the question
    keys({QStringLiteral("Return")});                    // Yes

    EXPECT_TRUE(WaitUntil([&] { return Stored("USERCOMMAND_2", "NAME_57") == "<missing>"; }));
    EXPECT_EQ(Stored("USERCOMMAND_2", "CMD_57"), QStringLiteral("<missing>"));
    EXPECT_EQ(Stored("USERCOMMAND_2", "RUN_57"), QStringLiteral("<missing>"));
    EXPECT_EQ(Stored("USERCOMMAND_2", "NAME_58"), QStringLiteral("五十八"));
    EXPECT_EQ(Stored("USERCOMMAND_2", "CMD_58"), QStringLiteral("FIFTYEIGHT"));
    ASSERT_TRUE(program.terminate());
}

TEST_F(MenusAndDrops, FilesDraggedFromAnotherClient) {
    const QString folder = test::makeFolder(QStringLiteral("dropped"));
    // A file whose name a shell or an argument splitter would take apart.
    const QString awkward = folder + QStringLiteral("/a b \"q\" --output=x.txt");
    {
        QFile file(awkward);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Two drops joined without a blank name a program: the folder "dir"
    // and the program "rec" give dir + the folder's path + "/rec".
    const QString first = folder + QStringLiteral("/dir");
    const QString second = folder + QStringLiteral("/rec");
    const QString joined = first + second;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(joined).path()));
    ASSERT_TRUE(QFile::link(test::recorderProgram(), second));
    ASSERT_TRUE(QFile::link(test::recorderProgram(), joined));
    const QString record = test::expectRecord(QStringLiteral("drops"));

    seed({{"VIEWMODE", "LanchMode", QStringLiteral("0")},
          {"USERCOMMAND_1", "NAME_1", QStringLiteral("記録")},
          {"USERCOMMAND_1", "CMD_1", QStringLiteral("REC")},
          {"USERCOMMAND_1", "RUN_1", test::recorderProgram()}});
    start({186, 287});
    XdndSource source;
    ASSERT_TRUE(source.connected());

    // Onto a registered button: its program with exactly one argument, the file.
    XdndSource::Outcome outcome = source.Drop(onMain(LargeButton(0)), XdndSource::Files({awkward}));
    ASSERT_TRUE(outcome.targetFound);
    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(outcome.statusAction, QByteArrayLiteral("XdndActionLink"));
    EXPECT_TRUE(outcome.finished && outcome.succeeded);
    EXPECT_EQ(takeRecord(record), (QStringList{test::recorderProgram(), awkward}));

    // Text is refused everywhere.
    for (const QPoint at : {LargeButton(0), kLabelDrag0, kSetupButton}) {
        const XdndSource::Outcome text =
            source.Drop(onMain(at), XdndSource::Text(QStringLiteral("file://") + awkward));
        EXPECT_TRUE(text.targetFound);
        EXPECT_FALSE(text.accepted) << at.x() << "," << at.y();
    }

    // Onto an empty slot: the registration dialog with the file.
    outcome = source.Drop(onMain(LargeButton(1)), XdndSource::Files({awkward}));
    EXPECT_TRUE(outcome.accepted && outcome.succeeded);
    ASSERT_NE(waitForFocusedWindow(QStringLiteral("アプリケーションの登録")), XCB_WINDOW_NONE);
    ASSERT_TRUE(Xdo({QStringLiteral("type"), QStringLiteral("dropped")}));
    keys({QStringLiteral("Tab")});
    ASSERT_TRUE(Xdo({QStringLiteral("type"), QStringLiteral("drop")}));
    keys({QStringLiteral("Return")});
    EXPECT_TRUE(WaitUntil([&] { return Stored("USERCOMMAND_1", "NAME_2") == "dropped"; }));
    EXPECT_EQ(Stored("USERCOMMAND_1", "CMD_2"), QStringLiteral("DROP"));
    EXPECT_EQ(Stored("USERCOMMAND_1", "RUN_2"), awkward);

    // Onto the background twice: typed into the command input window,
    // joined without a blank, the focus left where it was; Enter in the
    // line runs what was typed.
    outcome = source.Drop(onMain(kLabelDrag0), XdndSource::Files({first}));
    EXPECT_TRUE(outcome.accepted && outcome.succeeded);
    const QString commandTitle = QStringLiteral("コマンド入力モード");
    ASSERT_TRUE(WaitUntil([&] {
        const xcb_window_t w = x.clientNamed(commandTitle);
        return w != 0 && x.viewable(w);
    }));
    outcome = source.Drop(onMain(kSetupButton), XdndSource::Files({second}));
    EXPECT_TRUE(outcome.accepted && outcome.succeeded);
    const xcb_window_t command = x.clientNamed(commandTitle);
    ASSERT_TRUE(WaitUntil([&] { return x.rootGeometry(command).has_value(); }));
    click(x.rootGeometry(command)->topLeft() + QPoint(200, 12), 1);
    ASSERT_NE(waitForFocusedWindow(commandTitle), XCB_WINDOW_NONE);
    keys({QStringLiteral("End"), QStringLiteral("Return")});
    EXPECT_EQ(takeRecord(record), QStringList{joined});
    ASSERT_TRUE(program.terminate());
}

TEST_F(MenusAndDrops, ACompactIconDropLeavesTheWindowHiddenInStandby) {
    const QString folder = test::makeFolder(QStringLiteral("compact"));
    const QString file = folder + QStringLiteral("/note.txt");
    const QString record = test::expectRecord(QStringLiteral("compact"));
    seed({{"VIEWMODE", "LanchMode", QStringLiteral("1")},
          {"RUNDATA", "DelayAfterRun", QStringLiteral("1")},
          {"RUNDATA", "HideAfterRun", QStringLiteral("1")},
          {"HOTKEY", "USE_HOTKEY_VIEWMODE", QStringLiteral("1")},
          {"HOTKEY", "HOTKEY_VIEWMODE", QStringLiteral("81")},
          {"USERCOMMAND_1", "NAME_1", QStringLiteral("記録")},
          {"USERCOMMAND_1", "CMD_1", QStringLiteral("REC")},
          {"USERCOMMAND_1", "RUN_1", test::recorderProgram()}});
    start({186, 109});
    XdndSource source;
    const XdndSource::Outcome outcome =
        source.Drop(onMain(CompactIcon(0)), XdndSource::Files({file}));
    EXPECT_TRUE(outcome.accepted && outcome.succeeded);
    EXPECT_EQ(takeRecord(record), (QStringList{test::recorderProgram(), file}));
    ASSERT_TRUE(WaitUntil([&] {
        const auto g = x.geometry(main);
        return !x.viewable(main) && g && g->height == 24;
    }));
    // Still hidden once the server has handled everything the program sent.
    x.sync();
    EXPECT_FALSE(x.viewable(main));
    ASSERT_TRUE(program.terminate());
}

}  // namespace
}  // namespace tovix
