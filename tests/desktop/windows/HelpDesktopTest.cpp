// The command help window in the real tovixlanch program on a private
// desktop (openbox, tint2 at the bottom): "@HELP" typed into the command
// input window opens it on top, the keyboard picks a registered command,
// and OK either runs it at once or hands it back to the command input
// window's line, where Enter runs it. A recorder program stands in for the
// registered application and writes the arguments it was started with.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "ProgramStore.h"
#include "RunTool.h"
#include "RunningProgram.h"
#include "WaitUntil.h"
#include "X11TestClient.h"

namespace tovix {
namespace {

const QString kCommandTitle = QStringLiteral("コマンド入力モード");
const QString kHelpTitle = QStringLiteral("コマンドヘルプ");

bool Xdotool(const QStringList& arguments) {
    return RunTool(QStringLiteral("xdotool"), arguments);
}

struct HelpDesktop : ::testing::Test {
    X11TestClient x;
    RunningProgram program;
    QString record;

    void SetUp() override {
        ASSERT_TRUE(x.connected());
        record = QDir(qEnvironmentVariable("TOVIX_TEST_ROOT")).filePath(QStringLiteral("argv"));
        QFile::remove(record);
    }

    // Two registered commands that start the recorder, the command input
    // window opened at start, and the help window's stored choices.
    void start(const QByteArray& helpKeys) {
        const QByteArray recorder = TOVIX_RECORDER;
        SeedStore(
            "[Password]\nVersion=1.10\n[STARTDATA]\nShowCommandInput=1\n"
            "[USERCOMMAND_1]\nNAME_5=Alpha\nCMD_5=ALPHA\nRUN_5=" +
            recorder + " alpha\nNAME_7=Bravo\nCMD_7=BRAVO\nRUN_7=" + recorder + " bravo\n[HELP]\n" +
            helpKeys);
        program.start({{QStringLiteral("TOVIX_RECORD_TO"), record}});
    }
    xcb_window_t window(const QString& title) { return x.clientNamed(title); }
    bool waitActive(const QString& title) {
        return WaitUntil([&] { return window(title) != 0 && x.activeWindow() == window(title); });
    }
    QList<QByteArray> recorded() const {
        QFile file(record);
        return file.open(QIODevice::ReadOnly) ? file.readAll().split('\0') : QList<QByteArray>{};
    }

    // "@HELP" (or another spelling of it) into the command input window;
    // the help window comes up on top with the focus in its list.
    void openHelp(const QString& word = QStringLiteral("@HELP")) {
        ASSERT_TRUE(waitActive(kCommandTitle));
        ASSERT_TRUE(Xdotool(
            {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), word}));
        ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
        ASSERT_TRUE(waitActive(kHelpTitle));
        const std::vector<QByteArray> state = x.netWmState(window(kHelpTitle));
        EXPECT_NE(std::find(state.begin(), state.end(), "_NET_WM_STATE_ABOVE"), state.end());
    }
    // The last row (Bravo) of the registered list, then OK (Alt+O).
    void chooseBravo() {
        ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("End")}));
        ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("alt+o")}));
        ASSERT_TRUE(WaitUntil([&] { return window(kHelpTitle) == 0; }));
    }
};

TEST_F(HelpDesktop, ARegisteredCommandChosenInTheHelpWindowRunsAtOnce) {
    start("LIST_MODE=0\nRUN_SOON=1\n");
    openHelp();
    chooseBravo();
    ASSERT_TRUE(WaitUntil([&] { return QFileInfo::exists(record); }));
    EXPECT_EQ(recorded().mid(1), (QList<QByteArray>{"bravo", ""}));
    ASSERT_TRUE(program.terminate());
    // The chosen command ran inside "@HELP", so it reached the history first.
    EXPECT_EQ(Stored("HISTORY", "1"), QStringLiteral("@HELP"));
    EXPECT_EQ(Stored("HISTORY", "2"), QStringLiteral("BRAVO"));
    EXPECT_EQ(Stored("HELP", "LIST_MODE"), QStringLiteral("0"));
    EXPECT_EQ(Stored("HELP", "RUN_SOON"), QStringLiteral("1"));
    EXPECT_EQ(Stored("HELP", "SORTED"), QStringLiteral("False"));
}

TEST_F(HelpDesktop, TheWordInFullWidthFormsOpensItToo) {
    // As an input method types it: full-width "@" and letters.
    const QString word = QStringLiteral("＠ＨＥＬＰ");
    ASSERT_TRUE(x.mapCharacters(word));
    start("LIST_MODE=0\nRUN_SOON=1\n");
    openHelp(word);
    chooseBravo();
    ASSERT_TRUE(WaitUntil([&] { return QFileInfo::exists(record); }));
    EXPECT_EQ(recorded().mid(1), (QList<QByteArray>{"bravo", ""}));
    ASSERT_TRUE(program.terminate());
    EXPECT_EQ(Stored("HISTORY", "1"), QStringLiteral("＠ＨＥＬＰ"));
}

TEST_F(HelpDesktop, WithoutRunAtOnceTheChosenCommandWaitsInTheCommandLine) {
    start("LIST_MODE=0\nRUN_SOON=0\n");
    openHelp();
    chooseBravo();
    // Back in the command input window, the word in its line, unrun.
    ASSERT_TRUE(waitActive(kCommandTitle));
    EXPECT_FALSE(QFileInfo::exists(record));
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    ASSERT_TRUE(WaitUntil([&] { return QFileInfo::exists(record); }));
    EXPECT_EQ(recorded().mid(1), (QList<QByteArray>{"bravo", ""}));
    ASSERT_TRUE(program.terminate());
    EXPECT_EQ(Stored("HISTORY", "1"), QStringLiteral("BRAVO"));
    EXPECT_EQ(Stored("HISTORY", "2"), QStringLiteral("@HELP"));
}

}  // namespace
}  // namespace tovix
