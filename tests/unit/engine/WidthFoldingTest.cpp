// Text typed with an input method on: "＠ＨＥＬＰ", full-width registered
// words and the full-width blank between a word and its arguments are
// their half-width forms where a word is compared; arguments and program
// names go on exactly as typed.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/TypedWidth.h"

namespace tovix {
namespace {

class WidthFolding : public ::testing::Test {
  protected:
    WidthFolding() : h(FakeFileSystem::Style::Posix) {
        h.fakes.folders.path = {QStringLiteral("/usr/bin")};
        h.fakes.files.addFile(QStringLiteral("/usr/bin/mailer"), true);
        h.fakes.files.addFile(QStringLiteral("/usr/bin/日本語"), true);
        h.fakes.files.addFile(QStringLiteral("/usr/bin/ｅｄｉｔ"), true);
        h.registerCommand(4, QStringLiteral("MAIL"), QStringLiteral("mailer"));
        // Registered in full-width letters (the dialogs upper-case them).
        h.registerCommand(6, QStringLiteral("ＷＥＢ"), QStringLiteral("mailer --web"));
        // A word that holds a full-width blank, as the word rule allows.
        h.registerCommand(8, QStringLiteral("ＭＹ　ＮＯＴＥ"), QStringLiteral("mailer --note"));
    }

    EngineHarness h;
};

TEST_F(WidthFolding, TypedTextsAndWhatRuns) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<QString> events;  // what the user interface saw
        const char* target;           // the program opened; "" for none
        const char* parameters;
    };
    const Case cases[] = {
        {"full-width @ word", "＠ＨＥＬＰ", {QStringLiteral("help")}, "", ""},
        {"full-width @, half-width letters", "＠help", {QStringLiteral("help")}, "", ""},
        {"half-width @, full-width lower case",
         "@ｓｅｔｕｐ",
         {QStringLiteral("settings")},
         "",
         ""},
        {"a full-width blank before the word",
         "\u3000＠ＨＥＬＰ",
         {QStringLiteral("help")},
         "",
         ""},
        {"a registered word in full-width letters", "ｍａｉｌ", {}, "/usr/bin/mailer", ""},
        {"a word registered in full-width, typed half-width",
         "web",
         {},
         "/usr/bin/mailer",
         " --web"},
        {"a full-width blank before the arguments",
         "mail\u3000日本語　の　文書.txt",
         {},
         "/usr/bin/mailer",
         " 日本語　の　文書.txt"},
        {"full-width and half-width blanks before the arguments",
         "ＭＡＩＬ\u3000 \u3000ａｂ",
         {},
         "/usr/bin/mailer",
         "   ａｂ"},
        {"a registered word holding a full-width blank",
         "ｍｙ　ｎｏｔｅ x",
         {},
         "/usr/bin/mailer",
         " --note x"},
        {"a program on PATH before a full-width blank",
         "日本語\u3000ｆｉｌｅ",
         {},
         "/usr/bin/日本語",
         " ｆｉｌｅ"},
        {"a program name is never folded", "ｅｄｉｔ", {}, "/usr/bin/ｅｄｉｔ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.ui.events.clear();
        h.fakes.launcher.opens.clear();
        EXPECT_EQ(h.engine.RunCommand(QString::fromUtf8(c.text), 0), 0);
        EXPECT_EQ(h.ui.events, c.events);
        if (*c.target == '\0') {
            EXPECT_TRUE(h.fakes.launcher.opens.empty());
        } else {
            ASSERT_EQ(h.fakes.launcher.opens.size(), 1u);
            EXPECT_EQ(h.fakes.launcher.opens[0].target, QString::fromUtf8(c.target));
            EXPECT_EQ(h.fakes.launcher.opens[0].parameters, QString::fromUtf8(c.parameters));
        }
    }
}

TEST_F(WidthFolding, ANameFoldedToAnotherProgramIsNotThatProgram) {
    // "ｍａｉｌｅｒ" is no program: the full-width name is looked for as typed.
    EXPECT_EQ(h.engine.RunCommand(QStringLiteral("ｍａｉｌｅｒ"), 0), -1);
    EXPECT_TRUE(h.fakes.launcher.opens.empty());
}

TEST(TypedWidth, FoldsAndBlanks) {
    struct Case {
        const char* text;
        const char* folded;
    };
    const Case cases[] = {
        {"＠ＨＥＬＰ", "@HELP"},
        {"ｍａｉｌ", "mail"},
        {"ＡＢＣ１２３", "ABC123"},
        {"日本語", "日本語"},
        {"ｶﾞｲﾄﾞ", "ガイド"},
        {"ＭＹ\u3000ＮＯＴＥ", "MY NOTE"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FoldedWidth(QString::fromUtf8(c.text)), QString::fromUtf8(c.folded));
    }
    EXPECT_TRUE(IsTypedBlank(u' '));
    EXPECT_TRUE(IsTypedBlank(QChar(0x3000)));
    EXPECT_FALSE(IsTypedBlank(u'\t'));
    EXPECT_FALSE(IsTypedBlank(QChar(0x00A0)));
    // Only the blanks that begin the options are made half-width.
    EXPECT_EQ(OptionsFrom(QStringLiteral("ab\u3000 \u3000c\u3000d"), 2),
              QStringLiteral("   c\u3000d"));
    EXPECT_EQ(OptionsFrom(QStringLiteral("ab"), 2), QString());
}

}  // namespace
}  // namespace tovix
