// A file that cannot be parsed is kept as a dated backup beside the new
// one; the store goes on with what it could read and says so once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <optional>
#include <vector>

#include "StoreTestSupport.h"
#include "settings/IniDocument.h"
#include "settings/SettingsStore.h"

namespace tovix {
namespace {

using test::StoreFolder;

// The tests feed damaged, oversized or unreadable files to a SettingsStore and check what it
// reports, what it still reads and what it leaves on disk. The parameterised test puts one piece
// of damage between two good sections, so a value found behind the damage shows that parsing went
// on. The usual path is to write the bytes, construct the store, take the problem and then look at
// the backups and the settings. Later tests cover input that is odd but accepted, and call
// IniDocument::Parse directly for byte order marks.
const QByteArray kGoodStart = "[RUNDATA]\nAddExe=1\n";
// The leading newline ends the line the damage left open, so the [VIEWMODE] header starts a line
// of its own even after an unclosed quote or a cut-off UTF-8 character.
const QByteArray kGoodEnd = "\n[VIEWMODE]\nLanchMode=0\n";

struct BrokenCase {
    // Becomes the suffix of the test's name, so it has to be unique and made of letters, digits or
    // underscores, as GoogleTest demands.
    const char* name;
    // Raw bytes that start a line inside [RUNDATA]; they need no newline of their own and may hold
    // NULs.
    QByteArray damage;
};

// 50 << 20 is 52,428,800, so with "Junk=" the line has 52,428,805 bytes. The parser has to report
// it and still find the section behind it.
QByteArray FiftyMegabyteLine() {
    return "Junk=" + QByteArray(50 << 20, 'x');
}

class StoreBrokenFile : public ::testing::TestWithParam<BrokenCase> {};

// No setting is read or written before the backup is checked, so opening the store has to be
// enough to make it.
TEST_P(StoreBrokenFile, IsKeptAsABackupAndWhatCouldBeReadGoesOn) {
    StoreFolder folder;
    ASSERT_TRUE(QDir().mkpath(folder.folder()));
    const QByteArray original = kGoodStart + GetParam().damage + kGoodEnd;
    test::WriteInPlace(folder.file(), original);

    SettingsStore store(folder.file());
    const std::optional<QString> problem = store.takeProblem();
    ASSERT_TRUE(problem);
    EXPECT_FALSE(store.takeProblem()) << "the problem is reported once";

    const QStringList backups = folder.backups();
    // An ASSERT, because backups[0] below would be out of range on an empty list.
    ASSERT_EQ(backups.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^TovixLanch\\.ini\\.broken-\\d{8}-\\d{6}$"))
                    .match(backups[0])
                    .hasMatch())
        << backups[0].toStdString();
    EXPECT_TRUE(problem->contains(backups[0])) << problem->toStdString();
    // Compared inside EXPECT_TRUE so that a mismatch does not print both arrays, which pass 50 MB
    // in one case.
    EXPECT_TRUE(test::ReadBytes(folder.folder() + u'/' + backups[0]) == original);

    EXPECT_EQ(store.ReadSetting(QStringLiteral("RUNDATA"), QStringLiteral("AddExe")),
              QStringLiteral("1"));
    // LanchMode stands after the damage, so this read fails if the parser gives up at the first
    // bad line.
    EXPECT_EQ(store.ReadSetting(QStringLiteral("VIEWMODE"), QStringLiteral("LanchMode")),
              QStringLiteral("0"));

    // The file now holds what could be read, and parses cleanly.
    std::vector<IniDocument::Problem> problems;
    IniDocument::Parse(test::ReadBytes(folder.file()), problems);
    EXPECT_TRUE(problems.empty());
    // A second store knows only what is on disk: it must find no new problem, and its write must
    // not lead to a second backup.
    SettingsStore reopened(folder.file());
    EXPECT_FALSE(reopened.takeProblem());
    EXPECT_EQ(reopened.ReadSetting(QStringLiteral("VIEWMODE"), QStringLiteral("LanchMode")),
              QStringLiteral("0"));
    EXPECT_TRUE(reopened.WriteSetting(QStringLiteral("RUNDATA"), QStringLiteral("UseEditor"),
                                      QStringLiteral("1")));
    EXPECT_EQ(folder.backups().size(), 1);
}

// The binary case passes its length, 13, because a QByteArray made from a plain literal ends at
// the first NUL. Its literal is split after \x7f, since the E of "ELF" is a hex digit and would be
// read as part of the escape. In the last case the lone carriage returns do not end lines, so its
// three assignments reach the parser as one line.
INSTANTIATE_TEST_SUITE_P(
    Damage, StoreBrokenFile,
    ::testing::Values(BrokenCase{"BinaryJunkWithNuls", QByteArray("\x7f"
                                                                  "ELF\x02\x01\x01\0\0\0\0\x90\xff",
                                                                  13)},
                      BrokenCase{"InvalidUtf8", "EditorName=\xff\xfe\xfd"},
                      BrokenCase{"OverlongUtf8", "EditorName=\xc0\xaf"},
                      BrokenCase{"EncodedSurrogate", "EditorName=\xed\xa0\x80"},
                      BrokenCase{"TruncatedUtf8", "EditorName=\xe6\x97"},
                      BrokenCase{"FiftyMegabyteLine", FiftyMegabyteLine()},
                      BrokenCase{"LineWithoutEquals", "EditorName notepad"},
                      BrokenCase{"UnterminatedQuote", "EditorName=\"notepad"},
                      BrokenCase{"UnknownEscape", "EditorName=\"note\\qpad\""},
                      BrokenCase{"TextAfterClosingQuote", "EditorName=\"note\" pad"},
                      BrokenCase{"UnclosedSection", "[SEARCHFILE"},
                      BrokenCase{"TextAfterSection", "[SEARCHFILE] x"},
                      BrokenCase{"EmptyKey", "=value"},
                      BrokenCase{"CarriageReturnsOnly", "A=1\rB=2\rC=3"}),
    [](const auto& info) { return std::string(info.param.name); });

// The bytes are AddExe=1, [RUNDATA], AddExe=1: the first line belongs to no section and is the
// problem, while the section after it still has to be read.
TEST(StoreBrokenFileOrder, AKeyBeforeAnySectionIsAProblem) {
    StoreFolder folder;
    ASSERT_TRUE(QDir().mkpath(folder.folder()));
    test::WriteInPlace(folder.file(), "AddExe=1\n" + kGoodStart);
    SettingsStore store(folder.file());
    EXPECT_TRUE(store.takeProblem());
    EXPECT_EQ(store.ReadSetting(QStringLiteral("RUNDATA"), QStringLiteral("AddExe")),
              QStringLiteral("1"));
}

// The three stores may well open within the same second, so a name built from date and time alone
// could repeat; all three backups must exist all the same. "first" and the others are broken
// because they hold no equals sign.
TEST(StoreBrokenFileOrder, AnEarlierBackupIsNeverReplaced) {
    StoreFolder folder;
    ASSERT_TRUE(QDir().mkpath(folder.folder()));
    test::WriteInPlace(folder.file(), "first\n");
    { SettingsStore store(folder.file()); }
    test::WriteInPlace(folder.file(), "second\n");
    { SettingsStore store(folder.file()); }
    test::WriteInPlace(folder.file(), "third\n");
    { SettingsStore store(folder.file()); }
    const QStringList backups = folder.backups();
    ASSERT_EQ(backups.size(), 3);
    QStringList contents;
    for (const QString& name : backups) {
        contents.append(test::ReadText(folder.folder() + u'/' + name));
    }
    // Sorted by content, so the test does not depend on the order in which the backups' names are
    // listed.
    contents.sort();
    EXPECT_EQ(contents, QStringList({QStringLiteral("first\n"), QStringLiteral("second\n"),
                                     QStringLiteral("third\n")}));
}

TEST(StoreBrokenFileOrder, AHandEditThatBreaksTheFileIsCaughtWhileOpen) {
    StoreFolder folder;
    SettingsStore store(folder.file());
    store.WriteSetting(QStringLiteral("HISTORY"), QStringLiteral("1"), QStringLiteral("a"));
    EXPECT_FALSE(store.takeProblem());
    test::WriteInPlace(folder.file(), "[HISTORY]\n1=a\n2=\"unfinished\n");
    // Nothing asks the store to reload; it has to notice the changed file by itself. The unclosed
    // quote on the line of key 2 is the problem, and key 1 before it stays readable.
    EXPECT_EQ(store.ReadSetting(QStringLiteral("HISTORY"), QStringLiteral("1")),
              QStringLiteral("a"));
    EXPECT_TRUE(store.takeProblem());
    EXPECT_FALSE(store.takeProblem());
    EXPECT_EQ(folder.backups().size(), 1);
}

TEST(StoreBrokenFileOrder, NothingButJunkLeavesAnEmptyWorkingStore) {
    StoreFolder folder;
    ASSERT_TRUE(QDir().mkpath(folder.folder()));
    QByteArray junk;
    for (int i = 0; i < 65536; ++i) {
        // 7919 is odd, so each run of 256 steps yields every byte value once: 13, 252, 235 and so
        // on. Between two newlines lie the other 255 values, among them 0xFF, which UTF-8 never
        // uses. The junk is the same in each run of the test.
        junk += char((i * 7919 + 13) % 256);
    }
    test::WriteInPlace(folder.file(), junk);
    SettingsStore store(folder.file());
    EXPECT_TRUE(store.takeProblem());
    EXPECT_TRUE(store.WriteSetting(QStringLiteral("Password"), QStringLiteral("Version"),
                                   QStringLiteral("1.10")));
    // Just the new section and key: no piece of the junk was taken for a setting.
    EXPECT_EQ(test::ContentLines(folder.file()),
              QStringList({QStringLiteral("[Password]"), QStringLiteral("Version=1.10")}));
    // value(0) gives an empty name when there is no backup, where [0] would be out of range.
    EXPECT_EQ(test::ReadBytes(folder.folder() + u'/' + folder.backups().value(0)), junk);
}

TEST(StoreBrokenFileOrder, AFileTooLargeToReadIsKeptAsASecondName) {
    StoreFolder folder;
    ASSERT_TRUE(QDir().mkpath(folder.folder()));
    // A sparse file: large, but cheap to make.
    const int fd = ::open(QFile::encodeName(folder.file()).constData(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    // One byte over the limit is the smallest size that has to be refused.
    ASSERT_EQ(::ftruncate(fd, IniDocument::kMaxFileBytes + 1), 0);
    ::close(fd);
    // Taken before the store opens the file, because afterwards the same name leads to a
    // different, empty file.
    struct stat original;
    ASSERT_EQ(::stat(QFile::encodeName(folder.file()).constData(), &original), 0);

    SettingsStore store(folder.file());
    EXPECT_TRUE(store.takeProblem());
    ASSERT_EQ(folder.backups().size(), 1);
    struct stat backup;
    ASSERT_EQ(::stat(QFile::encodeName(folder.folder() + u'/' + folder.backups()[0]).constData(),
                     &backup),
              0);
    // An equal inode number means the backup is the original file under another name; a copy would
    // have its own inode, and would need the whole content read.
    EXPECT_EQ(backup.st_ino, original.st_ino);
    EXPECT_EQ(QFileInfo(folder.file()).size(), 0);
}

// Neither object can be moved aside as a broken store, so the store must leave it in place and
// work from memory. Opening a FIFO for reading normally waits for a writer, so a plain blocking
// open would hang this test.
TEST(StoreBrokenFileOrder, AFileThatCannotBeReadIsNotReplaced) {
    for (const bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "a FIFO in place of the file" : "a folder in place of the file");
        StoreFolder folder;
        ASSERT_TRUE(QDir().mkpath(folder.folder()));
        if (fifo) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(folder.file()).constData(), 0600), 0);
        } else {
            ASSERT_TRUE(QDir().mkpath(folder.file()));
        }
        SettingsStore store(folder.file());
        const std::optional<QString> problem = store.takeProblem();
        ASSERT_TRUE(problem);
        EXPECT_FALSE(store.WriteSetting(QStringLiteral("HISTORY"), QStringLiteral("1"),
                                        QStringLiteral("a")));
        EXPECT_FALSE(store.lastWriteSucceeded());
        // The failed write still counts in memory: the value is readable for as long as this store
        // lives.
        EXPECT_EQ(store.ReadSetting(QStringLiteral("HISTORY"), QStringLiteral("1")),
                  QStringLiteral("a"));
        // The failed write is told by WriteSetting's result and lastWriteSucceeded, not as a
        // second problem.
        EXPECT_FALSE(store.takeProblem());
        const QFileInfo info(folder.file());
        EXPECT_TRUE(fifo ? !info.isFile() && info.exists() : info.isDir());
        EXPECT_TRUE(folder.backups().isEmpty());
    }
}

TEST(StoreLenientFile, BlankLinesCommentsCrLfAndAByteOrderMarkAreFine) {
    StoreFolder folder;
    ASSERT_TRUE(QDir().mkpath(folder.folder()));
    const QByteArray text =
        "\xEF\xBB\xBF; written on another system\r\n"
        "\r\n"
        "  [ RUNDATA ]   ; run settings\r\n"
        "   \t\r\n"
        "# editor\r\n"
        "  EditorName  =  gedit  \r\n"
        "UseSound=\"01\"  ; quoted\r\n"
        "\"Odd = Key\"=x\r\n";
    test::WriteInPlace(folder.file(), text);
    SettingsStore store(folder.file());
    EXPECT_FALSE(store.takeProblem());
    EXPECT_EQ(store.ReadSetting(QStringLiteral("RUNDATA"), QStringLiteral("EditorName")),
              QStringLiteral("gedit"));
    EXPECT_EQ(store.ReadSetting(QStringLiteral("RUNDATA"), QStringLiteral("UseSound")),
              QStringLiteral("01"));
    // The quotes let the key contain an equals sign, and the lower-case spelling finds it because
    // key names are compared without regard to case.
    EXPECT_EQ(store.ReadSetting(QStringLiteral("RUNDATA"), QStringLiteral("odd = key")),
              QStringLiteral("x"));

    store.WriteSetting(QStringLiteral("RUNDATA"), QStringLiteral("UseEditor"), QStringLiteral("1"));
    // The old text stays byte for byte, with its mark, comments and odd spacing. The new line
    // lands at the end because [RUNDATA] is the last section, and it takes the file's CR LF
    // ending.
    EXPECT_EQ(test::ReadBytes(folder.file()), text + "UseEditor=1\r\n");
    EXPECT_TRUE(folder.backups().isEmpty());
}

TEST(StoreLenientFile, ALaterCopyOfAKeyHasNoEffectAndIsDroppedOnRewrite) {
    StoreFolder folder;
    ASSERT_TRUE(QDir().mkpath(folder.folder()));
    test::WriteInPlace(folder.file(), "[HISTORY]\n1=first\n1=second\n[history]\n2=x\n");
    SettingsStore store(folder.file());
    EXPECT_FALSE(store.takeProblem());
    EXPECT_EQ(store.ReadSetting(QStringLiteral("HISTORY"), QStringLiteral("1")),
              QStringLiteral("first"));
    EXPECT_EQ(store.ReadSetting(QStringLiteral("HISTORY"), QStringLiteral("2")),
              QStringLiteral("x"));
    // Both lines of key 1 have to go. If just the first were removed, "second" would come to life
    // at the next read. The two headers differ only in case and are read as one section, yet both
    // stay in the file.
    EXPECT_TRUE(store.RemoveSetting(QStringLiteral("HISTORY"), QStringLiteral("1")));
    EXPECT_EQ(
        store.ReadSetting(QStringLiteral("HISTORY"), QStringLiteral("1"), QStringLiteral("gone")),
        QStringLiteral("gone"));
    EXPECT_EQ(test::ReadText(folder.file()), QStringLiteral("[HISTORY]\n[history]\n2=x\n"));
}

// A byte order mark belongs at the start of the file and nowhere else:
// there it is taken off and kept for the rewrite; at the start of any
// later line it is a character like any other, so that line is no section
// header, comment or blank line, and a key that begins with it is a key of
// its own.
TEST(StoreByteOrderMark, OnlyTheFilesStartHoldsOne) {
    const QString bom = QStringLiteral("\uFEFF");
    const struct {
        const char* name;
        QByteArray bytes;
        std::vector<qsizetype> problemLines;
        const char* section;
        QString key;
        // nullopt means the key must be absent from that section, which is not the same as an
        // empty value.
        std::optional<QString> value;
    } cases[] = {
        {"at the file's start",
         "\xEF\xBB\xBF[A]\nk=v\n",
         {},
         "A",
         QStringLiteral("k"),
         QStringLiteral("v")},
        {"before a later section header",
         "[A]\nk=v\n\xEF\xBB\xBF[B]\nx=1\n",
         {3},
         "B",
         QStringLiteral("x"),
         std::nullopt},
        {"before a key: not that key",
         "[A]\n\xEF\xBB\xBFk=v\n",
         {},
         "A",
         QStringLiteral("k"),
         std::nullopt},
        {"before a key: a key of its own",
         "[A]\n\xEF\xBB\xBFk=v\n",
         {},
         "A",
         bom + QStringLiteral("k"),
         QStringLiteral("v")},
        {"before a comment",
         "[A]\n\xEF\xBB\xBF; note\nk=v\n",
         {2},
         "A",
         QStringLiteral("k"),
         QStringLiteral("v")},
        {"on a line of its own",
         "[A]\n\xEF\xBB\xBF\nk=v\n",
         {2},
         "A",
         QStringLiteral("k"),
         QStringLiteral("v")},
        {"twice at the file's start",
         "\xEF\xBB\xBF\xEF\xBB\xBF[A]\nk=v\n",
         {1, 2},
         "A",
         QStringLiteral("k"),
         std::nullopt},
        {"after CR LF",
         "[A]\r\nk=v\r\n\xEF\xBB\xBF[B]\r\nx=1\r\n",
         {3},
         "B",
         QStringLiteral("x"),
         std::nullopt},
        {"inside a value",
         "[A]\nk=a\xEF\xBB\xBF\n",
         {},
         "A",
         QStringLiteral("k"),
         QStringLiteral("a") + bom},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<IniDocument::Problem> problems;
        const IniDocument document = IniDocument::Parse(c.bytes, problems);
        std::vector<qsizetype> lines;
        for (const IniDocument::Problem& problem : problems) {
            lines.push_back(problem.line);
        }
        EXPECT_EQ(lines, c.problemLines);
        // A null pointer stands for a missing key; the value is copied into an optional so that
        // both outcomes compare with one expectation.
        const QString* value = document.value(QLatin1String(c.section), c.key);
        EXPECT_EQ(value ? std::optional<QString>(*value) : std::nullopt, c.value);
        // Refused lines are not part of what was read, so only input without problems can be
        // compared with its own bytes.
        if (problems.empty()) {
            // Written back byte for byte, a mark at the start included.
            EXPECT_EQ(document.serialize(), c.bytes);
        }
    }
}

}  // namespace
}  // namespace tovix
