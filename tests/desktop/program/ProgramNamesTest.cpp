// The real tovixlanch on the private test desktop, given names that are
// bytes which are not UTF-8: a bad byte read the usual way becomes U+FFFD,
// whose bytes (EF BF BD) name another file. Each boundary refuses such a
// name; what a replaced name would reach is a recorder planted under the
// replacement's bytes, which must never run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDBusConnectionInterface>
#include <QFile>
#include <QFileInfo>

#include "LaunchTestSupport.h"
#include "NativeNames.h"
#include "ProgramStore.h"
#include "RunTool.h"
#include "RunningProgram.h"
#include "WaitUntil.h"
#include "X11TestClient.h"
#include "XdndSource.h"

namespace tovix {

namespace {

const QString kService = QStringLiteral("io.github.tovixlanch.TovixLanch");
// The bytes U+FFFD is written as, which a bad byte would become.
const QByteArray kReplacement = "\xEF\xBF\xBD";

// The recorder under a name given as bytes.
bool PlantRecorder(const QByteArray& path) {
    return ::symlink(QFile::encodeName(test::recorderProgram()).constData(), path.constData()) == 0;
}

struct ProgramNames : ::testing::Test {
    X11TestClient x;
    test::PrivateSessionBus bus;
    QByteArray savedBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    QString folder;
    QByteArray native;  // folder's bytes
    RunningProgram program;
    xcb_window_t main = XCB_WINDOW_NONE;

    void SetUp() override {
        ASSERT_TRUE(x.connected());
        ASSERT_TRUE(bus.started());
        folder = QFileInfo(test::makeFolder(QStringLiteral("names"))).canonicalFilePath();
        native = test::NativeBytes(folder);
        // The second invocations below find the launcher on this bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    }
    void TearDown() override {
        qputenv("DBUS_SESSION_BUS_ADDRESS", savedBus);
        // The harness's folders are removed by name, which these have none.
        test::RemoveNativeTree(native);
    }

    // A store the program has started with before, with the given text.
    static void seed(const QByteArray& text) {
        SeedStore(
            "[Password]\nVersion=1.10\n[STARTDATA]\nStartMode=1\nStartPos=0\n"
            "[HOTKEY]\nHOTKEY_ERRORWARNING=0\n" +
            text);
    }
    // The launcher on this test's bus, once it owns its name, its window
    // standing still at the top left with the given size.
    void start(QSize size) { start(program, size); }
    void start(RunningProgram& program, std::optional<QSize> size) {
        ASSERT_TRUE(program.start({{QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address()}}));
        const std::optional<xcb_window_t> window = program.waitForWindow(x);
        ASSERT_TRUE(window) << program.describe();
        main = *window;
        ASSERT_TRUE(WaitUntil([&] {
            return bus.connection().interface()->isServiceRegistered(kService).value();
        })) << program.describe();
        const QRect work = x.workArea();
        if (size) {
            ASSERT_TRUE(
                WaitUntil([&] { return x.rootGeometry(main) == QRect(work.topLeft(), *size); }));
        }
    }
    // A second invocation of the program with these arguments (bytes).
    test::NativeRun send(const QList<QByteArray>& arguments) {
        return test::RunNative(QFile::encodeName(RunningProgram::programPath()), arguments);
    }
    // A window of the program other than the main window, once one shows
    // and has the keyboard: a message box here.
    xcb_window_t waitForMessageBox() {
        xcb_window_t found = XCB_WINDOW_NONE;
        WaitUntil([&] { return (found = focusedOtherWindow()) != XCB_WINDOW_NONE; });
        return found;
    }
    xcb_window_t focusedOtherWindow() const {
        for (xcb_window_t w : x.windowsOfClass(RunningProgram::kWindowClass)) {
            if (w != main && x.viewable(w) && x.inputFocus() == w) {
                return w;
            }
        }
        return XCB_WINDOW_NONE;
    }
    bool closeMessageBox(xcb_window_t box) {
        return RunTool(QStringLiteral("xdotool"),
                       {QStringLiteral("key"), QStringLiteral("Return")}) &&
               WaitUntil([&] { return !x.viewable(box); });
    }
    // The sentinel's run: once its record is there, whatever ran before it
    // has run, and the record names the sentinel alone.
    // While a message box is up the launcher takes no text: every one that
    // shows meanwhile is closed, and the request sent again.
    void expectOnlyTheSentinelRan(const QString& record, const QList<QByteArray>& request) {
        test::NativeRun sent;
        WaitUntil([&] {
            sent = send(request);
            if (!sent.err.contains("has a dialog open")) {
                return true;
            }
            if (const xcb_window_t box = focusedOtherWindow()) {
                closeMessageBox(box);
            }
            return false;
        });
        ASSERT_EQ(sent.exitCode, 0) << sent.err.constData();
        const std::optional<QStringList> run = test::waitForRecord(record);
        ASSERT_TRUE(run);
        EXPECT_EQ(run->value(0).toStdString(),
                  (folder + QStringLiteral("/sentinel")).toStdString());
        // Another program that ran before would have left its own line in
        // the history (and a record the sentinel's replaced).
        ASSERT_TRUE(WaitUntil([&] { return !history().isEmpty(); }));
        EXPECT_EQ(history().size(), 1) << history().join(u'|').toStdString();
        EXPECT_TRUE(history().value(0).contains(QStringLiteral("sentinel"), Qt::CaseInsensitive));
    }
    // The lines of the history that are in use, most recent first.
    static QStringList history() {
        SettingsStore store(StorePath());
        QStringList lines;
        for (int place = 1; place <= 9; ++place) {
            const QString line =
                store.ReadSetting(QStringLiteral("HISTORY"), QString::number(place), QString());
            if (!line.isEmpty()) {
                lines.push_back(line);
            }
        }
        return lines;
    }
};

TEST_F(ProgramNames, ARunTextThatIsNotUtf8IsRefusedByTheSenderAndNothingRuns) {
    ASSERT_TRUE(PlantRecorder(native + "/x" + kReplacement));
    ASSERT_TRUE(PlantRecorder(native + "/sentinel"));
    const QString record = test::expectRecord(QStringLiteral("names-run"));
    seed("");
    start({RunningProgram::kCompactWidth, RunningProgram::kCompactHeight});

    const test::NativeRun refused = send({"--run=" + native + "/x\xFF"});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.err, "tovixlanch: invalid argument '" + native +
                               "/x\\xFF' for '--run': not valid UTF-8; a name in it would reach "
                               "the launcher as another name, so nothing was sent\n"
                               "Try 'tovixlanch --help' for more information.\n");
    expectOnlyTheSentinelRan(record, {"--run", native + "/sentinel"});
    EXPECT_TRUE(program.terminate());
}

// A stored name can hold half of a surrogate pair (the store's \u escape
// gives any code unit); it has no UTF-8 form and would reach the kernel as
// U+FFFD's bytes.
TEST_F(ProgramNames, AStoredNameWithHalfASurrogatePairRunsNothing) {
    ASSERT_TRUE(PlantRecorder(native + "/x" + kReplacement));
    ASSERT_TRUE(PlantRecorder(native + "/sentinel"));
    const QString record = test::expectRecord(QStringLiteral("names-store"));
    seed("[RUNDATA]\nUseMessage=1\n[USERCOMMAND_1]\nNAME_1=half\nCMD_1=HALF\nRUN_1=\"" + native +
         "/x\\uDCFF\"\nNAME_2=sentinel\nCMD_2=SENTINEL\nRUN_2=" + native + "/sentinel\n");
    start({RunningProgram::kCompactWidth, RunningProgram::kCompactHeight});

    const test::NativeRun sent = send({"--run=HALF"});
    ASSERT_EQ(sent.exitCode, 0) << sent.err.constData();
    // The run failed, and says so; nothing else ran.
    ASSERT_NE(waitForMessageBox(), XCB_WINDOW_NONE) << program.describe();
    expectOnlyTheSentinelRan(record, {"--run=SENTINEL"});
    EXPECT_TRUE(program.terminate());
}

TEST_F(ProgramNames, ADroppedFileNamedWithAByteThatIsNotUtf8IsRefusedWithAMessage) {
    ASSERT_TRUE(test::PlantNativeFile(native + "/x\xFF"));
    ASSERT_TRUE(test::PlantNativeFile(native + "/x" + kReplacement));
    ASSERT_TRUE(PlantRecorder(native + "/sentinel"));
    const QString record = test::expectRecord(QStringLiteral("names-drop"));
    seed("[VIEWMODE]\nLanchMode=0\n[USERCOMMAND_1]\nNAME_1=rec\nCMD_1=REC\nRUN_1=" + native +
         "/sentinel\n");
    start({RunningProgram::kCompactWidth, 287});
    XdndSource source;
    ASSERT_TRUE(source.connected());
    const QPoint button = x.rootGeometry(main).value_or(QRect()).topLeft() + QPoint(96, 60);
    // The byte escaped, as file managers send it, and written as it is.
    const QByteArray escaped = "file://" + native.toPercentEncoding("/");
    for (const QByteArray& list : {escaped + "/x%FF\r\n", escaped + "/x\xFF\r\n"}) {
        SCOPED_TRACE(list.constData());
        // A message box closed just now may still hold the window's input
        // for a moment, when it takes no drops: dragged again until taken.
        XdndSource::Outcome outcome;
        WaitUntil([&] {
            outcome = source.Drop(button, {{"text/uri-list", list}});
            return outcome.accepted;
        });
        ASSERT_TRUE(outcome.targetFound);
        EXPECT_TRUE(outcome.accepted);
        EXPECT_TRUE(outcome.finished);
        EXPECT_FALSE(outcome.succeeded);
        const xcb_window_t box = waitForMessageBox();
        ASSERT_NE(box, XCB_WINDOW_NONE) << program.describe();
        ASSERT_TRUE(closeMessageBox(box));
    }
    // The slot's program has not run with another file.
    expectOnlyTheSentinelRan(record, {"--run", native + "/sentinel"});
    EXPECT_TRUE(program.terminate());
}

// The program folder is where the program's real path is; the launcher is
// started there through a link, as bin/tovixlanch is. Its name has no text:
// the launcher starts without it and says so once.
TEST_F(ProgramNames, StartedFromAFolderNamedWithAByteThatIsNotUtf8ItRunsWithoutThatFolder) {
    const QByteArray programFolder = native +
                                     "/a\xFF"
                                     "b";
    ASSERT_TRUE(test::PlantNativeFolder(programFolder));
    ASSERT_TRUE(test::PlaceFileAs(RunningProgram::programPath(), programFolder + "/tovixlanch"));
    ASSERT_EQ(
        ::symlink((programFolder + "/tovixlanch").constData(), (native + "/launch").constData()),
        0);
    // Where the folder's text would lead: the first place programs are
    // looked for.
    const QByteArray replaced = native + "/a" + kReplacement + "b";
    ASSERT_TRUE(test::PlantNativeFolder(replaced));
    ASSERT_TRUE(PlantRecorder(replaced + "/tool"));
    ASSERT_TRUE(PlantRecorder(native + "/sentinel"));
    const QString record = test::expectRecord(QStringLiteral("names-folder"));
    SeedStore("");

    RunningProgram launcher(folder + QStringLiteral("/launch"));
    start(launcher, std::nullopt);
    const QByteArray note = "tovixlanch: the program folder " + native +
                            "/a\\xFFb is not valid UTF-8, so no name can reach it: no program or "
                            "document is looked for there, heapgauge is looked for on the "
                            "system's library path only, and a first start registers the two "
                            "documents without a folder\n";
    EXPECT_EQ(launcher.standardError().count(note), 1) << launcher.standardError().constData();

    const test::NativeRun sent = send({"--run=tool"});
    EXPECT_EQ(sent.exitCode, 0) << sent.err.constData();
    expectOnlyTheSentinelRan(record, {"--run", native + "/sentinel"});
    EXPECT_TRUE(launcher.terminate());
    // The first start's documents name no folder rather than another one.
    EXPECT_EQ(Stored("USERCOMMAND_1", "RUN_1"), QStringLiteral("使い方.txt"));
    EXPECT_EQ(Stored("USERCOMMAND_1", "RUN_2"), QStringLiteral("使い方.doc"));
}

}  // namespace
}  // namespace tovix
