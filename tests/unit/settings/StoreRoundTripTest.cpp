// Any text goes into the store and comes back exactly, through the file.
#include <gtest/gtest.h>

#include <QHash>
#include <QSet>
#include <random>
#include <vector>

#include "StoreTestSupport.h"
#include "settings/IniDocument.h"
#include "settings/SettingsStore.h"

namespace tovix {
namespace {

using test::StoreFolder;

// Whole pieces are appended until the text has at least 10 * 1024 UTF-16 units, so it may run a
// little past that. Its last character is a blank, which also makes it a value that needs its end
// protected.
QString TenKilobytes() {
    QString text;
    while (text.size() < 10 * 1024) {
        text += QStringLiteral("C:\\Program Files\\ツール \"x=1\"; [y]\t改行\r\n😀 ");
    }
    return text;
}

// The name goes into failure messages, since many of the texts cannot be read when printed. The
// text serves as a value in one test and as a key and a section in another.
struct Case {
    const char* name;
    QString text;
};

// The texts must stay different from each other even without regard to case: the key test puts
// them side by side in one section, where two matching texts would overwrite each other and the
// earlier index would be lost.
std::vector<Case> CornerCases() {
    return {
        {"empty", QString()},
        {"leading blank", QStringLiteral(" lead")},
        {"trailing blank", QStringLiteral("trail ")},
        {"blanks at both ends", QStringLiteral("  both  ")},
        {"only blanks", QStringLiteral("   ")},
        {"equals sign", QStringLiteral("a=b=c")},
        {"only equals", QStringLiteral("=")},
        {"semicolon first", QStringLiteral(";not a comment")},
        {"hash first", QStringLiteral("#not a comment")},
        {"bracket", QStringLiteral("[NOT A SECTION]")},
        {"one quote", QStringLiteral("\"")},
        {"quoted text", QStringLiteral("\"quoted\"")},
        {"quote inside", QStringLiteral("say \"hi\"")},
        {"backslash", QStringLiteral("\\")},
        {"folder with backslashes", QStringLiteral("C:\\tools\\")},
        {"backslash n literally", QStringLiteral("a\\nb\\u0041")},
        {"LF", QStringLiteral("line1\nline2")},
        {"CR", QStringLiteral("\r")},
        {"CR LF", QStringLiteral("a\r\nb")},
        {"tab", QStringLiteral("\t")},
        {"tab inside", QStringLiteral("a\tb")},
        {"Japanese", QStringLiteral("使い方(テキスト)")},
        {"ideographic spaces at both ends", QStringLiteral("\u3000全角\u3000")},
        {"emoji", QStringLiteral("😀👍🏽")},
        {"control characters", QStringLiteral("\x01\x1f\x7f") + QChar(0x85)},
        {"NUL", QString(QChar(0)) + QStringLiteral("x")},
        {"line separator", QStringLiteral("a\u2028b\u2029c")},
        {"byte order mark", QStringLiteral("\uFEFFx")},
        {"lone surrogates", QString(QChar(0xD800)) + QStringLiteral("x") + QChar(0xDC00)},
        {"10 kB", TenKilobytes()},
    };
}

TEST(StoreRoundTrip, CornerCaseValuesReadBackExactly) {
    StoreFolder folder;
    const std::vector<Case> cases = CornerCases();
    {
        // The inner block ends the store's life before the file is opened again, so the second
        // half can only see what reached the file.
        SettingsStore store(folder.file());
        for (std::size_t i = 0; i < cases.size(); ++i) {
            // Without a Batch each write reports its own success, so a failure names the very text
            // that caused it.
            ASSERT_TRUE(
                store.WriteSetting(QStringLiteral("VALUES"), QString::number(i), cases[i].text))
                << cases[i].name;
            // This read goes through the store that wrote the text. If it passes and the reopened
            // read fails, the fault lies in the way through the file.
            EXPECT_EQ(store.ReadSetting(QStringLiteral("VALUES"), QString::number(i)),
                      cases[i].text)
                << cases[i].name;
        }
    }
    SettingsStore reopened(folder.file());
    EXPECT_FALSE(reopened.takeProblem());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The explicit default keeps a lost key from passing as the "empty" case, whose expected
        // value is an empty text.
        EXPECT_EQ(reopened.ReadSetting(QStringLiteral("VALUES"), QString::number(i),
                                       QStringLiteral("<missing>")),
                  cases[i].text)
            << cases[i].name;
    }
}

TEST(StoreRoundTrip, CornerCaseKeysAndSectionsReadBackExactly) {
    // Cached search results use file names as keys, and a file name may
    // hold almost anything.
    StoreFolder folder;
    // Each text is used twice, as a key under APPDATA and as a section holding Key, so an escape
    // that works in a key line but not in a header shows up here.
    const std::vector<Case> cases = CornerCases();
    {
        SettingsStore store(folder.file());
        // The batch is declared after the store and is therefore destroyed before it, while the
        // store it refers to is still alive.
        SettingsStore::Batch batch(store);
        for (std::size_t i = 0; i < cases.size(); ++i) {
            // The value is the index of the case, so if two names were mixed up the wrong number
            // read back tells which one took the place.
            store.WriteSetting(QStringLiteral("APPDATA"), cases[i].text, QString::number(i));
            store.WriteSetting(cases[i].text, QStringLiteral("Key"), QString::number(i));
        }
    }
    SettingsStore reopened(folder.file());
    EXPECT_FALSE(reopened.takeProblem());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(reopened.ReadSetting(QStringLiteral("APPDATA"), cases[i].text),
                  QString::number(i))
            << "key: " << cases[i].name;
        EXPECT_EQ(reopened.ReadSetting(cases[i].text, QStringLiteral("Key")), QString::number(i))
            << "section: " << cases[i].name;
    }
}

// The round trip alone would pass if every value were quoted and escaped. This test pins the
// written form, so that people can still read and edit the file.
TEST(StoreRoundTrip, OrdinaryValuesStayPlainText) {
    StoreFolder folder;
    {
        SettingsStore store(folder.file());
        SettingsStore::Batch batch(store);
        store.WriteSetting(QStringLiteral("USERCOMMAND_1"), QStringLiteral("NAME_1"),
                           QStringLiteral("使い方(テキスト)"));
        // Quotes, an equals sign and a semicolon inside a value call for no quoting as long as the
        // value neither starts with something special nor has blanks at its ends.
        store.WriteSetting(QStringLiteral("USERCOMMAND_1"), QStringLiteral("RUN_1"),
                           QStringLiteral("/opt/My Tools/edit \"notes.txt\" -a=1;b"));
        // A backslash in an unquoted value stands for itself, even as the last character of the
        // line.
        store.WriteSetting(QStringLiteral("WINDOWS"), QStringLiteral("Path"),
                           QStringLiteral("C:\\tools\\"));
        store.WriteSetting(QStringLiteral("RUNDATA"), QStringLiteral("EditorName"), QString());
        store.WriteSetting(QStringLiteral("RUNDATA"), QStringLiteral("Padded"),
                           QStringLiteral(" x "));
        store.WriteSetting(QStringLiteral("RUNDATA"), QStringLiteral("Lines"),
                           QStringLiteral("a\nb"));
    }
    const QStringList lines = test::ContentLines(folder.file());
    // On failure the content lines are printed, joined with bars, to show what form the value took
    // instead.
    EXPECT_TRUE(lines.contains(QStringLiteral("NAME_1=使い方(テキスト)")))
        << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("RUN_1=/opt/My Tools/edit \"notes.txt\" -a=1;b")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Path=C:\\tools\\")));
    EXPECT_TRUE(lines.contains(QStringLiteral("EditorName=")));
    // ContentLines trims each line, so without the quotes the trailing blank would be gone and
    // this line would not be found.
    EXPECT_TRUE(lines.contains(QStringLiteral("Padded=\" x \"")));
    // The line feed becomes a backslash and an n inside quotes, which keeps the value on one line
    // of the file.
    EXPECT_TRUE(lines.contains(QStringLiteral("Lines=\"a\\nb\"")));
}

// Random texts built from the pieces that are hard for a text file.
class TextGenerator {
  public:
    // The seed fixes the whole sequence of texts. The standard does not fix how
    // uniform_int_distribution maps its numbers, so a seed repeats a run only with the same
    // standard library.
    explicit TextGenerator(unsigned seed) : random_(seed) {}

    QString next() {
        // The last two pieces are the halves of a surrogate pair. Drawn apart they are lone
        // surrogates; drawn one after the other, high then low, they join into the same emoji that
        // is also in the list.
        static const QString pieces[] = {
            QStringLiteral(" "),      QStringLiteral("\t"),      QStringLiteral("\r"),
            QStringLiteral("\n"),     QStringLiteral("\r\n"),    QStringLiteral("="),
            QStringLiteral(";"),      QStringLiteral("#"),       QStringLiteral("["),
            QStringLiteral("]"),      QStringLiteral("\""),      QStringLiteral("\\"),
            QStringLiteral("\\n"),    QStringLiteral("\\u00"),   QStringLiteral("日本語"),
            QStringLiteral("ｶﾅ"),     QStringLiteral("😀"),       QStringLiteral("\u3000"),
            QStringLiteral("\x01"),   QStringLiteral("\x7f"),    QStringLiteral("\u2028"),
            QStringLiteral("\uFEFF"), QStringLiteral("abc"),     QStringLiteral("Z"),
            QStringLiteral("42"),     QStringLiteral("C:\\x\\"), QStringLiteral("/usr/bin"),
            QString(QChar(0)),        QString(QChar(0xD83D)),    QString(QChar(0xDE00)),
        };
        constexpr int pieceCount = int(sizeof pieces / sizeof pieces[0]);
        // Of 20 equally likely shapes, 0 gives an empty text, 1 to 16 give 1 to 12 pieces, and 17
        // to 19 give 200 to 3199 pieces. Most texts stay short, but some are long enough to reach
        // well past a single small buffer.
        const int shape = pick(20);
        int count = shape == 0 ? 0 : shape < 17 ? 1 + pick(12) : 200 + pick(3000);
        QString text;
        while (count-- > 0) {
            text += pieces[pick(pieceCount)];
        }
        return text;
    }

  private:
    // Gives a number from 0 to n - 1, so n must be at least 1. Each call moves the generator on,
    // so adding or reordering calls changes every later text for the same seed.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    std::mt19937 random_;
};

TEST(StoreRoundTrip, RandomTextsReadBackExactly) {
    unsigned seed = 20261220;
    if (qEnvironmentVariableIsSet("TOVIX_SEED")) {
        // A value that is not a number is read as 0, which is then used as the seed.
        seed = qEnvironmentVariableIntValue("TOVIX_SEED");
    }
    SCOPED_TRACE("seed " + std::to_string(seed) + " (TOVIX_SEED repeats it)");
    TextGenerator generator(seed);

    struct Item {
        QString section;
        QString key;
        QString value;
    };
    std::vector<Item> items;
    QSet<QString> names;  // sections and keys match without regard to case
    // Two sections are ordinary and two are random. The random ones may be empty or match each
    // other; the name check below covers that too.
    const QString sections[] = {QStringLiteral("APPDATA"), QStringLiteral("HISTORY"),
                                generator.next(), generator.next()};
    while (items.size() < 600) {
        // A skipped duplicate leaves the size unchanged, so the next try uses the same section.
        // Each of the four entries thus supplies 150 of the 600 items.
        const QString& section = sections[items.size() % 4];
        const QString key = generator.next();
        // Upper-casing may make more names equal than the store does, for instance with lone
        // surrogates. That only costs another draw, while a missed match would let one item
        // overwrite another and fail the test.
        if (names.contains((section + u'\x1' + key).toUpper())) {
            continue;
        }
        names.insert((section + u'\x1' + key).toUpper());
        items.push_back(Item{section, key, generator.next()});
    }

    StoreFolder folder;
    {
        SettingsStore store(folder.file());
        {
            SettingsStore::Batch batch(store);
            // The first 550 items go in as one batch and the last 50 one by one, so writes to an
            // already large file are tested as well.
            for (std::size_t i = 0; i < 550; ++i) {
                ASSERT_TRUE(store.WriteSetting(items[i].section, items[i].key, items[i].value));
            }
        }
        for (std::size_t i = 550; i < items.size(); ++i) {
            ASSERT_TRUE(store.WriteSetting(items[i].section, items[i].key, items[i].value));
        }
    }

    std::vector<IniDocument::Problem> problems;
    // Parsing the bytes directly checks the file apart from the store. As the names are distinct,
    // the key count must be exactly 600: fewer means joined names, more means a text that broke
    // into extra lines.
    const IniDocument parsed = IniDocument::Parse(test::ReadBytes(folder.file()), problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(parsed.keyCount(), qsizetype(items.size()));

    SettingsStore reopened(folder.file());
    EXPECT_FALSE(reopened.takeProblem());
    for (std::size_t i = 0; i < items.size(); ++i) {
        // ASSERT stops at the first wrong item, since one parsing slip could spoil many after it
        // and flood the output.
        ASSERT_EQ(reopened.ReadSetting(items[i].section, items[i].key, QStringLiteral("<none>")),
                  items[i].value)
            << "item " << i;
    }
}

}  // namespace
}  // namespace tovix
