// The session's end: which closing runs, what is said and shown, when the
// program ends and with which status, for every order in which requests
// can meet the load, the closing's message and the not-saved message.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/SessionEnd.h"

namespace tovix {
namespace {

// The program, recording what the session's end asks of it.
struct FakeProgram final : SessionEnd::Program {
    // The names of the calls in the order they came. The cases compare the whole list, so a
    // missing, extra or swapped call fails. The two questions, StoreRefusesWrites and NotSaved,
    // leave no entry.
    std::vector<std::string> calls;
    // Whether the closing goes ahead.
    bool closes = true;
    // Whether the store can take what the window saves.
    bool saves = true;
    // Set alone, this is enough to make NotSaved report something, even while saves is still true.
    bool refusesWrites = false;
    // What happens while the closing's message or the not-saved message
    // is up (another request, the store writable again).
    std::function<void()> duringClosingMessage;
    // Both hooks are used up by their first run, so a request made inside one cannot start it
    // again.
    std::function<void()> duringNotSavedMessage;
    // Set by whichever closing succeeds first. It is also checked after each case that ended,
    // since the program must not end with its window still loaded.
    bool unloaded = false;

    // A closing that fails runs the hook before it returns, so a request made there arrives while
    // the first request is still inside Close. It returns false even if the hook's request got the
    // program unloaded.
    bool Close() override {
        calls.push_back("close");
        if (closes) {
            unloaded = true;
            return true;
        }
        if (duringClosingMessage) {
            // The exchange empties the member before the function is called, which keeps a nested
            // Close from calling it a second time.
            std::exchange(duringClosingMessage, nullptr)();
        }
        return false;
    }
    // Leaves an entry only if the window is still loaded. After a successful Close a call to this
    // one is therefore invisible in the list, and the cases do not decide whether it is made.
    void CloseWhateverHappens() override {
        if (!unloaded) {
            calls.push_back("close whatever happens");
            unloaded = true;
        }
    }
    bool StoreRefusesWrites() override { return refusesWrites; }
    // No value means everything was saved; a text says what was not. It is worked out from the
    // flags at the moment of the question, so a store that recovers between two requests changes
    // the answer.
    std::optional<QString> NotSaved() override {
        return saves && !refusesWrites ? std::nullopt
                                       : std::optional<QString>(QStringLiteral("WINDOW"));
    }
    void Say(const QString&) override { calls.push_back("say"); }
    void Tell(const QString&) override {
        calls.push_back("tell");
        if (duringNotSavedMessage) {
            std::exchange(duringNotSavedMessage, nullptr)();
        }
    }
    // Only recorded: there is no event loop here, so the script simply continues after it.
    void LeaveEventLoops() override { calls.push_back("leave"); }
};

using Calls = std::vector<std::string>;

TEST(SessionEnd, EveryOrderOfRequestsEndsAsItShould) {
    struct Case {
        const char* name;
        std::function<void(FakeProgram&, SessionEnd&)> script;
        Calls calls;
        bool ended;
        int status;
    };
    const Case cases[] = {
        {"a store that takes the save: closed and ended with 0",
         [](FakeProgram&, SessionEnd& end) {
             end.loadFinished();
             end.request();
         },
         {"close", "leave"},
         true,
         0},
        {"a closing that fails shows its message and the program runs on",
         [](FakeProgram& program, SessionEnd& end) {
             program.closes = false;
             program.saves = false;
             end.loadFinished();
             end.request();
         },
         {"close"},
         false,
         0},
        {"the next request ends it unsaved, said but not shown",
         [](FakeProgram& program, SessionEnd& end) {
             // The first request gets as far as the failed Close and the program stays. The second
             // does not try Close again: it closes unconditionally, finds something unsaved, says
             // so without a message window and ends with 1.
             program.closes = false;
             program.saves = false;
             end.loadFinished();
             end.request();
             end.request();
         },
         {"close", "close whatever happens", "say", "leave"},
         true,
         1},
        {"the next request saves once the store can take it",
         [](FakeProgram& program, SessionEnd& end) {
             program.closes = false;
             program.saves = false;
             end.loadFinished();
             end.request();
             // The store recovers between the requests. The second one still closes
             // unconditionally, but NotSaved then has nothing to report, so "say" is missing and
             // the status is 0 instead of 1.
             program.saves = true;
             end.request();
         },
         {"close", "close whatever happens", "leave"},
         true,
         0},
        {"a second request during the closing's message breaks it off and ends unsaved",
         [](FakeProgram& program, SessionEnd& end) {
             program.closes = false;
             program.saves = false;
             // The first "leave" comes from the nested request, made while Close is still on the
             // stack: it ends the event loop of the message. The closing that follows is the
             // unconditional one.
             program.duringClosingMessage = [&end] { end.request(); };
             end.loadFinished();
             end.request();
         },
         {"close", "leave", "close whatever happens", "say", "leave"},
         true,
         1},
        {"a second request during the closing's message saves when the store takes it again",
         [](FakeProgram& program, SessionEnd& end) {
             program.closes = false;
             program.saves = false;
             // The store must recover before the nested request is made, so that whatever asks
             // NotSaved afterwards sees the new state. Capturing by reference works because the
             // hook runs inside the script.
             program.duringClosingMessage = [&] {
                 program.saves = true;
                 end.request();
             };
             end.loadFinished();
             end.request();
         },
         {"close", "leave", "close whatever happens", "leave"},
         true,
         0},
        {"a store that cannot be read: no closing of its own, said and shown, then ended",
         [](FakeProgram& program, SessionEnd& end) {
             // A store that refuses writes skips Close altogether, although closes is still true.
             // This is also the case where the loss is shown as well as said, because no closing
             // has shown a message of its own.
             program.refusesWrites = true;
             end.loadFinished();
             end.request();
         },
         {"close whatever happens", "say", "tell", "leave"},
         true,
         1},
        {"a second request during the not-saved message ends it at once",
         [](FakeProgram& program, SessionEnd& end) {
             program.refusesWrites = true;
             // The second request comes while Tell is on the stack. One "leave" breaks off the
             // message and the other ends the program; nothing is closed or said twice.
             program.duringNotSavedMessage = [&end] { end.request(); };
             end.loadFinished();
             end.request();
         },
         {"close whatever happens", "say", "tell", "leave", "leave"},
         true,
         1},
        {"a request during the load waits for the load's end",
         [](FakeProgram& program, SessionEnd& end) {
             end.request();
             // Checked between the two steps, because the final list alone could not tell a
             // request that waited from one that closed during the load.
             EXPECT_TRUE(program.calls.empty());
             end.loadFinished();
         },
         {"close", "leave"},
         true,
         0},
        {"two requests during the load break off its messages and end it after the load",
         [](FakeProgram& program, SessionEnd& end) {
             // Close would succeed here, yet it is never called: the second request during the
             // load already settles that the closing is unconditional. As the case before shows,
             // the first request does nothing visible yet, so the early "leave" belongs to the
             // second.
             program.saves = false;
             end.request();
             end.request();
             EXPECT_EQ(program.calls, Calls{"leave"});
             end.loadFinished();
         },
         {"leave", "close whatever happens", "say", "leave"},
         true,
         1},
        {"no request: the load's end changes nothing",
         [](FakeProgram&, SessionEnd& end) { end.loadFinished(); },
         {},
         false,
         0},
        {"requests after the end change nothing",
         [](FakeProgram&, SessionEnd& end) {
             // The first request ends the session; the other two add nothing, not even another
             // "leave".
             end.loadFinished();
             end.request();
             end.request();
             end.request();
         },
         {"close", "leave"},
         true,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeProgram program;
        // A fresh pair for each case, so no flag or request carries over. The program is declared
        // first and so outlives the session end that was given it.
        SessionEnd end(program);
        c.script(program, end);
        EXPECT_EQ(program.calls, c.calls);
        EXPECT_EQ(end.ended(), c.ended);
        // Not ended: the quit command's unload ends the program as ever.
        EXPECT_EQ(end.ending(), c.ended);
        // The status is compared only for an ended session; the 0 in the rows that do not end is a
        // filler.
        if (c.ended) {
            EXPECT_EQ(end.status(), c.status);
            EXPECT_TRUE(program.unloaded);
        }
    }
}

}  // namespace
}  // namespace tovix
