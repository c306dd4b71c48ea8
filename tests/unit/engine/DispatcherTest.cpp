// RunCommand from the text to the status: blanks, built-ins, folders, the
// low-resource question, registered words, nesting and the failure report.
#include <gtest/gtest.h>

#include <QFile>

#include "EngineFixture.h"

namespace tovix {
namespace {

// Shown alone when a registered command's target is itself a registered word, without the wording
// of the usual failure report.
const QString kNested =
    QStringLiteral("ユーザー定義コマンドからユーザー定義コマンドは呼び出せません。");

// Sets up a Windows file system with two folders on the path and three programs in the first. A
// name without one of these files behind it does not resolve, which the failure tests depend on.
class Dispatcher : public ::testing::Test {
  protected:
    Dispatcher() : h(FakeFileSystem::Style::Windows) {
        h.fakes.folders.program = QStringLiteral("C:\\TOVIX");
        h.fakes.folders.path = {QStringLiteral("C:\\WINDOWS"),
                                QStringLiteral("C:\\WINDOWS\\SYSTEM")};
        h.fakes.files.addFile(QStringLiteral("C:\\WINDOWS\\notepad.exe"));
        h.fakes.files.addFile(QStringLiteral("C:\\WINDOWS\\a.exe"));
        h.fakes.files.addFile(QStringLiteral("C:\\WINDOWS\\mailer.exe"));
        h.fakes.files.addFolder(QStringLiteral("C:\\TOVIX"));
    }

    std::int16_t run(const QString& text, std::int16_t style = 0) {
        return h.engine.RunCommand(text, style);
    }
    const FakeLauncher& launcher() const { return h.fakes.launcher; }

    EngineHarness h;
};

TEST_F(Dispatcher, EmptyAndBlankTextsHaveNothingToRun) {
    for (const QString& text : {QString(), QStringLiteral("   ")}) {
        // Status 1 means there was nothing to run and differs from the -1 of a failure. The checks
        // below show that the run stops before the folder test, without a report or a history
        // entry.
        EXPECT_EQ(run(text), 1);
    }
    EXPECT_TRUE(h.fakes.files.setCurrentFolderCalls.empty());
    EXPECT_TRUE(h.ui.events.empty());
    EXPECT_TRUE(launcher().opens.empty());
    EXPECT_EQ(h.history(1), QString());
}

TEST_F(Dispatcher, LeadingBlanksAreDropped) {
    EXPECT_EQ(run(QStringLiteral(" notepad")), 0);
    EXPECT_EQ(run(QStringLiteral("  a")), 0);
    ASSERT_EQ(launcher().opens.size(), 2u);
    EXPECT_EQ(launcher().opens[0],
              (FakeLauncher::OpenCall{QStringLiteral("C:\\WINDOWS\\notepad.exe"), QString(),
                                      ShowState::Normal}));
    EXPECT_EQ(launcher().opens[1].target, QStringLiteral("C:\\WINDOWS\\a.exe"));
    // For a program the history keeps the resolved path, not the typed name, and entry 1 is the
    // newest.
    EXPECT_EQ(h.history(1), QStringLiteral("C:\\WINDOWS\\a.exe"));
    EXPECT_EQ(h.history(2), QStringLiteral("C:\\WINDOWS\\notepad.exe"));
}

TEST_F(Dispatcher, StyleIndexBecomesTheShowState) {
    const ShowState expected[] = {ShowState::Normal, ShowState::Minimized, ShowState::Maximized};
    for (std::int16_t style = 0; style < 3; ++style) {
        EXPECT_EQ(run(QStringLiteral("notepad x.txt"), style), 0);
        EXPECT_EQ(launcher().opens.back().state, expected[style]);
        // The parameters are the rest of the text exactly as typed, including the blank that
        // separates it from the name.
        EXPECT_EQ(launcher().opens.back().parameters, QStringLiteral(" x.txt"));
    }
}

TEST_F(Dispatcher, BuiltInWordsIgnoreCaseButNotTrailingBlanks) {
    EXPECT_EQ(run(QStringLiteral("@help")), 0);
    EXPECT_EQ(h.ui.events, std::vector<QString>{QStringLiteral("help")});
    EXPECT_EQ(h.history(1), QStringLiteral("@help"));

    h.ui.events.clear();
    EXPECT_EQ(run(QStringLiteral("@HELP ")), -1);
    // Not a built-in: the folder test and resolution ran and failed.
    EXPECT_EQ(h.fakes.files.setCurrentFolderCalls.back(), QStringLiteral("@HELP "));
    EXPECT_EQ(h.ui.events,
              (std::vector<QString>{QStringLiteral("beep"), QStringLiteral("message")}));
    // The options of the last candidate ("@HELP") are the blank.
    EXPECT_EQ(h.ui.messages.back().text,
              kFailed + QStringLiteral("@HELP ") + kTried + QStringLiteral(" "));
}

TEST_F(Dispatcher, FolderOpensNormallyWithoutTheResourceQuestion) {
    h.fakes.files.addFolder(QStringLiteral("C:\\WINDOWS\\Desktop"));
    // The warning is on and the figure is low enough to ask, so the count of 0 below proves that a
    // folder is dealt with before the question. The style of 2 has no effect on the file manager
    // call either.
    h.records.resourceWarn.WarnSystemResource = 1;
    h.fakes.probe.answers[2] = 5;
    EXPECT_EQ(run(QStringLiteral("C:\\WINDOWS"), 2), 0);
    EXPECT_EQ(h.fakes.fileManager.shown, std::vector<QString>{QStringLiteral("C:\\WINDOWS")});
    EXPECT_EQ(h.history(1), QStringLiteral("C:\\WINDOWS"));
    EXPECT_EQ(h.fakes.probe.callCount(2), 0);
    EXPECT_TRUE(launcher().opens.empty());
    // Opening a folder also makes it the current one, and the second run depends on that:
    // "Desktop" is looked up below C:\WINDOWS. The history keeps a folder as it was typed.
    EXPECT_EQ(h.fakes.files.currentFolder(), QStringLiteral("C:\\WINDOWS"));

    // Relative to the current folder; the file manager gets the full path.
    EXPECT_EQ(run(QStringLiteral("Desktop")), 0);
    EXPECT_EQ(h.fakes.fileManager.shown.back(), QStringLiteral("C:\\WINDOWS\\Desktop"));
    EXPECT_EQ(h.history(1), QStringLiteral("Desktop"));
}

TEST_F(Dispatcher, FolderThatCannotBeOpenedIsReported) {
    h.fakes.fileManager.result = false;
    EXPECT_EQ(run(QStringLiteral("C:\\WINDOWS")), -1);
    ASSERT_EQ(h.ui.messages.size(), 1u);
    // The report gives the file manager's command line as what failed and the folder as what was
    // tried. The failed folder stays out of the history.
    EXPECT_EQ(h.ui.messages[0].text, kFailed + QStringLiteral("explorer.exe /e,/n,C:\\WINDOWS") +
                                         kTried + QStringLiteral("C:\\WINDOWS"));
    EXPECT_EQ(h.ui.messages[0].icon, MessageIcon::Stop);
    EXPECT_EQ(h.ui.messages[0].title, QStringLiteral("トヴィクスランチ"));
    EXPECT_EQ(h.history(1), QString());
}

TEST_F(Dispatcher, LowResourceQuestionAtOrBelowTheThreshold) {
    struct Case {
        std::optional<int> figure;
        bool asked;
    };
    // The threshold is 25 and belongs to the asking side: 25 asks, 26 does not. A figure of -1
    // counts as a low number and asks, whereas a probe without an answer does not.
    const Case cases[] = {{25, true}, {26, false}, {-1, true}, {std::nullopt, false}};
    h.records.resourceWarn.WarnSystemResource = 1;
    for (const Case& c : cases) {
        // The -99 only labels the case without a figure, so that its trace differs from the one
        // with -1.
        SCOPED_TRACE(c.figure.value_or(-99));
        h.ui.messages.clear();
        h.fakes.probe.answers[2] = c.figure;
        EXPECT_EQ(run(QStringLiteral("notepad")), 0);
        ASSERT_EQ(h.ui.messages.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            const FakeEngineUi::Message& q = h.ui.messages[0];
            EXPECT_TRUE(q.question);
            EXPECT_EQ(q.icon, MessageIcon::Exclamation);
            EXPECT_EQ(q.title, QStringLiteral("トヴィクスランチ"));
            EXPECT_EQ(q.text,
                      QStringLiteral("システムリソースの残りが ") + QString::number(*c.figure) +
                          QStringLiteral(
                              " ％になっています。\r\nアプリケーションの実行を継続しますか？"));
        }
    }
    // No answer was set and every run went on, so an asked question counts as a yes here: four
    // cases, four launches.
    EXPECT_EQ(launcher().opens.size(), 4u);
}

TEST_F(Dispatcher, AnsweringNoDeclinesAndRecordsNothing) {
    h.records.resourceWarn.WarnSystemResource = 1;
    h.fakes.probe.answers[2] = 25;
    h.ui.answers = {false};
    // Declining has a status of its own, 2. It is not a failure, so there is no beep and no
    // report.
    EXPECT_EQ(run(QStringLiteral("notepad")), 2);
    EXPECT_TRUE(launcher().opens.empty());
    EXPECT_EQ(h.history(1), QString());
    EXPECT_EQ(h.ui.beeps, 0);
}

TEST_F(Dispatcher, WarningOffNeverAsksTheProbe) {
    // A figure this low would bring up the question if the warning were on. The setting is looked
    // at first, and the probe is left alone.
    h.fakes.probe.answers[2] = 1;
    EXPECT_EQ(run(QStringLiteral("notepad")), 0);
    EXPECT_EQ(h.fakes.probe.callCount(2), 0);
}

TEST_F(Dispatcher, RegisteredWordRunsItsTargetWithTheArguments) {
    h.registerCommand(4, QStringLiteral("MAIL"), QStringLiteral("mailer.exe"));
    // The typed "mail" matches the stored "MAIL" in any case. The rest of the text goes on to the
    // target and the style applies to it too; the history takes the stored spelling.
    EXPECT_EQ(run(QStringLiteral("mail -n"), 1), 0);
    ASSERT_EQ(launcher().opens.size(), 1u);
    EXPECT_EQ(launcher().opens[0],
              (FakeLauncher::OpenCall{QStringLiteral("C:\\WINDOWS\\mailer.exe"),
                                      QStringLiteral(" -n"), ShowState::Minimized}));
    EXPECT_EQ(h.history(1), QStringLiteral("MAIL -n"));
    EXPECT_EQ(h.history(2), QString());  // the nested call records nothing
}

TEST_F(Dispatcher, RegisteredTargetThatIsARegisteredWordIsRefused) {
    h.registerCommand(1, QStringLiteral("OUTER"), QStringLiteral("INNER x"));
    h.registerCommand(2, QStringLiteral("INNER"), QStringLiteral("notepad"));
    // The outer run returns 0 although its target was refused: the message is the only sign, and
    // there is no second report as there is for a target that fails.
    EXPECT_EQ(run(QStringLiteral("outer")), 0);
    EXPECT_TRUE(launcher().opens.empty());
    EXPECT_EQ(h.ui.events,
              (std::vector<QString>{QStringLiteral("beep"), QStringLiteral("message")}));
    ASSERT_EQ(h.ui.messages.size(), 1u);
    EXPECT_EQ(h.ui.messages[0].text, kNested);
    EXPECT_EQ(h.ui.messages[0].icon, MessageIcon::Stop);
}

TEST_F(Dispatcher, ResourceQuestionIsAskedOnceForEachLevel) {
    h.registerCommand(4, QStringLiteral("MAIL"), QStringLiteral("mailer.exe"));
    h.records.resourceWarn.WarnSystemResource = 1;
    h.fakes.probe.answers[2] = 10;
    EXPECT_EQ(run(QStringLiteral("mail")), 0);
    // One question is for the typed "mail" and one for its target "mailer.exe", which goes through
    // RunCommand again one level down.
    EXPECT_EQ(h.fakes.probe.callCount(2), 2);
    EXPECT_EQ(h.ui.messages.size(), 2u);

    // No inside the nested call ends that call; the outer one returns 0.
    h.ui.answers = {true, false};
    EXPECT_EQ(run(QStringLiteral("mail")), 0);
    // The single launch is the one from the first run; the second run added none.
    EXPECT_EQ(launcher().opens.size(), 1u);
}

TEST_F(Dispatcher, FailedTargetOfARegisteredCommandIsReportedTwice) {
    h.registerCommand(7, QStringLiteral("BAD"), QStringLiteral("nosuch.exe"));
    // The failure of the nested call passes up, so both levels beep and report. The first report
    // has nothing after the tried part because "nosuch.exe" did not resolve; the second names the
    // registered word in its stored spelling.
    EXPECT_EQ(run(QStringLiteral("bad x")), -1);
    ASSERT_EQ(h.ui.messages.size(), 2u);
    EXPECT_EQ(h.ui.messages[0].text, kFailed + QStringLiteral("nosuch.exe x") + kTried);
    EXPECT_EQ(h.ui.messages[1].text,
              kFailed + QStringLiteral("bad x") + kTried + QStringLiteral("BAD x"));
    EXPECT_EQ(h.ui.beeps, 2);
}

TEST_F(Dispatcher, EmptyRegisteredTargetIsSilent) {
    h.registerCommand(7, QStringLiteral("EMPTY"), QString());
    // An empty target is nothing to run, which the outer call does not treat as a failure, so the
    // status is 0 and not -1.
    EXPECT_EQ(run(QStringLiteral("empty")), 0);
    EXPECT_TRUE(h.ui.events.empty());
}

TEST_F(Dispatcher, RegisteredTargetMayBeABuiltIn) {
    h.registerCommand(7, QStringLiteral("CONF"), QStringLiteral("@SETUP"));
    // The target goes through the same steps as a typed text, built-in words included. Only the
    // outer word is recorded, as "CONF" without arguments.
    EXPECT_EQ(run(QStringLiteral("conf")), 0);
    EXPECT_EQ(h.ui.events, std::vector<QString>{QStringLiteral("settings")});
    EXPECT_EQ(h.history(1), QStringLiteral("CONF"));
}

// A launch the platform refuses is a failure: reported (as the two report
// settings say) and kept out of the history.
TEST_F(Dispatcher, RefusedLaunchIsReportedAndNotRecorded) {
    h.fakes.launcher.openDefault = false;
    EXPECT_EQ(run(QStringLiteral("notepad readme.txt")), -1);
    ASSERT_EQ(h.ui.messages.size(), 1u);
    // The program was found, so the tried part holds its full path with the options. A name that
    // does not resolve leaves that part empty.
    EXPECT_EQ(h.ui.messages[0].text, kFailed + QStringLiteral("notepad readme.txt") + kTried +
                                         QStringLiteral("C:\\WINDOWS\\notepad.exe readme.txt"));
    EXPECT_EQ(h.history(1), QString());

    struct Reports {
        const char* useSound;
        const char* useMessage;
        int beeps;
        size_t messages;
    };
    // Sound and message are switched separately, and the status is -1 even with both off. "01"
    // works like "1", so the setting is read by its value and not compared as a text.
    for (const Reports& r : {Reports{"1", "0", 1, 0}, Reports{"0", "1", 0, 1},
                             Reports{"01", "0", 1, 0}, Reports{"0", "0", 0, 0}}) {
        SCOPED_TRACE(r.useSound);
        h.ui.beeps = 0;
        h.ui.messages.clear();
        h.records.run.UseSound = QString::fromLatin1(r.useSound);
        h.records.run.UseMessage = QString::fromLatin1(r.useMessage);
        EXPECT_EQ(run(QStringLiteral("notepad")), -1);
        EXPECT_EQ(h.ui.beeps, r.beeps);
        EXPECT_EQ(h.ui.messages.size(), r.messages);
    }
}

TEST_F(Dispatcher, UnresolvedTextIsReported) {
    EXPECT_EQ(run(QStringLiteral("nosuch")), -1);
    ASSERT_EQ(h.ui.messages.size(), 1u);
    EXPECT_EQ(h.ui.messages[0].text, kFailed + QStringLiteral("nosuch") + kTried);
    EXPECT_EQ(h.ui.events,
              (std::vector<QString>{QStringLiteral("beep"), QStringLiteral("message")}));
}

TEST_F(Dispatcher, CancelledSearchIsSilent) {
    h.fakes.files.addFolder(QStringLiteral("D:\\APPS\\sub"));
    h.records.search.SearchFolderName[0] = QStringLiteral("D:\\APPS");
    h.records.search.SearchSubFolder = 1;
    h.records.search.SearchRank = 3;
    // Cancels from inside the running search. "tool" is not on the path, so the run has to reach
    // the search, and the subfolder gives it something to walk through. A cancelled search returns
    // 0 with no report, unlike a name that was not found.
    h.ui.onEvents = [](FileSearch& search) { search.cancel(); };
    EXPECT_EQ(run(QStringLiteral("tool")), 0);
    EXPECT_EQ(h.ui.beeps, 0);
    EXPECT_TRUE(h.ui.messages.empty());
    EXPECT_EQ(h.history(1), QString());
}

TEST_F(Dispatcher, NeverMoreThanTheResolvedProgramWithTheTypedOptions) {
    // Characters that mean something to a shell must arrive unchanged as one parameter text. The
    // empty list of starts below shows that nothing was launched by the other route.
    const QString options = QStringLiteral(" $(rm -rf ~); `x` \"a b\" | y");
    EXPECT_EQ(run(QStringLiteral("notepad") + options), 0);
    ASSERT_EQ(launcher().opens.size(), 1u);
    EXPECT_EQ(launcher().opens[0].target, QStringLiteral("C:\\WINDOWS\\notepad.exe"));
    EXPECT_EQ(launcher().opens[0].parameters, options);
    EXPECT_TRUE(launcher().starts.empty());
}

// A NUL cannot travel in a file name or an argument: a text holding one,
// typed or stored as a run target, is a failed run, reported with the
// text as it is, and nothing of it is launched, cut short at the NUL.
TEST_F(Dispatcher, ATextWithANulIsRefusedNeverCut) {
    h.registerCommand(1, QStringLiteral("EDIT"),
                      QStringLiteral("notepad a") + QChar(u'\0') + QStringLiteral("b c"));
    // A string of one character, not an empty one. That is why the case "alone" is a failed run
    // with -1 and not the status 1 of an empty text.
    const QString nul(QChar(u'\0'));
    const struct {
        const char* name;
        QString text;
        // The texts of the expected reports, one for each message. Only the first is compared; a
        // second entry merely says that the registered word is reported too, and its text is built
        // from the case below.
        std::vector<QString> reported;
    } cases[] = {
        {"in the options",
         QStringLiteral("notepad a") + nul + QStringLiteral("b c"),
         {QStringLiteral("notepad a") + nul + QStringLiteral("b c")}},
        {"in a path",
         QStringLiteral("C:\\WINDOWS\\notepad.exe") + nul + QStringLiteral("x"),
         {QStringLiteral("C:\\WINDOWS\\notepad.exe") + nul + QStringLiteral("x")}},
        {"alone", nul, {nul}},
        {"in a folder name",
         QStringLiteral("C:\\TOVIX") + nul,
         {QStringLiteral("C:\\TOVIX") + nul}},
        // The target is refused, then the registered word that led to it.
        {"in a registered command's run target",
         QStringLiteral("edit -n"),
         {QStringLiteral("notepad a") + nul + QStringLiteral("b c -n"), QString()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        h.ui.messages.clear();
        // Emptied so that the loop at the end sees only the folders tried by this case.
        h.fakes.files.setCurrentFolderCalls.clear();
        EXPECT_EQ(run(c.text), -1);
        EXPECT_TRUE(launcher().opens.empty());
        EXPECT_TRUE(launcher().starts.empty());
        EXPECT_EQ(h.history(1), QString());
        ASSERT_EQ(h.ui.messages.size(), c.reported.size());
        const QString& first = c.reported.front();
        // Nothing is resolved for such a text, so the same text stands in both parts of the
        // report. For "edit -n" it is the stored target with " -n" added, NUL included.
        EXPECT_EQ(h.ui.messages[0].text, kFailed + first + kTried + first);
        if (c.reported.size() == 2) {
            EXPECT_EQ(h.ui.messages[1].text, kFailed + c.text + kTried + QStringLiteral("EDIT -n"));
        }
        // The run may or may not get as far as the folder test; what counts is that no name
        // holding a NUL is ever passed to it.
        for (const QString& folder : h.fakes.files.setCurrentFolderCalls) {
            EXPECT_FALSE(folder.contains(nul));
        }
    }
}

TEST_F(Dispatcher, NestingLevelTwoIsRefused) {
    // The third argument is the nesting level, which the other tests leave at its default. Level 2
    // is refused with 255 and one message before "notepad", which would resolve, is launched.
    EXPECT_EQ(h.engine.RunCommand(QStringLiteral("notepad"), 0, 2), 255);
    EXPECT_EQ(h.ui.messages.size(), 1u);
    EXPECT_TRUE(launcher().opens.empty());
}

TEST(DispatcherHistory, FailedHistoryWriteGivesThree) {
    // The store's file lies under a regular file, so it can never be
    // written.
    FakePlatform fakes(FakeFileSystem::Style::Windows);
    fakes.folders.path = {QStringLiteral("C:\\WINDOWS")};
    fakes.files.addFile(QStringLiteral("C:\\WINDOWS\\notepad.exe"));
    Platform platform = fakes.platform();
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SettingsStore store(dir.filePath(QStringLiteral("blocker/TovixLanch.ini")));
    SettingsRecords records;
    FakeEngineUi ui(fakes.files, PathSyntax::windows());
    tovixCommandRunApp engine(store, records, platform, ui, PathSyntax::windows());
    // Status 3 comes after the launch: the program was started once and only the history entry
    // could not be written. A caller must not take it as a sign that nothing ran.
    EXPECT_EQ(engine.RunCommand(QStringLiteral("notepad"), 0), 3);
    EXPECT_EQ(fakes.launcher.opens.size(), 1u);
}

}  // namespace
}  // namespace tovix
