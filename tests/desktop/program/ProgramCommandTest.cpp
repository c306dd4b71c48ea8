// Commands typed into the real program's command input window on the test
// desktop: a web address or a URI of a scheme with a registered handler
// opens in that handler and is remembered; a program the launcher starts
// gets none of the descriptors the launcher itself inherited.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include "LaunchTestSupport.h"
#include "ProgramStore.h"
#include "RunTool.h"
#include "RunningProgram.h"
#include "WaitUntil.h"
#include "X11TestClient.h"

namespace tovix {
namespace {

const QString kCommandTitle = QStringLiteral("コマンド入力モード");

// Recorder entries as the default handlers of https and tovixtest URIs (and
// of documents and folders), in the test's own XDG_DATA_HOME.
class HandlerEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        test::registerRecorderHandlers();
        test::writeRecorderEntry(qEnvironmentVariable("XDG_DATA_HOME") +
                                     QStringLiteral("/applications/tovix-web.desktop"),
                                 QStringLiteral("--web %u"),
                                 QStringLiteral("x-scheme-handler/https;"));
        QFile list(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/mimeapps.list"));
        ASSERT_TRUE(list.open(QIODevice::Append));
        list.write("x-scheme-handler/https=tovix-web.desktop\n");
    }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new HandlerEnvironment);

struct ProgramCommand : ::testing::Test {
    X11TestClient x;

    void SetUp() override {
        ASSERT_TRUE(x.connected());
        // CTRL+ALT+C opens the command input window.
        SeedStore(
            "[Password]\nVersion=1.10\n[HOTKEY]\nUSE_HOTKEY_COMMANDVIEW=1\n"
            "HOTKEY_COMMANDVIEW=67\n");
    }
    bool Xdotool(const QStringList& arguments) {
        return RunTool(QStringLiteral("xdotool"), arguments);
    }
    // Opens the command input window once the program shows its main
    // window, types the command into it and runs it.
    void Run(RunningProgram& program, const QString& command) {
        ASSERT_TRUE(program.waitForWindow(x));
        ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+c")}));
        xcb_window_t input = 0;
        ASSERT_TRUE(WaitUntil([&] {
            input = x.clientNamed(kCommandTitle);
            return input != 0 && x.viewable(input) && x.activeWindow() == input;
        }));
        ASSERT_TRUE(Xdotool(
            {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), command}));
        ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    }
};

TEST_F(ProgramCommand, AUriOpensInTheHandlerOfItsSchemeAndIsRemembered) {
    const struct {
        const char* uri;
        const char* handlerOption;
    } cases[] = {
        {"https://example.org/a?b=1&c=%20d", "--web"},
        {"tovixtest:some/thing", "--uri"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uri);
        const QString uri = QString::fromUtf8(c.uri);
        const QString record = test::expectRecord(QStringLiteral("uri"));
        RunningProgram program;
        ASSERT_TRUE(program.start());
        Run(program, uri);
        const std::optional<QStringList> argv = test::waitForRecord(record);
        ASSERT_TRUE(argv);
        EXPECT_EQ(argv->mid(1), (QStringList{QString::fromUtf8(c.handlerOption), uri}));
        // The handler may run before the launcher has written its history.
        EXPECT_TRUE(WaitUntil([&] { return Stored("HISTORY", "1") == uri; }))
            << Stored("HISTORY", "1").toStdString();
        EXPECT_TRUE(program.terminate());
    }
}

// A descriptor without close-on-exec in the launcher's parent (here the
// test, at 200) is inherited by the launcher; the program the launcher
// starts must get none of it, nor any descriptor of the launcher's own.
TEST_F(ProgramCommand, AProgramItStartsGetsNoDescriptorOfTheLaunchers) {
    const int open = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(open, 0);
    ASSERT_EQ(::dup2(open, 200), 200);
    ::close(open);
    const QString record = test::expectRecord(QStringLiteral("descriptors"));
    RunningProgram program;
    program.environment().insert(QStringLiteral("TOVIX_RECORD_DESCRIPTORS"), QStringLiteral("1"));
    ASSERT_TRUE(program.start());
    ::close(200);
    // The launcher really has it.
    ASSERT_TRUE(WaitUntil(
        [&] { return QFileInfo(QStringLiteral("/proc/%1/fd/200").arg(program.pid())).exists(); }));
    Run(program, test::recorderProgram() + QStringLiteral(" x"));
    ASSERT_TRUE(WaitUntil([&] { return QFileInfo::exists(record); }));
    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray()) << "descriptors beyond 0, 1 and 2";
    EXPECT_TRUE(program.terminate());
}

}  // namespace
}  // namespace tovix
