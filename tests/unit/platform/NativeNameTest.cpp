// The rule for names that are bytes: which ones have a text, which texts
// can be handed back, and how a name without a text is shown.
#include <gtest/gtest.h>

#include <QFile>

#include "platform/NativeName.h"

namespace tovix {
namespace {

TEST(NativeName, ANameHasATextExactlyWhenItSurvivesTheRoundTrip) {
    struct Case {
        const char* name;
        QByteArray bytes;
        bool decodes;
        QString shown;  // PrintableNativeName
    };
    const Case cases[] = {
        {"plain", "/usr/bin/tool", true, QStringLiteral("/usr/bin/tool")},
        {"empty", "", true, QStringLiteral("")},
        {"Japanese", "/opt/\xE3\x83\x84\xE3\x83\xBC\xE3\x83\xAB", true,
         QStringLiteral("/opt/ツール")},
        {"four bytes", "x\xF0\x9F\x98\x80", true, QStringLiteral("x😀")},
        {"U+FFFD itself", "x\xEF\xBF\xBD", true, QStringLiteral("x\uFFFD")},
        {"U+10FFFF", "\xF4\x8F\xBF\xBF", true, QStringLiteral("\U0010FFFF")},
        // QFile::decodeName drops a leading byte-order mark; it is the name's.
        {"a byte-order mark first",
         "\xEF\xBB\xBF"
         "x",
         true, QStringLiteral("\uFEFFx")},
        {"a byte-order mark inside", "x\xEF\xBB\xBF", true, QStringLiteral("x\uFEFF")},
        {"a stray byte", "x\xFF", false, QStringLiteral("x\\xFF")},
        {"a stray continuation byte", "\x80x", false, QStringLiteral("\\x80x")},
        {"a truncated sequence", "x\xE3\x83", false, QStringLiteral("x\\xE3\\x83")},
        {"a truncated sequence before ASCII", "\xE3\x83/", false, QStringLiteral("\\xE3\\x83/")},
        {"an overlong slash", "\xC0\xAF", false, QStringLiteral("\\xC0\\xAF")},
        {"an overlong three bytes", "\xE0\x80\xAF", false, QStringLiteral("\\xE0\\x80\\xAF")},
        {"an encoded surrogate", "\xED\xA0\x80", false, QStringLiteral("\\xED\\xA0\\x80")},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false, QStringLiteral("\\xF4\\x90\\x80\\x80")},
        {"F5", "\xF5\x80\x80\x80", false, QStringLiteral("\\xF5\\x80\\x80\\x80")},
        {"good and bad mixed", "a\xFF\xE3\x83\x84\xFE", false, QStringLiteral("a\\xFFツ\\xFE")},
        {"a byte-order mark after a bad byte", "\xFF\xEF\xBB\xBF", false,
         QStringLiteral("\\xFF\uFEFF")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QString> text = DecodeNativeName(c.bytes);
        // The rule itself: the text encodes back to exactly the bytes.
        const bool survives = QFile::encodeName(QFile::decodeName(c.bytes)) == c.bytes;
        EXPECT_EQ(text.has_value(), c.decodes);
        if (text) {
            EXPECT_EQ(QFile::encodeName(*text), c.bytes);
            EXPECT_TRUE(SurvivesAsNativeName(*text));
        }
        // A leading mark is the one case that decodes though Qt's own
        // decoding would lose it.
        if (!c.bytes.startsWith("\xEF\xBB\xBF")) {
            EXPECT_EQ(survives, c.decodes);
        }
        EXPECT_EQ(PrintableNativeName(c.bytes), c.shown);
    }
}

TEST(NativeName, TextsWithHalfASurrogatePairCannotBeHandedBack) {
    struct Case {
        const char* name;
        QString text;
        bool survives;
    };
    const Case cases[] = {
        {"plain", QStringLiteral("/p/x"), true},
        {"a pair", QStringLiteral("x😀"), true},
        {"U+FFFD", QStringLiteral("x\uFFFD"), true},
        {"a mark first", QStringLiteral("\uFEFFx"), true},
        {"a NUL, which the kernel's calls refuse", QStringLiteral("a") + QChar(0) + u'b', true},
        {"a lone high half", QStringLiteral("x") + QChar(0xD800), false},
        {"a lone low half", QStringLiteral("x") + QChar(0xDCFF) + u'y', false},
        {"the halves reversed", QString(QChar(0xDC00)) + QChar(0xD800), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SurvivesAsNativeName(c.text), c.survives);
        // The rule itself, the other way round.
        EXPECT_EQ(DecodeNativeName(QFile::encodeName(c.text)) == c.text, c.survives);
    }
}

}  // namespace
}  // namespace tovix
