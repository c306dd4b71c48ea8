// The pure pieces of launching: how an options text becomes arguments, and
// which leave command a desktop without a session-manager service gets.
#include <gtest/gtest.h>

#include <QSet>

#include "platform/linux/LinuxLauncher.h"
#include "platform/linux/LinuxSession.h"

namespace tovix {
namespace {

// Checks two decisions that can be tested without starting a program: splitting a parameter text
// into arguments, and picking a leave command from the programs a lookup finds. Both tests walk a
// table, and the second answers the lookup from a set of names in place of a search on disk.
struct SplitCase {
    const char* name;
    const char* parameters;
    QStringList expected;
};

// Quotes only switch grouping on and off, so pre"in side"post stays one argument, while a pair
// with nothing inside yields none. Three quotes in a row stand for one literal quote. A backslash
// does not protect the blank after it, and shell characters arrive unchanged.
TEST(SplitParameters, QuotesGroupAndNothingIsExpanded) {
    const std::vector<SplitCase> cases = {
        {"empty", "", {}},
        {"blanks only", "   \t ", {}},
        {"leading blank", " notes.txt", {"notes.txt"}},
        {"runs of blanks and tabs", "a  b\t\tc ", {"a", "b", "c"}},
        {"double quotes group", R"("my notes.txt" x)", {"my notes.txt", "x"}},
        {"quotes join with their neighbours", R"(pre"in side"post)", {"prein sidepost"}},
        {"empty quotes give no argument", R"(a "" b)", {"a", "b"}},
        {"tripled quote inside quotes is a quote", R"("say """hi""" now")", {R"(say "hi" now)"}},
        {"unterminated quote runs to the end", R"(a "b c)", {"a", "b c"}},
        {"single quotes are ordinary", "'a b'", {"'a", "b'"}},
        {"backslash is ordinary", R"(C:\dir\ a\b)", {R"(C:\dir\)", R"(a\b)"}},
        {"shell syntax is ordinary",
         "a;b && c | d > e $(f) `g` $H ~ *",
         {"a;b", "&&", "c", "|", "d", ">", "e", "$(f)", "`g`", "$H", "~", "*"}},
        {"newline separates outside quotes", "one\ntwo", {"one", "two"}},
        {"newline kept inside quotes", "\"one\ntwo\"", {"one\ntwo"}},
        {"Japanese", "\"使い方 メモ.txt\" 日本語", {"使い方 メモ.txt", "日本語"}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LinuxLauncher::splitParameters(QString::fromUtf8(c.parameters)), c.expected);
    }
}

struct LeaveChoiceCase {
    const char* name;
    QStringList installed;
    std::optional<LeaveCommand> expected;
};

// The order is xfce, mate, lxqt, whatever else is installed. Only the mate command gets an
// argument, and programs outside these three give no command at all.
TEST(ChooseLeaveCommand, FirstInstalledInOrder) {
    const std::vector<LeaveChoiceCase> cases = {
        {"none", {}, std::nullopt},
        {"unrelated programs", {"gnome-session-quit", "systemctl"}, std::nullopt},
        {"xfce", {"xfce4-session-logout"}, LeaveCommand{"/bin/xfce4-session-logout", {}}},
        {"mate asks for the dialog",
         {"mate-session-save"},
         LeaveCommand{"/bin/mate-session-save", {"--shutdown-dialog"}}},
        {"lxqt", {"lxqt-leave"}, LeaveCommand{"/bin/lxqt-leave", {}}},
        {"xfce before the others",
         {"lxqt-leave", "mate-session-save", "xfce4-session-logout"},
         LeaveCommand{"/bin/xfce4-session-logout", {}}},
        {"mate before lxqt",
         {"lxqt-leave", "mate-session-save"},
         LeaveCommand{"/bin/mate-session-save", {"--shutdown-dialog"}}},
    };
    for (const LeaveChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The set drops the order of the table's list, so only the function's own order can decide
        // between several installed programs.
        const QSet<QString> installed(c.installed.begin(), c.installed.end());
        // The lookup answers with a full path, or an empty text for a missing program. The
        // expected commands start with /bin/, which shows that the path found is used and not the
        // bare name.
        const auto chosen = chooseLeaveCommand([&](const QString& name) {
            return installed.contains(name) ? QStringLiteral("/bin/") + name : QString();
        });
        EXPECT_EQ(chosen, c.expected);
    }
}

}  // namespace
}  // namespace tovix
