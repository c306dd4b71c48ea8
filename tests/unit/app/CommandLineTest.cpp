// The command line read the GNU way: the launcher's own options, their
// abbreviations and values, the toolkit's options passed over, and the
// messages of every usage error.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace tovix {
namespace {

using Action = CommandLineAction;

// One row: the arguments and what the parser must make of them. Rows are filled by position and
// may stop early, the remaining fields keeping their defaults; a row that needs a late field must
// therefore fill those before it, which is why request rows carry false and "" ahead of R::Run.
// Reordering the fields would silently change what the rows mean wherever the types still fit.
struct Case {
    const char* name;
    QStringList arguments;
    Action action;
    // Compared only for SetAutostart and SetLatinInput; in other rows a false here is just a place
    // filler.
    bool autostartOn = false;  // or the Latin-input setting's value
    // Compared for every row, so the empty default also demands that a successful parse leaves no
    // message behind.
    const char* error = "";
    // Compared only for SendRequest.
    RemoteRequest remote = RemoteRequest::ShowHide;
    // Compared only for SendRequest, where the empty default demands that requests other than
    // --run carry no text.
    const char* runText = "";
};

// Taking the array by reference lets N be deduced from it, so the loop covers each row of a table
// without a separate count to keep in step.
template <std::size_t N>
void ExpectRequests(const Case (&cases)[N]) {
    for (const Case& c : cases) {
        // Puts the row's name into a failure message, since the line number alone is the same for
        // every row. The checks are EXPECT, so one wrong row does not hide the ones after it.
        SCOPED_TRACE(c.name);
        const CommandLineRequest request = ParseCommandLine(c.arguments);
        EXPECT_EQ(request.action, c.action);
        EXPECT_EQ(request.error, QString::fromUtf8(c.error));
        // The setting's value is looked at only when the action uses it. For '--autostart=on
        // --help' the row expects ShowHelp and makes no claim about autostartOn.
        if (c.action == Action::SetAutostart) {
            EXPECT_EQ(request.autostartOn, c.autostartOn);
        }
        // The request has a field of its own for this setting, while the rows share autostartOn
        // for both.
        if (c.action == Action::SetLatinInput) {
            EXPECT_EQ(request.latinInputOn, c.autostartOn);
        }
        if (c.action == Action::SendRequest) {
            EXPECT_EQ(request.remote, c.remote);
            EXPECT_EQ(request.runText, QString::fromUtf8(c.runText));
        }
    }
}

// Position decides between help and errors: '--help --bogus' shows the help, while '--bogus
// --help' stops at the unknown option. Autostart does not end the reading, so a later value
// replaces an earlier one and a later --help replaces the action. An abbreviation holds as long as
// one option fits it; a new option beginning with h would make '--h' ambiguous.
TEST(CommandLine, ReadsTheOptionsInOrder) {
    const Case cases[] = {
        {"nothing starts the launcher", {}, Action::Start},
        {"help", {"--help"}, Action::ShowHelp},
        {"short help", {"-h"}, Action::ShowHelp},
        {"version", {"--version"}, Action::ShowVersion},
        {"an unambiguous abbreviation", {"--vers"}, Action::ShowVersion},
        {"the shortest abbreviation", {"--h"}, Action::ShowHelp},
        {"autostart on, value attached", {"--autostart=on"}, Action::SetAutostart, true},
        {"autostart off, value apart", {"--autostart", "off"}, Action::SetAutostart, false},
        {"autostart abbreviated", {"--auto", "on"}, Action::SetAutostart, true},
        {"the last autostart counts",
         {"--autostart=on", "--autostart=off"},
         Action::SetAutostart,
         false},
        {"help acts where it stands", {"--help", "--bogus"}, Action::ShowHelp},
        {"an error before help wins",
         {"--bogus", "--help"},
         Action::UsageError,
         false,
         "unrecognized option '--bogus'"},
        {"help after autostart: nothing written", {"--autostart=on", "--help"}, Action::ShowHelp},
        {"the end of the options", {"--"}, Action::Start},
    };
    ExpectRequests(cases);
}

// The setting follows autostart's rules: value attached or apart, abbreviations, the last one
// counting. It stands alone, though: together with autostart or a request it is an error, and the
// message names the two options in the order they were given.
TEST(CommandLine, ReadsTheLatinInputSetting) {
    const Action set = Action::SetLatinInput;
    const Case cases[] = {
        {"on, value attached", {"--latin-input=on"}, set, true},
        {"off, value apart", {"--latin-input", "off"}, set, false},
        {"abbreviated", {"--lat=on"}, set, true},
        {"the last one counts", {"--latin-input=on", "--latin-input=off"}, set, false},
        {"no other value",
         {"--latin-input=yes"},
         Action::UsageError,
         false,
         "invalid argument 'yes' for '--latin-input'\nValid arguments are: 'on', 'off'"},
        {"not beside autostart",
         {"--autostart=on", "--latin-input=on"},
         Action::UsageError,
         false,
         "cannot combine '--autostart' and '--latin-input'"},
        {"not beside a request",
         {"--show-hide", "--latin-input=on"},
         Action::UsageError,
         false,
         "cannot combine '--show-hide' and '--latin-input'"},
    };
    ExpectRequests(cases);
}

// A command line carries at most one request, so a second one is an error even when it repeats the
// first. Help still wins on either side of a request, and nothing is then sent.
TEST(CommandLine, ReadsOneRequestToTheRunningLauncher) {
    using R = RemoteRequest;
    const Action send = Action::SendRequest;
    // --run takes the next argument whatever it looks like, so '--run --help' sends the text
    // '--help', and spaces and quotes in it stay as they are. An attached text starts after the
    // first '=': '--run=a=b' gives 'a=b'. Abbreviations are resolved before the messages are made:
    // '--s' fits both --show-hide and --switch-type, '--sw' only the latter, and '--show-hide
    // --sho' is reported as '--show-hide' given twice.
    const Case cases[] = {
        {"show or hide", {"--show-hide"}, send, false, "", R::ShowHide},
        {"switch the type", {"--switch-type"}, send, false, "", R::SwitchType},
        {"the command input window", {"--command-input"}, send, false, "", R::CommandInput},
        {"a text, attached", {"--run=firefox"}, send, false, "", R::Run, "firefox"},
        {"a text apart, kept whole",
         {"--run", " notes \"two words\" 日本語 "},
         send,
         false,
         "",
         R::Run,
         " notes \"two words\" 日本語 "},
        {"a text that looks like an option",
         {"--run", "--help"},
         send,
         false,
         "",
         R::Run,
         "--help"},
        {"a text with =", {"--run=a=b"}, send, false, "", R::Run, "a=b"},
        {"abbreviated", {"--sw"}, send, false, "", R::SwitchType},
        {"abbreviated to one letter", {"--c"}, send, false, "", R::CommandInput},
        {"abbreviated with a text", {"--r=@help"}, send, false, "", R::Run, "@help"},
        {"beside toolkit options", {"-display", ":1", "--show-hide"}, send, false, "", R::ShowHide},
        {"help after a request", {"--show-hide", "--help"}, Action::ShowHelp},
        {"help before a request", {"--help", "--show-hide"}, Action::ShowHelp},
        {"the shared beginning is ambiguous",
         {"--s"},
         Action::UsageError,
         false,
         "option '--s' is ambiguous; possibilities: '--show-hide' '--switch-type'"},
        {"two requests",
         {"--show-hide", "--switch-type"},
         Action::UsageError,
         false,
         "cannot combine '--show-hide' and '--switch-type': one request at a time"},
        {"the same request twice",
         {"--show-hide", "--sho"},
         Action::UsageError,
         false,
         "option '--show-hide' given twice: one request at a time"},
        {"two texts",
         {"--run=a", "--run=b"},
         Action::UsageError,
         false,
         "option '--run' given twice: one request at a time"},
        {"a request after autostart",
         {"--autostart=on", "--command-input"},
         Action::UsageError,
         false,
         "cannot combine '--autostart' and '--command-input'"},
        {"autostart after a request",
         {"--run=x", "--autostart", "off"},
         Action::UsageError,
         false,
         "cannot combine '--run' and '--autostart'"},
        {"no text", {"--run"}, Action::UsageError, false, "option '--run' requires an argument"},
        {"an empty text",
         {"--run="},
         Action::UsageError,
         false,
         "option '--run' needs a command text"},
        {"a request takes no value",
         {"--show-hide=now"},
         Action::UsageError,
         false,
         "option '--show-hide' doesn't allow an argument"},
        {"a text without its option",
         {"--show-hide", "firefox"},
         Action::UsageError,
         false,
         "unexpected argument 'firefox'"},
    };
    ExpectRequests(cases);
}

// Goes through ParseNativeCommandLine, which takes the arguments as bytes, so text that is not
// valid UTF-8 can still be told apart and refused. Decoding first would turn a bad byte into
// U+FFFD, and a text that really contains U+FFFD, which must be accepted, would look the same.
TEST(CommandLine, TheProgramsOwnArgumentsAreBytes) {
    using R = RemoteRequest;
    // Like Case, but with byte arguments and without the on/off value, so the error follows the
    // action directly.
    struct NativeCase {
        const char* name;
        QList<QByteArray> arguments;
        Action action;
        // For a --run value that is refused, the row gives only the beginning of the message; the
        // loop adds the rest.
        const char* error = "";
        R remote = R::ShowHide;
        const char* runText = "";
    };
    // The end shared by the messages about a --run text that is not UTF-8, kept out of the rows so
    // that they show only what differs.
    const char* const notSent =
        ": not valid UTF-8; a name in it would reach the launcher as another name, so nothing "
        "was sent";
    // In the arguments \xFF is one byte; in the expected messages \\xFF is the four characters the
    // user sees. A hex escape swallows every hex digit after it, so the byte must be followed by
    // something else, as the space in '\xA5 a' or the n in 'o\xFFn'. C0 AF (an overlong slash) and
    // ED A0 80 (a surrogate) have the shape of UTF-8 sequences but are not valid ones, so looking
    // at the shape alone would let them through.
    const NativeCase cases[] = {
        {"a text", {"--run=/p/\xE6\x97\xA5 a"}, Action::SendRequest, "", R::Run, "/p/日 a"},
        {"U+FFFD written as itself",
         {"--run=x\xEF\xBF\xBD"},
         Action::SendRequest,
         "",
         R::Run,
         "x\uFFFD"},
        {"a text with a byte that is not UTF-8, attached",
         {"--run=/p/x\xFF"},
         Action::UsageError,
         "invalid argument '/p/x\\xFF' for '--run'"},
        {"apart, abbreviated",
         {"--r", "/p/\xC0\xAF -x"},
         Action::UsageError,
         "invalid argument '/p/\\xC0\\xAF -x' for '--run'"},
        {"an encoded surrogate",
         {"--run", "\xED\xA0\x80"},
         Action::UsageError,
         "invalid argument '\\xED\\xA0\\x80' for '--run'"},
        {"an argument that is none, shown",
         {"x\xFF"},
         Action::UsageError,
         "unexpected argument 'x\\xFF'"},
        {"a wrong value, shown",
         {"--autostart=o\xFFn"},
         Action::UsageError,
         "invalid argument 'o\\xFFn' for '--autostart'\nValid arguments are: 'on', 'off'"},
        {"a toolkit option's value is the toolkit's",
         {"-title", "t\xFF", "--show-hide"},
         Action::SendRequest},
    };
    for (const NativeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandLineRequest request = ParseNativeCommandLine(c.arguments);
        EXPECT_EQ(request.action, c.action);
        QString error = QString::fromUtf8(c.error);
        // The ending picks out the rows for --run. The autostart row ends with the list of valid
        // arguments and the stray argument names no option, so both are compared as written.
        if (c.action == Action::UsageError && error.endsWith(QLatin1String("for '--run'"))) {
            error += QString::fromUtf8(notSent);
        }
        EXPECT_EQ(request.error, error);
        // The -title row gives neither a request nor a text, so it is held to the defaults:
        // ShowHide with an empty text, untouched by the bad byte in the title.
        if (c.action == Action::SendRequest) {
            EXPECT_EQ(request.remote, c.remote);
            EXPECT_EQ(request.runText, QString::fromUtf8(c.runText));
        }
    }
}

// The parser has to know which toolkit options take a value, because that value must not be read
// as an option: in '-qwindowtitle --help' the second word is a title and the launcher starts. A
// flag takes nothing, so the --version after -reverse is still seen, and '-reverse=1' matches no
// toolkit option and is reported as the short option r.
TEST(CommandLine, PassesTheToolkitOptionsOverWithTheirValues) {
    const Case cases[] = {
        {"display", {"-display", ":1"}, Action::Start},
        {"two dashes", {"--display", ":1"}, Action::Start},
        {"a value after =", {"-style=fusion"}, Action::Start},
        {"a flag", {"-reverse"}, Action::Start},
        {"a session restart", {"-session", "1234abc"}, Action::Start},
        {"a value that looks like an option", {"-qwindowtitle", "--help"}, Action::Start},
        {"several, then an option of ours",
         {"-platform", "xcb", "-reverse", "--version"},
         Action::ShowVersion},
        {"a missing value",
         {"-display"},
         Action::UsageError,
         false,
         "option '-display' requires an argument"},
        {"a flag does not take = values",
         {"-reverse=1"},
         Action::UsageError,
         false,
         "invalid option -- 'r'"},
    };
    ExpectRequests(cases);
}

// An unknown option is quoted as typed, value included, but a known one by its full name, so
// '--ver=2' complains about '--version'. '--autostart=' has a value, an empty one, and gets the
// message for a wrong value rather than a missing one. Option names may be shortened, values may
// not. A lone dash, and whatever follows '--', counts as a plain argument, and none are accepted.
TEST(CommandLine, TellsWhatIsWrong) {
    const Case cases[] = {
        {"an unknown long option",
         {"--frobnicate"},
         Action::UsageError,
         false,
         "unrecognized option '--frobnicate'"},
        {"an unknown option with a value",
         {"--colour=red"},
         Action::UsageError,
         false,
         "unrecognized option '--colour=red'"},
        {"an unknown short option", {"-x"}, Action::UsageError, false, "invalid option -- 'x'"},
        {"a value where none is taken",
         {"--help=all"},
         Action::UsageError,
         false,
         "option '--help' doesn't allow an argument"},
        {"a value where none is taken, abbreviated",
         {"--ver=2"},
         Action::UsageError,
         false,
         "option '--version' doesn't allow an argument"},
        {"a missing value",
         {"--autostart"},
         Action::UsageError,
         false,
         "option '--autostart' requires an argument"},
        {"a wrong value",
         {"--autostart=yes"},
         Action::UsageError,
         false,
         "invalid argument 'yes' for '--autostart'\nValid arguments are: 'on', 'off'"},
        {"an empty value",
         {"--autostart="},
         Action::UsageError,
         false,
         "invalid argument '' for '--autostart'\nValid arguments are: 'on', 'off'"},
        {"values are not abbreviated",
         {"--autostart", "of"},
         Action::UsageError,
         false,
         "invalid argument 'of' for '--autostart'\nValid arguments are: 'on', 'off'"},
        {"no file arguments",
         {"notes.txt"},
         Action::UsageError,
         false,
         "unexpected argument 'notes.txt'"},
        {"a lone dash", {"-"}, Action::UsageError, false, "unexpected argument '-'"},
        {"nothing after the end of the options",
         {"--", "--help"},
         Action::UsageError,
         false,
         "unexpected argument '--help'"},
        {"an empty name", {"--=on"}, Action::UsageError, false, "unrecognized option '--=on'"},
    };
    ExpectRequests(cases);
}

TEST(CommandLine, TextsForTheUser) {
    EXPECT_TRUE(UsageText().startsWith(QStringLiteral("Usage: tovixlanch [OPTION]...\n")));
    // The text brings its own line end, so a caller needs to add none.
    EXPECT_TRUE(UsageText().endsWith(u'\n'));
    EXPECT_TRUE(UsageText().contains(QStringLiteral("--autostart=on|off")));
    // Streaming the option into the check names the one missing from the usage text, which the
    // shared line number would not.
    for (const char* request : {"--show-hide", "--switch-type", "--command-input", "--run=TEXT"}) {
        EXPECT_TRUE(UsageText().contains(QLatin1String(request))) << request;
    }
    // TOVIX_VERSION has to be a string literal, since it is joined to its neighbours at compile
    // time.
    EXPECT_EQ(VersionText(), QStringLiteral("tovixlanch (tovixLanch) " TOVIX_VERSION "\n"));
    // The parser's messages carry no program name; it is added here, together with the hint and
    // the line ends, so the tables above compare the bare message.
    EXPECT_EQ(UsageErrorText(QStringLiteral("invalid option -- 'x'")),
              QStringLiteral("tovixlanch: invalid option -- 'x'\n"
                             "Try 'tovixlanch --help' for more information.\n"));
}

}  // namespace
}  // namespace tovix
