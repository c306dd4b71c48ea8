// Which requests of other invocations the launcher takes: only its own
// user's, none once it closes, and command texts only as the command input
// window could hold and run them.
#include <gtest/gtest.h>

#include "app/RemoteCallRule.h"

namespace tovix {
namespace {

// Feeds hand-built RemoteCall records to RefuseRemoteCall, with no bus or running launcher, and
// checks what comes back: an empty optional means the request is taken, a refusal carries an error
// name and a message. Call makes a record that passes on the caller and on the launcher's state,
// and the cases then spoil one or more of its fields. The first test compares error names over a
// table, including which reason wins when several apply; the second compares the exact wording.
constexpr unsigned kOwnUid = 1000;
// These two are standard D-Bus error names, written out here. The closing and busy errors are
// compared with the RemoteBus constants instead.
const char* const kAccessDenied = "org.freedesktop.DBus.Error.AccessDenied";
const char* const kInvalidArgs = "org.freedesktop.DBus.Error.InvalidArgs";

// The starting point of the cases: caller and owner are both user 1000 and the launcher takes
// requests. modalWindowUp and waitedMilliseconds keep the defaults of RemoteCall, so the cases
// that expect nullptr also rely on those defaults meaning no dialog and no overlong wait. The text
// is empty unless given, which alone gets a Run request refused.
RemoteCall Call(RemoteRequest request, const QString& text = QString()) {
    RemoteCall call;
    call.request = request;
    call.text = text;
    call.callerUid = kOwnUid;
    call.ownUid = kOwnUid;
    call.launcherTakesRequests = true;
    return call;
}

TEST(RemoteCallRule, TakesOnlyWhatTheUserCouldDoAtTheLauncher) {
    struct Case {
        const char* name;
        RemoteCall call;
        const char* errorName;  // nullptr: taken
    };
    // Takes the call by value, so change works on a copy and the result can stand inside the table
    // as one expression. callerUid is an optional: a case can set another number or reset it, and
    // a missing number is refused just as a wrong one is.
    auto with = [](RemoteCall call, auto change) {
        change(call);
        return call;
    };
    // Exactly at the limit, so it must be taken; longest + u'x' in the cases below is one UTF-16
    // unit over it and must be refused. The pair pins the comparison on both sides of the
    // boundary.
    const QString longest(kRemoteTextMaxLength, u'x');
    const Case cases[] = {
        {"show or hide", Call(RemoteRequest::ShowHide), nullptr},
        {"switch the type", Call(RemoteRequest::SwitchType), nullptr},
        {"the command input window", Call(RemoteRequest::CommandInput), nullptr},
        {"a text", Call(RemoteRequest::Run, QStringLiteral("firefox")), nullptr},
        {"a text of blanks (the engine finds nothing to run)",
         Call(RemoteRequest::Run, QStringLiteral("   ")), nullptr},
        {"the longest text the window holds", Call(RemoteRequest::Run, longest), nullptr},
        {"another user",
         with(Call(RemoteRequest::ShowHide), [](RemoteCall& c) { c.callerUid = kOwnUid + 1; }),
         kAccessDenied},
        {"root is another user too",
         with(Call(RemoteRequest::Run, QStringLiteral("x")),
              [](RemoteCall& c) { c.callerUid = 0; }),
         kAccessDenied},
        {"a caller the bus cannot name",
         with(Call(RemoteRequest::SwitchType), [](RemoteCall& c) { c.callerUid.reset(); }),
         kAccessDenied},
        {"another user is refused before anything else is told",
         with(Call(RemoteRequest::Run),
              [](RemoteCall& c) {
                  // Four reasons to refuse meet here: user 1001 against 1000, a closing launcher,
                  // an open dialog and the empty text left by Call. AccessDenied must win, so a
                  // stranger learns nothing about the launcher's state or the text.
                  c.callerUid = kOwnUid + 1;
                  c.launcherTakesRequests = false;
                  c.modalWindowUp = true;
              }),
         kAccessDenied},
        {"closing",
         with(Call(RemoteRequest::ShowHide),
              [](RemoteCall& c) { c.launcherTakesRequests = false; }),
         RemoteBus::kErrorClosing},
        {"closing, a text",
         with(Call(RemoteRequest::Run, QStringLiteral("x")),
              [](RemoteCall& c) { c.launcherTakesRequests = false; }),
         RemoteBus::kErrorClosing},
        {"an empty text", Call(RemoteRequest::Run), kInvalidArgs},
        {"a text longer than the window holds", Call(RemoteRequest::Run, longest + u'x'),
         kInvalidArgs},
        // It would reach a program as U+FFFD's bytes, naming another file.
        {"a text with half a surrogate pair",
         Call(RemoteRequest::Run, QStringLiteral("/p/x") + QChar(0xDCFF)), kInvalidArgs},
        {"a text with U+FFFD itself", Call(RemoteRequest::Run, QStringLiteral("/p/x\uFFFD")),
         nullptr},
        {"a text while a dialog is up",
         with(Call(RemoteRequest::Run, QStringLiteral("x")),
              [](RemoteCall& c) { c.modalWindowUp = true; }),
         RemoteBus::kErrorBusy},
        {"a text that waited as long as a request may",
         with(Call(RemoteRequest::Run, QStringLiteral("x")),
              [](RemoteCall& c) { c.waitedMilliseconds = kRemoteLongestWaitMilliseconds; }),
         nullptr},
        {"a text that waited longer (its sender may have given up)",
         with(Call(RemoteRequest::Run, QStringLiteral("x")),
              [](RemoteCall& c) { c.waitedMilliseconds = kRemoteLongestWaitMilliseconds + 1; }),
         RemoteBus::kErrorBusy},
        {"a hot key's request that waited longer",
         with(Call(RemoteRequest::ShowHide),
              [](RemoteCall& c) { c.waitedMilliseconds = kRemoteLongestWaitMilliseconds + 1; }),
         RemoteBus::kErrorBusy},
        {"closing goes before having waited",
         with(Call(RemoteRequest::ShowHide),
              [](RemoteCall& c) {
                  // One millisecond over the longest wait would give kErrorBusy by itself. With
                  // the closing added, kErrorClosing is expected, so the closing has to be judged
                  // before the wait.
                  c.launcherTakesRequests = false;
                  c.waitedMilliseconds = kRemoteLongestWaitMilliseconds + 1;
              }),
         RemoteBus::kErrorClosing},
        {"a hot key's request while a dialog is up, as the key",
         with(Call(RemoteRequest::CommandInput), [](RemoteCall& c) { c.modalWindowUp = true; }),
         nullptr},
        {"the text of a request that takes none is not looked at",
         Call(RemoteRequest::ShowHide, longest + u'x'), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<RemoteRefusal> refusal = RefuseRemoteCall(c.call);
        if (c.errorName == nullptr) {
            // The message is read only when the expectation fails, and then the optional holds a
            // refusal to read it from.
            EXPECT_FALSE(refusal) << refusal->message.toStdString();
        } else {
            // An assertion, because the lines below dereference the refusal. When it fails the
            // test ends there and the later cases are not run.
            ASSERT_TRUE(refusal);
            EXPECT_EQ(refusal->errorName, QLatin1String(c.errorName));
            EXPECT_FALSE(refusal->message.isEmpty());
        }
    }
}

// The results are dereferenced without a check of their own, since the table above already
// requires these three kinds of call to be refused. The texts for a stranger and for an overlong
// command also appear in RemoteBusTest.cpp as what the sender prints, so a change of wording has
// to be made in both places.
TEST(RemoteCallRule, SaysWhyInWords) {
    RemoteCall stranger = Call(RemoteRequest::ShowHide);
    stranger.callerUid = kOwnUid + 1;
    EXPECT_EQ(RefuseRemoteCall(stranger)->message,
              QStringLiteral("only the user the launcher runs as may send it requests"));
    EXPECT_EQ(RefuseRemoteCall(Call(RemoteRequest::Run))->message,
              QStringLiteral("the command text is empty"));
    // One character over the limit is sent, yet the expected message gives the limit itself,
    // 32767, and not the length of the text.
    EXPECT_EQ(
        RefuseRemoteCall(Call(RemoteRequest::Run, QString(kRemoteTextMaxLength + 1, u'x')))
            ->message,
        QStringLiteral("the command text is longer than the command input window takes (32767 "
                       "characters)"));
}

}  // namespace
}  // namespace tovix
