// The two how-to documents written into slots 1 and 2 at the first start:
// a UTF-8 text and a word-processor (RTF) document with the same content.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringDecoder>
#include <cctype>
#include <vector>

namespace tovix {
namespace {

// A file that does not open fails the test but does not stop it; the caller then goes on with
// empty bytes.
QByteArray ReadResource(const QString& name) {
    QFile file(QStringLiteral(TOVIX_RESOURCES_DIR "/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// The plain text of an RTF document: paragraphs become line ends, \uN
// becomes its character (skipping the one fallback character that follows,
// as \uc1 says), and groups that are no text (font table, generator) are
// left out.
QString RtfText(const QByteArray& rtf) {
    QString text;
    // One entry per open group, above a base entry for text outside all groups. A group inside a
    // skipped one is skipped too, and the closing brace brings back the outer group's state, so
    // the braces must balance.
    std::vector<bool> skipping{false};
    int fallbackToSkip = 0;
    for (qsizetype i = 0; i < rtf.size();) {
        const char c = rtf[i];
        if (c == '{') {
            // A group that starts with \* is one that a reader may ignore, so its content is no
            // document text.
            const bool skip = skipping.back() || rtf.mid(i, 10).startsWith("{\\fonttbl") ||
                              rtf.mid(i, 3) == "{\\*";
            skipping.push_back(skip);
            ++i;
            continue;
        }
        if (c == '}') {
            skipping.pop_back();
            ++i;
            continue;
        }
        // Line breaks in the RTF source are layout only; the text's line ends come from \par.
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c == '\\') {
            const char next = i + 1 < rtf.size() ? rtf[i + 1] : char(0);
            // Escaped backslashes and braces are literal characters. They are taken before control
            // words are parsed, and by stepping over both bytes the brace never reaches the group
            // handling above.
            if (next == '\\' || next == '{' || next == '}') {
                if (!skipping.back()) {
                    text += QLatin1Char(next);
                }
                i += 2;
                continue;
            }
            qsizetype end = i + 1;
            while (end < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[end]))) {
                ++end;
            }
            const QByteArray word = rtf.mid(i + 1, end - i - 1);
            qsizetype numberEnd = end;
            if (numberEnd < rtf.size() && rtf[numberEnd] == '-') {
                ++numberEnd;
            }
            while (numberEnd < rtf.size() &&
                   std::isdigit(static_cast<unsigned char>(rtf[numberEnd]))) {
                ++numberEnd;
            }
            const int number = rtf.mid(end, numberEnd - end).toInt();
            i = numberEnd;
            if (i < rtf.size() && rtf[i] == ' ') {
                ++i;  // the delimiter belongs to the control word
            }
            if (skipping.back()) {
                continue;
            }
            if (word == "par") {
                text += u'\n';
            } else if (word == "u") {
                // RTF writes the number as a signed 16-bit value, so code units above 32767 appear
                // negative: -245 becomes 65291, the full-width plus sign.
                text += QChar(static_cast<char16_t>(number < 0 ? number + 65536 : number));
                fallbackToSkip = 1;
            }
            continue;
        }
        if (!skipping.back()) {
            if (fallbackToSkip > 0) {
                --fallbackToSkip;
            } else {
                text += QLatin1Char(c);
            }
        }
        ++i;
    }
    return text;
}

TEST(FirstStartDocuments, TheTextIsUtf8AndCoversTheMainUses) {
    const QByteArray bytes = ReadResource(QStringLiteral("使い方.txt"));
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    // The decoder knows of an error only after the conversion above has run.
    ASSERT_FALSE(decoder.hasError());
    for (const char* topic :
         {"待機モード", "ランチャーモード", "( none )", "右クリック", "ドラッグ", "コマンド入力",
          "PATH", "@HELP", "@SETUP", "@SYSTEM", "@EXITWIN", "@EXIT", "CTRL＋ALT", "画面の隅",
          "~/.config/TovixLanch/TovixLanch.ini", "[PAGELABEL]", "Page_1="}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(topic))) << topic;
    }
}

TEST(FirstStartDocuments, TheWordDocumentIsRtfWithTheSameText) {
    const QByteArray rtf = ReadResource(QStringLiteral("使い方.doc"));
    ASSERT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("\\fcharset128")) << "no Japanese font in the font table";
    for (const char c : rtf) {
        ASSERT_TRUE(static_cast<unsigned char>(c) < 0x80) << "RTF carries 7-bit text only";
    }
    const QString text = QString::fromUtf8(ReadResource(QStringLiteral("使い方.txt")));
    // The match is exact: since \par gives a bare line feed, the text file needs the same line
    // ends and the same number of them.
    EXPECT_EQ(RtfText(rtf), text);
}

}  // namespace
}  // namespace tovix
