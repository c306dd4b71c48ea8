// The completion list of the real program on the test desktop: three
// letters of an installed test entry's name typed into the command input
// window show it; Down and Enter start its program (a recorder sees it) as
// the entry says, and the history records it by its name; Enter without
// Down runs exactly the typed line; Escape closes the list and leaves the
// window open.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "LaunchTestSupport.h"
#include "ProgramStore.h"
#include "RunTool.h"
#include "RunningProgram.h"
#include "WaitUntil.h"
#include "X11TestClient.h"

namespace tovix {
namespace {

const QString kCommandTitle = QStringLiteral("コマンド入力モード");

// The test entry (its program is the recorder, told it came from the
// entry) and a program on PATH named like its first three letters.
class CompletionEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        test::writeRecorderEntry(qEnvironmentVariable("XDG_DATA_HOME") +
                                     QStringLiteral("/applications/tovix-notes.desktop"),
                                 QStringLiteral("--from-entry"));
        QFile entry(qEnvironmentVariable("XDG_DATA_HOME") +
                    QStringLiteral("/applications/tovix-notes.desktop"));
        ASSERT_TRUE(entry.open(QIODevice::ReadWrite));
        QByteArray text = entry.readAll().replace("Name=Recorder", "Name=Tovix Notes");
        entry.resize(0);
        entry.write(text);
        entry.close();
        const QString bin = test::makeFolder(QStringLiteral("bin"));
        ASSERT_TRUE(QFile::copy(test::recorderProgram(), bin + QStringLiteral("/tov")));
        QFile::setPermissions(bin + QStringLiteral("/tov"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(bin) + ':' + qgetenv("PATH"));
    }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new CompletionEnvironment);

struct ProgramCompletion : ::testing::Test {
    X11TestClient x;
    RunningProgram program;
    xcb_window_t input = 0;

    void SetUp() override {
        ASSERT_TRUE(x.connected());
        // CTRL+ALT+C opens the command input window.
        SeedStore(
            "[Password]\nVersion=1.10\n[HOTKEY]\nUSE_HOTKEY_COMMANDVIEW=1\n"
            "HOTKEY_COMMANDVIEW=67\n");
    }
    // Starts the program with the recorders it starts writing to `record`
    // and opens its command input window.
    void Open(const QString& record) {
        ASSERT_FALSE(record.isEmpty());
        ASSERT_TRUE(program.start());
        ASSERT_TRUE(program.waitForWindow(x));
        ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+c")}));
        ASSERT_TRUE(WaitUntil([&] {
            input = x.clientNamed(kCommandTitle);
            return input != 0 && x.viewable(input) && x.activeWindow() == input;
        }));
    }
    void TearDown() override {
        if (program.running()) {
            EXPECT_TRUE(program.terminate());
        }
    }

    bool Xdotool(const QStringList& arguments) {
        return RunTool(QStringLiteral("xdotool"), arguments);
    }
    bool Key(const char* key) { return Xdotool({QStringLiteral("key"), QString::fromLatin1(key)}); }
    bool ListShown() { return !x.openToolTips(RunningProgram::kWindowClass).empty(); }
    // Types three letters and waits for the list under the window. The
    // index is built just after the start; until then nothing is listed,
    // so the last letter is typed again until the list comes.
    void TypeThreeLetters() {
        ASSERT_TRUE(Xdotool({QStringLiteral("type"), QStringLiteral("--delay"),
                             QStringLiteral("20"), QStringLiteral("to")}));
        for (int attempt = 0; attempt < 20; ++attempt) {
            ASSERT_TRUE(Key("v"));
            if (WaitUntil([&] { return ListShown(); }, 1000)) {
                break;
            }
            ASSERT_TRUE(Key("BackSpace"));
        }
        ASSERT_TRUE(ListShown());
        // The list lies just under the command input window.
        const std::vector<xcb_window_t> lists = x.openToolTips(RunningProgram::kWindowClass);
        const std::optional<QRect> list = x.rootGeometry(lists.front());
        const std::optional<QRect> frame = x.rootGeometry(x.parentOf(input));
        ASSERT_TRUE(list && frame);
        EXPECT_EQ(list->top(), frame->bottom() + 1);
        // The keyboard stays in the command input window.
        EXPECT_EQ(x.activeWindow(), input);
    }
};

TEST_F(ProgramCompletion, DownAndEnterStartTheEntrysProgram) {
    const QString record = test::expectRecord(QStringLiteral("from-entry"));
    Open(record);
    TypeThreeLetters();
    ASSERT_TRUE(Key("Down"));
    ASSERT_TRUE(Key("Return"));
    const std::optional<QStringList> argv = test::waitForRecord(record);
    ASSERT_TRUE(argv);
    EXPECT_EQ(argv->mid(1), QStringList{QStringLiteral("--from-entry")});
    // Recorded by its name, found again by it.
    EXPECT_TRUE(WaitUntil([&] { return Stored("HISTORY", "1") == QStringLiteral("Tovix Notes"); }))
        << Stored("HISTORY", "1").toStdString();
    EXPECT_FALSE(ListShown());
}

TEST_F(ProgramCompletion, EnterWithoutDownRunsTheTypedLine) {
    const QString record = test::expectRecord(QStringLiteral("typed"));
    Open(record);
    TypeThreeLetters();
    ASSERT_TRUE(Key("Return"));
    const std::optional<QStringList> argv = test::waitForRecord(record);
    ASSERT_TRUE(argv);
    // "tov" on PATH, with nothing after it: the line as typed.
    ASSERT_FALSE(argv->isEmpty());
    EXPECT_TRUE(argv->front().endsWith(QStringLiteral("/tov"))) << argv->front().toStdString();
    EXPECT_EQ(argv->mid(1), QStringList());
}

TEST_F(ProgramCompletion, EscapeClosesTheList) {
    const QString record = test::expectRecord(QStringLiteral("after-escape"));
    Open(record);
    TypeThreeLetters();
    ASSERT_TRUE(Key("Escape"));
    EXPECT_TRUE(WaitUntil([&] { return !ListShown(); }));
    // The second Escape is the window's: here it does nothing, and the
    // window stays open with what was typed.
    ASSERT_TRUE(Key("Escape"));
    EXPECT_TRUE(HoldsThroughout([&] { return x.viewable(input); }, 300));
    ASSERT_TRUE(Key("Return"));
    const std::optional<QStringList> argv = test::waitForRecord(record);
    ASSERT_TRUE(argv);
    EXPECT_TRUE(argv->front().endsWith(QStringLiteral("/tov")));
}

}  // namespace
}  // namespace tovix
