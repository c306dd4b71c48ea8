#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <vector>

namespace tovix {

// The text of one settings file, parsed: sections of keys holding text,
// plus the comments and blank lines between them. Pure: no files here.
//
// Section and key names match when their upper-case forms (full Unicode)
// are equal; the spelling first seen is kept. Lines nobody changed are
// written back byte for byte, so comments, blank lines and hand formatting
// survive a rewrite. A new key goes after the last key of its section, a
// new section at the end of the file.
class IniDocument {
  public:
    // Longest line the reader accepts (bytes, without the line end), and the
    // largest file. The writer refuses anything the reader would refuse.
    static constexpr qsizetype kMaxLineBytes = qsizetype(1) << 20;
    static constexpr qsizetype kMaxFileBytes = qsizetype(64) << 20;

    enum class ProblemKind {
        FileTooLarge,
        NulByte,
        InvalidUtf8,
        LineTooLong,
        StrayCarriageReturn,
        BadSectionHeader,
        KeyOutsideSection,
        MissingEquals,
        EmptyKey,
        BadQuotedText,
    };
    struct Problem {
        qsizetype line;  // 1-based; 0 for the whole file
        ProblemKind kind;
    };

    struct Entry {
        QString section;
        QString key;
        QString value;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    enum class SetResult { Unchanged, Changed, TooLong };

    IniDocument();

    // Parses the bytes of a file. Lines that cannot be read are left out and
    // listed in problems; everything else is kept. A file larger than
    // kMaxFileBytes is not read at all.
    static IniDocument Parse(QByteArrayView bytes, std::vector<Problem>& problems);
    QByteArray serialize() const;

    // The stored value, or nullptr when the key does not exist.
    const QString* value(const QString& section, const QString& key) const;
    SetResult set(const QString& section, const QString& key, const QString& value);
    // False when the key does not exist.
    bool remove(const QString& section, const QString& key);

    qsizetype keyCount() const { return keyCount_; }
    // Every key in file order, with the sections' and keys' kept spellings.
    std::vector<Entry> entries() const;

  private:
    enum class LineKind : unsigned char { Other, Entry, Removed };
    struct Line {
        QByteArray text;  // as written, without the line end
        LineKind kind = LineKind::Other;
        QString key;
        QString value;
    };
    struct Block {
        int section = -1;  // -1: the lines before the first section header
        QByteArray header;
        std::vector<Line> lines;
    };
    struct LineRef {
        int block;
        int line;
    };
    struct Section {
        QString name;
        std::vector<int> blocks;
        QHash<QString, LineRef> keys;  // by upper-case key
    };

    // The upper-case form names are compared by.
    static QString Fold(const QString& name);
    static QByteArray EntryText(const QString& key, const QString& value);

    int sectionIndex(const QString& name) const;
    int newSection(const QString& name);
    void parseLine(QByteArrayView bytes, qsizetype lineNumber, std::vector<Problem>& problems);
    void compact();

    std::vector<Block> blocks_;
    std::vector<Section> sections_;
    QHash<QString, int> sectionsByName_;  // by upper-case name
    qsizetype keyCount_ = 0;
    qsizetype removedLines_ = 0;
    bool byteOrderMark_ = false;
    bool crlf_ = false;
};

}  // namespace tovix
