// The startup-notification messages: the id, the text and its 20-byte
// pieces.
#include <gtest/gtest.h>

#include "platform/linux/StartupNotification.h"

namespace tovix {
namespace {

using namespace StartupNotification;

// Checks the text side of startup notification: StartupId joins its parts into one id, Message
// writes a kind and its fields as one line with escapes, and Chunks cuts such a line into fixed
// pieces for sending.
TEST(StartupNotification, TheIdAndTheMessage) {
    EXPECT_EQ(StartupId("tovixlanch", 4242, "host", 7, 123456),
              "tovixlanch-4242-host-7_TIME123456");
    struct Case {
        const char* name;
        QByteArray kind;
        std::vector<Field> fields;
        QByteArray message;
    };
    const Case cases[] = {
        {"one field", "remove", {{"ID", "a-1_TIME5"}}, "remove: ID=\"a-1_TIME5\""},
        {"blanks, quotes and backslashes escaped",
         "new",
         {{"ID", "x"}, {"NAME", "Text \"Editor\" \\ 2"}},
         "new: ID=\"x\" NAME=\"Text\\ \\\"Editor\\\"\\ \\\\\\ 2\""},
        {"Japanese as it is", "new", {{"NAME", "テキスト"}}, "new: NAME=\"テキスト\""},
        {"no fields", "new", {}, "new:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Message(c.kind, c.fields), c.message);
    }
}

TEST(StartupNotification, PiecesOfTwentyBytesWithTheNul) {
    struct Case {
        qsizetype length;
        std::size_t pieces;
    };
    // The NUL counts towards the length: 19 bytes fill one piece exactly, while 20 need a second
    // piece.
    for (const Case& c : {Case{0, 1}, Case{19, 1}, Case{20, 2}, Case{39, 2}, Case{40, 3}}) {
        SCOPED_TRACE(c.length);
        QByteArray message(c.length, 'm');
        const auto pieces = Chunks(message);
        ASSERT_EQ(pieces.size(), c.pieces);
        QByteArray joined;
        for (const auto& piece : pieces) {
            // Copies all 20 bytes of each piece, so the padding is checked as well as the text.
            joined.append(piece.data(), 20);
        }
        EXPECT_EQ(joined.left(c.length), message);
        // The rest, the terminating NUL first, is NULs.
        EXPECT_EQ(joined.mid(c.length), QByteArray(joined.size() - c.length, '\0'));
    }
}

}  // namespace
}  // namespace tovix
