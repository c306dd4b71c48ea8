// Command texts that are absolute URIs: which texts count, and that a web
// or mail address, or one of a scheme with a registered handler, goes to
// its handler before any resolution and is remembered like any other run.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/CommandUri.h"

namespace tovix {
namespace {

TEST(CommandUri, TheSchemeOfAnAbsoluteUri) {
    const struct {
        const char* text;
        const char* scheme;  // nullptr: no URI
    } cases[] = {
        {"https://example.org/a?b=1#c", "https"},
        {"HTTP://EXAMPLE.ORG", "http"},
        {"mailto:someone@example.org", "mailto"},
        {"ftp://ftp.example.org/pub/", "ftp"},
        {"file:///home/user/notes.txt", "file"},
        {"tovix-test+x.1:thing", "tovix-test+x.1"},
        {"https://example.org/a b", nullptr},  // a blank: a command with options
        {"https://exa\tmple.org", nullptr},
        {"C:\\TOOLS\\grep", nullptr},  // a drive letter, not a scheme
        {"c:notes", nullptr},
        {"notepad", nullptr},
        {"/usr/bin/x:y", nullptr},
        {"1http://x", nullptr},  // a scheme begins with a letter
        {"ht_tp://x", nullptr},
        {":x", nullptr},
        {"https://[::1", nullptr},  // not well-formed
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // An empty optional means the text is no URI, which covers the empty text as well as a
        // malformed address.
        const std::optional<QString> scheme = AbsoluteUriScheme(QString::fromUtf8(c.text));
        if (c.scheme == nullptr) {
            EXPECT_FALSE(scheme);
        } else {
            // Comparing an optional with a plain value fails when the optional is empty, so no
            // separate check for a value is needed.
            EXPECT_EQ(scheme, QString::fromUtf8(c.scheme));
        }
    }
    for (const char* known : {"http", "https", "ftp", "mailto", "file"}) {
        EXPECT_TRUE(IsWellKnownUriScheme(QString::fromLatin1(known))) << known;
    }
    // A scheme can be well formed without being well known. Such a text reaches a handler only if
    // one is registered, as the fixture below arranges for this scheme.
    EXPECT_FALSE(IsWellKnownUriScheme(QStringLiteral("tovixtest")));
}

// Runs whole commands through the engine on a fake POSIX file system. The launcher keeps addresses
// in uriOpens and files in opens, so a test can see which way a text went.
class UriDispatch : public ::testing::Test {
  protected:
    UriDispatch() : h(FakeFileSystem::Style::Posix) {
        h.fakes.folders.program = QStringLiteral("/opt/tovix");
        h.fakes.folders.path = {QStringLiteral("/usr/bin")};
        h.fakes.files.addFile(QStringLiteral("/usr/bin/gedit"), true);
        h.fakes.files.addFile(QStringLiteral("/home/user/notes.txt"));
        h.fakes.files.addFolder(QStringLiteral("/home/user/music"));
        h.fakes.launcher.associations[QStringLiteral("/home/user/notes.txt")] = true;
        // The one scheme outside the well-known ones that has a handler here.
        h.fakes.launcher.uriHandlers = {QStringLiteral("tovixtest")};
    }
    std::int16_t run(const QString& text, std::int16_t style = 0) {
        return h.engine.RunCommand(text, style);
    }
    const FakeLauncher& launcher() const { return h.fakes.launcher; }

    EngineHarness h;
};

TEST_F(UriDispatch, AnAddressOpensInItsHandlerAndIsRemembered) {
    // The styles 0, 1 and 2 must reach the handler as normal, minimized and maximized. The last
    // row shows that blanks around an address are trimmed before it is judged, although a blank
    // inside one would make it a command.
    const struct {
        const char* typed;
        const char* opened;
        std::int16_t style;
        ShowState state;
    } cases[] = {
        {"https://example.org/a?b=1", "https://example.org/a?b=1", 0, ShowState::Normal},
        {"http://example.org", "http://example.org", 1, ShowState::Minimized},
        {"mailto:someone@example.org", "mailto:someone@example.org", 2, ShowState::Maximized},
        {"ftp://ftp.example.org/pub", "ftp://ftp.example.org/pub", 0, ShowState::Normal},
        {"tovixtest:thing", "tovixtest:thing", 0, ShowState::Normal},
        {"  https://example.org/x  ", "https://example.org/x", 0, ShowState::Normal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Cleared for each case so that the count of 1 belongs to this run. The list of opened
        // files is not cleared, because it has to stay empty through all the cases.
        h.fakes.launcher.uriOpens.clear();
        EXPECT_EQ(run(QString::fromUtf8(c.typed), c.style), 0);
        ASSERT_EQ(launcher().uriOpens.size(), 1u);
        EXPECT_EQ(launcher().uriOpens[0],
                  (FakeLauncher::OpenCall{QString::fromUtf8(c.opened), QString(), c.state}));
        EXPECT_TRUE(launcher().opens.empty());
        // Entry 1 is the latest run, and it holds the trimmed text.
        EXPECT_EQ(h.history(1), QString::fromUtf8(c.opened));
        EXPECT_TRUE(h.ui.messages.empty());
    }
}

// A file URI is turned into a local path and then treated like that path: a document goes to the
// launcher, a folder to the file manager, and neither to a URI handler. The history still keeps
// the URI as typed.
TEST_F(UriDispatch, AFileUriOpensItsFileOrFolder) {
    EXPECT_EQ(run(QStringLiteral("file:///home/user/notes.txt")), 0);
    ASSERT_EQ(launcher().opens.size(), 1u);
    EXPECT_EQ(launcher().opens[0].target, QStringLiteral("/home/user/notes.txt"));
    EXPECT_EQ(h.history(1), QStringLiteral("file:///home/user/notes.txt"));
    EXPECT_EQ(run(QStringLiteral("file:///home/user/music")), 0);
    EXPECT_EQ(h.fakes.fileManager.shown,
              (std::vector<QString>{QStringLiteral("/home/user/music")}));
    EXPECT_TRUE(launcher().uriOpens.empty());
}

TEST_F(UriDispatch, AnAddressNothingOpensIsAFailedRun) {
    // Makes the launcher refuse addresses, as on a system with no handler for them.
    h.fakes.launcher.uriDefault = false;
    EXPECT_EQ(run(QStringLiteral("https://example.org")), -1);
    ASSERT_EQ(h.ui.messages.size(), 1u);
    // The address appears twice, as the text passed and as the command tried, because no
    // resolution changed it in between.
    EXPECT_EQ(h.ui.messages[0].text, kFailed + QStringLiteral("https://example.org") + kTried +
                                         QStringLiteral("https://example.org"));
    // A failed run leaves no entry in the history.
    EXPECT_EQ(h.history(1), QString());
    h.ui.messages.clear();
    EXPECT_EQ(run(QStringLiteral("file:///home/user/missing.txt")), -1);
    EXPECT_EQ(h.ui.messages.size(), 1u);
}

// "gedit:notes" has the form of a URI, but its scheme is neither well known nor registered, so the
// form alone does not send it to a handler.
TEST_F(UriDispatch, ATextOfAnUnknownSchemeIsResolvedAsBefore) {
    // No handler for "gedit": the text goes on to resolution, which finds
    // nothing of that name.
    EXPECT_EQ(run(QStringLiteral("gedit:notes")), -1);
    EXPECT_TRUE(launcher().uriOpens.empty());
    // A blank makes it a command with options.
    EXPECT_EQ(run(QStringLiteral("gedit https://example.org")), 0);
    ASSERT_EQ(launcher().opens.size(), 1u);
    EXPECT_EQ(launcher().opens[0].target, QStringLiteral("/usr/bin/gedit"));
    EXPECT_EQ(launcher().opens[0].parameters, QStringLiteral(" https://example.org"));
    EXPECT_TRUE(launcher().uriOpens.empty());
}

// The typed "web" matches the word in slot 1 after upper-casing, and the address stored there goes
// to the handler. The history gets the registered word, not the typed text or the address.
TEST_F(UriDispatch, ARegisteredCommandMayOpenAnAddress) {
    h.registerCommand(1, QStringLiteral("WEB"), QStringLiteral("https://example.org/"));
    EXPECT_EQ(run(QStringLiteral("web")), 0);
    ASSERT_EQ(launcher().uriOpens.size(), 1u);
    EXPECT_EQ(launcher().uriOpens[0].target, QStringLiteral("https://example.org/"));
    EXPECT_EQ(h.history(1), QStringLiteral("WEB"));
}

// With the warning switched on and a low reading, the user is asked before anything opens. The
// answer no ends the run with status 2, and the address never reaches its handler.
TEST_F(UriDispatch, TheResourceQuestionComesFirst) {
    h.records.resourceWarn.WarnSystemResource = 1;
    h.fakes.probe.answers[2] = 10;
    h.ui.answers = {false};
    EXPECT_EQ(run(QStringLiteral("https://example.org")), 2);
    EXPECT_TRUE(launcher().uriOpens.empty());
}

}  // namespace
}  // namespace tovix
