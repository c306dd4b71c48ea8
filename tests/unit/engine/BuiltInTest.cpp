// The "@" words.
#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace tovix {
namespace {

// Sets up a POSIX file system with one executable on the path. The tests run a word through the
// engine and read its effect from the events and messages of the fake window side and from the
// history.
class BuiltIn : public ::testing::Test {
  protected:
    BuiltIn() : h(FakeFileSystem::Style::Posix) {
        h.fakes.folders.path = {QStringLiteral("/usr/bin")};
        h.fakes.files.addFile(QStringLiteral("/usr/bin/tool"), true);
    }
    std::int16_t run(const QString& text) { return h.engine.RunCommand(text, 0); }

    EngineHarness h;
};

TEST_F(BuiltIn, WordsAreRecognisedOnlyWhole) {
    // RunDefinedCommand gives 0 for a word it knows and 1 for a text that is none of its words.
    // Case does not matter.
    EXPECT_EQ(h.engine.RunDefinedCommand(QStringLiteral("@Help")), 0);
    EXPECT_EQ(h.engine.RunDefinedCommand(QStringLiteral("@setup")), 0);
    // Blanks are not trimmed on any side, and a longer word does not match by its beginning. The
    // event list below shows that none of these opened a window.
    for (const char* text : {"@HELP ", "@ HELP", " @HELP", "@HELPX", "@@", "HELP"}) {
        EXPECT_EQ(h.engine.RunDefinedCommand(QString::fromUtf8(text)), 1) << text;
    }
    EXPECT_EQ(h.ui.events,
              (std::vector<QString>{QStringLiteral("help"), QStringLiteral("settings")}));
}

TEST_F(BuiltIn, AtSignAloneDoesNothingAndIsRecorded) {
    EXPECT_EQ(run(QStringLiteral("@")), 0);
    EXPECT_TRUE(h.ui.events.empty());
    EXPECT_EQ(h.history(1), QStringLiteral("@"));
}

TEST_F(BuiltIn, SystemShowsBothFigures) {
    struct Case {
        std::optional<int> gdi;
        std::optional<int> user;
        const char* gdiText;
        const char* userText;
    };
    // A figure of -1 and no figure at all both show as "-1", while 0 is shown as it is.
    for (const Case& c : {Case{41, 63, "41", "63"}, Case{-1, 0, "-1", "0"},
                          Case{std::nullopt, std::nullopt, "-1", "-1"}}) {
        SCOPED_TRACE(c.gdiText);
        // The messages pile up over the cases, and the size check below counts only this case's.
        h.ui.messages.clear();
        h.fakes.probe.answers[0] = c.gdi;
        h.fakes.probe.answers[1] = c.user;
        EXPECT_EQ(run(QStringLiteral("@system")), 0);
        ASSERT_EQ(h.ui.messages.size(), 1u);
        EXPECT_EQ(h.ui.messages[0].text,
                  QStringLiteral("現在の残りシステムリソースメモリー\r\n\r\nGDIリソース :") +
                      QString::fromUtf8(c.gdiText) + QStringLiteral(" ％\r\nUSER リソース :") +
                      QString::fromUtf8(c.userText) + QStringLiteral(" ％"));
        EXPECT_EQ(h.ui.messages[0].icon, MessageIcon::Information);
        EXPECT_EQ(h.ui.messages[0].title, QStringLiteral("トヴィクスランチ"));
    }
    EXPECT_EQ(h.history(1), QStringLiteral("@system"));
}

TEST_F(BuiltIn, ExitWinAsksTheSessionAndIsQuietWhenNoneAnswers) {
    EXPECT_EQ(run(QStringLiteral("@EXITWIN")), 0);
    // Without an answer from the session the word still returns 0 and shows nothing; the request
    // itself is counted both times.
    h.fakes.session.answers = false;
    EXPECT_EQ(run(QStringLiteral("@exitwin")), 0);
    EXPECT_EQ(h.fakes.session.requests, 2);
    EXPECT_TRUE(h.ui.events.empty());
}

TEST_F(BuiltIn, ExitEndsTheProgramOnlyAfterTheMainWindowUnloaded) {
    EXPECT_EQ(run(QStringLiteral("@EXIT")), 0);
    EXPECT_EQ(h.ui.events, (std::vector<QString>{QStringLiteral("unload"), QStringLiteral("end")}));

    h.ui.events.clear();
    // A main window that stays loaded stops the ending: "unload" is recorded but "end" is not, and
    // the count of program ends remains 1 from the first run.
    h.ui.mainWindowUnloads = false;
    EXPECT_EQ(run(QStringLiteral("@exit")), 0);
    EXPECT_EQ(h.ui.events, std::vector<QString>{QStringLiteral("unload")});
    EXPECT_EQ(h.ui.programEnds, 1);
}

TEST_F(BuiltIn, CommandRunFromTheHelpWindowIsRecordedFirst) {
    // The nested run happens while the help window is up. Entry 1 of the history is the newest, so
    // finding "@HELP" there and the tool at 2 means that the word is recorded only after its
    // window returns.
    h.ui.onHelp = [this] { EXPECT_EQ(h.engine.RunCommand(QStringLiteral("tool"), 0), 0); };
    EXPECT_EQ(run(QStringLiteral("@HELP")), 0);
    EXPECT_EQ(h.history(1), QStringLiteral("@HELP"));
    EXPECT_EQ(h.history(2), QStringLiteral("/usr/bin/tool"));
}

}  // namespace
}  // namespace tovix
