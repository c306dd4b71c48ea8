// Which drops are files, how they are taken, and the command a drop on a
// registered slot runs.
#include <gtest/gtest.h>

#include <QMimeData>
#include <QProcess>
#include <QUrl>

#include "forms/FileDrops.h"

namespace tovix {

// Checks the path of a drop: which file is taken from the drag data, which action is answered, and
// which command line is built from a slot's word and the file. DroppedFile gives a path or
// nothing, while FirstDroppedFile also reports a file that is refused, with a printable form of
// its name. PrintTo stands outside the unnamed namespace, in the namespace of DropFile, because
// GoogleTest finds it by argument-dependent lookup when it prints a failed comparison.
void PrintTo(const DropFile& file, std::ostream* out) {
    *out << (file.usable ? "usable " : "refused ") << file.path.toStdString();
}

namespace {

// Drag data as another program's drop hands it over: the list's bytes as
// sent. (QMimeData::setData reads a uri list into URLs at once, which turns
// a byte written as it is into U+FFFD.)
class SentUriList final : public QMimeData {
  public:
    explicit SentUriList(QByteArray bytes) : bytes_(std::move(bytes)) {}
    // The uri list is the one format announced, so no plain text can stand in for it.
    QStringList formats() const override { return {QStringLiteral("text/uri-list")}; }

  protected:
    // Hands out the stored bytes untouched, whatever type the caller prefers; another format gets
    // an invalid QVariant, which means no data.
    QVariant retrieveData(const QString& type, QMetaType) const override {
        return type == QLatin1String("text/uri-list") ? QVariant(bytes_) : QVariant();
    }

  private:
    QByteArray bytes_;
};

TEST(FileDrops, OnlyLocalFilesOfAUriListCount) {
    struct Case {
        const char* name;
        QByteArray uriList;  // empty: no uri list at all
        QString text;
        // Holds nothing when the drop must not count as a file.
        std::optional<QString> file;
    };
    // A file URL counts when its host is empty, localhost or the name passed as this machine's.
    // Entries that do not count are skipped rather than ending the search, so the file after the
    // sftp URL is still found. Text that looks like a file URL is not a uri list and gives
    // nothing.
    const Case cases[] = {
        {"one file", "file:///tmp/a.txt\r\n", {}, QStringLiteral("/tmp/a.txt")},
        {"the first of three",
         "file:///tmp/1\r\nfile:///tmp/2\r\nfile:///tmp/3\r\n",
         {},
         QStringLiteral("/tmp/1")},
        {"escaped blanks, quotes and Japanese",
         QUrl::fromLocalFile(QStringLiteral("/tmp/a b \"q\" 日本.txt")).toEncoded() + "\r\n",
         {},
         QStringLiteral("/tmp/a b \"q\" 日本.txt")},
        {"a folder", "file:///home/user/\r\n", {}, QStringLiteral("/home/user/")},
        {"localhost", "file://localhost/tmp/a\r\n", {}, QStringLiteral("/tmp/a")},
        {"this machine by name", "file://thishost/tmp/a\r\n", {}, QStringLiteral("/tmp/a")},
        {"another machine", "file://elsewhere/tmp/a\r\n", {}, std::nullopt},
        {"a remote URL", "https://example.org/a.txt\r\n", {}, std::nullopt},
        {"a remote URL before a file",
         "sftp://host/x\r\nfile:///tmp/b\r\n",
         {},
         QStringLiteral("/tmp/b")},
        {"a comment line",
         "# from a file manager\r\nfile:///tmp/c\r\n",
         {},
         QStringLiteral("/tmp/c")},
        {"plain text naming a file", {}, QStringLiteral("file:///tmp/a.txt"), std::nullopt},
        {"plain text", {}, QStringLiteral("hello"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMimeData data;
        // An empty list is not set at all, so that the format is absent, as in a drag of plain
        // text.
        if (!c.uriList.isEmpty()) {
            data.setData(QStringLiteral("text/uri-list"), c.uriList);
        }
        if (!c.text.isEmpty()) {
            data.setText(c.text);
        }
        EXPECT_EQ(DroppedFile(data, QStringLiteral("thishost")), c.file);
    }
}

// A refused name must not be repaired: with U+FFFD in place of the bad byte the path could name a
// different file. Nor does the search go on to the next file, or the user would get one other than
// the first dropped.
TEST(FileDrops, AFirstFileWhoseNameIsNotUtf8IsRefusedNotReplaced) {
    struct Case {
        const char* name;
        QByteArray uriList;
        std::optional<DropFile> file;
    };
    const auto usable = [](const char* path) { return DropFile{QString::fromUtf8(path), true}; };
    const auto refused = [](const char* shown) {
        return DropFile{QString::fromUtf8(shown), false};
    };
    // Each byte that is not UTF-8 is shown as \x and two hex digits, so %C0%AF gives two escapes.
    // C0 AF is an overlong form of the slash and ED A0 80 a lone surrogate; strict UTF-8 allows
    // neither.
    const Case cases[] = {
        // The file named x\xFF, not x\xEF\xBF\xBD (U+FFFD), which may be another.
        {"an escaped byte", "file:///p/x%FF\r\n", refused("/p/x\\xFF")},
        {"an escaped byte, the next file not taken instead", "file:///p/x%FF\r\nfile:///p/ok\r\n",
         refused("/p/x\\xFF")},
        {"a byte written as it is", "file:///p/y\xFF\r\n", refused("/p/y\\xFF")},
        {"with a host", "file://localhost/p/z%C0%AF\r\n", refused("/p/z\\xC0\\xAF")},
        {"a folder", "file:///p/d%FE/\r\n", refused("/p/d\\xFE/")},
        {"an encoded surrogate", "file:///p/%ED%A0%80\r\n", refused("/p/\\xED\\xA0\\x80")},
        {"a remote URL with such a byte before a file",
         "https://example.org/%FF\r\nfile:///p/ok\r\n", usable("/p/ok")},
        // What is UTF-8 is the name, U+FFFD and a mark inside a name included.
        {"U+FFFD itself", "file:///p/x%EF%BF%BD\r\n", usable("/p/x\uFFFD")},
        {"a byte-order mark starting a name", "file:///p/%EF%BB%BFx\r\n", usable("/p/\uFEFFx")},
        {"Japanese written as it is", "file:///p/\xE6\x97\xA5\r\n", usable("/p/日")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SentUriList data(c.uriList);
        EXPECT_EQ(FirstDroppedFile(data, QStringLiteral("thishost")), c.file);
        // DroppedFile has no way to report a refusal, so a refused file must come out of it as
        // nothing, like a drop without files.
        const std::optional<QString> path =
            c.file && c.file->usable ? std::optional<QString>(c.file->path) : std::nullopt;
        EXPECT_EQ(DroppedFile(data, QStringLiteral("thishost")), path);
    }
    EXPECT_EQ(UnusableDropMessage(QStringLiteral("/p/x\\xFF")),
              QStringLiteral("名前に UTF-8 の文字として読めないバイトがあるため、"
                             "このファイルは使えません。\r\n/p/x\\xFF"));
}

// Link is preferred to copy when both are offered. Move is not accepted even when it stands alone,
// since in a drag and drop move the source may delete its file afterwards.
TEST(FileDrops, AFileIsLinkedOrCopiedNeverMoved) {
    struct Case {
        const char* name;
        Qt::DropActions possible;
        std::optional<Qt::DropAction> action;
    };
    const Case cases[] = {
        {"everything offered", Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::LinkAction},
        {"copy or move", Qt::CopyAction | Qt::MoveAction, Qt::CopyAction},
        {"copy", Qt::CopyAction, Qt::CopyAction},
        {"move only", Qt::MoveAction, std::nullopt},
        {"nothing", Qt::IgnoreAction, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileDropAction(c.possible), c.action);
    }
}

TEST(FileDrops, ARegisteredWordGetsTheFileAsExactlyOneArgument) {
    // Names that a careless quoting would break: a blank would split the argument, and a quote at
    // the start, at the end or in a run would be taken as grouping. The shell's signs must come
    // through as plain characters.
    const QString files[] = {
        QStringLiteral("/tmp/plain.txt"),
        QStringLiteral("/tmp/a b.txt"),
        QStringLiteral("/tmp/x --output=/tmp/y"),
        QStringLiteral("/tmp/say \"hi\".txt"),
        QStringLiteral("/tmp/\"quoted\""),
        QStringLiteral("/tmp/\" lead"),
        QStringLiteral("/tmp/three \"\"\" quotes"),
        QStringLiteral("/tmp/two \"\" quotes"),
        QStringLiteral("/tmp/tab\there"),
        QStringLiteral("/tmp/back\\slash $HOME `x` ;|&"),
        QStringLiteral("/tmp/日本語 ファイル.txt"),
    };
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        // QProcess::splitCommand drops single quotes as grouping and reads three in a row as one
        // literal quote, so the line has to encode the quotes in a name to survive the way back.
        const QString line = DropCommandLine(QStringLiteral("EDIT"), file);
        ASSERT_TRUE(line.startsWith(QStringLiteral("EDIT ")));
        // The engine hands what follows the word to the argument splitter.
        EXPECT_EQ(QProcess::splitCommand(line.mid(4)), QStringList{file});
    }
}

// With no word the line is a blank and the bare path, without quotes even though the path holds a
// blank. With a word the same path is quoted.
TEST(FileDrops, WithoutAWordTheFileStandsAlone) {
    EXPECT_EQ(DropCommandLine(QString(), QStringLiteral("/tmp/a b.txt")),
              QStringLiteral(" /tmp/a b.txt"));
    EXPECT_EQ(DropCommandLine(QStringLiteral("EDIT"), QStringLiteral("/tmp/a b.txt")),
              QStringLiteral("EDIT \"/tmp/a b.txt\""));
}

}  // namespace
}  // namespace tovix
