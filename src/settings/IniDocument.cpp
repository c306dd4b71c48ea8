/*
 * Parses INI text into a model that can be queried and edited, then written back with untouched
 * lines byte for byte. Lines live in blocks, one per section header plus a first block for what
 * precedes any header; a section may own several blocks when its header repeats. Each section
 * indexes its keys by folded name, pointing to a block and a line within it, and lookups and edits
 * go through that index. Whatever moves or deletes lines therefore has to keep those positions
 * right: additions go behind the last key, removals leave an empty placeholder, and compaction
 * rebuilds the indexes.
 */
#include "settings/IniDocument.h"

#include <QStringDecoder>
#include <cstring>
#include <optional>

#include "settings/IniText.h"
#include "settings/Utf8Check.h"

namespace tovix {

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
// Removals up to this count only leave placeholders; the 257th triggers compact(), so its full
// pass over the document is spread over many removals.
constexpr qsizetype kRemovedLinesBeforeCompaction = 256;

qsizetype SkipBlanks(QStringView line, qsizetype i) {
    while (i < line.size() && IsIniBlank(line[i])) {
        ++i;
    }
    return i;
}

QString TrimmedBlanks(QStringView text) {
    qsizetype begin = SkipBlanks(text, 0);
    qsizetype end = text.size();
    while (end > begin && IsIniBlank(text[end - 1])) {
        --end;
    }
    return text.sliced(begin, end - begin).toString();
}

// After a closing quote or bracket: blanks, then the line's end or a comment.
bool OnlyCommentFollows(QStringView line, qsizetype i) {
    i = SkipBlanks(line, i);
    return i == line.size() || line[i] == u';' || line[i] == u'#';
}

// What is wrong with a section's or a key's name, by its kind of fault.
struct NameFaults {
    IniDocument::ProblemKind badQuotes;
    IniDocument::ProblemKind noDelimiter;
    IniDocument::ProblemKind empty;
};

// The name of a section (delimiter ']') or of a key ('=') that begins at i:
// quoted text, then blanks up to the delimiter; or the text up to the
// delimiter without the blanks around it, which must not be empty. On
// success i is at the delimiter.
std::optional<IniDocument::ProblemKind> ReadName(const QString& line, qsizetype& i,
                                                 char16_t delimiter, const NameFaults& faults,
                                                 QString& name) {
    // A quoted name may hold the delimiter and may be empty; the check for emptiness below covers
    // unquoted names only.
    if (i < line.size() && line[i] == u'"') {
        if (!ReadIniQuoted(line, i, name)) {
            return faults.badQuotes;
        }
        i = SkipBlanks(line, i);
        if (i == line.size() || line[i] != delimiter) {
            return faults.noDelimiter;
        }
        return std::nullopt;
    }
    // The first delimiter ends an unquoted name: "a=b=c" is the key "a" with the value "b=c".
    const qsizetype end = line.indexOf(QChar(delimiter), i);
    if (end < 0) {
        return faults.noDelimiter;
    }
    name = TrimmedBlanks(QStringView(line).sliced(i, end - i));
    if (name.isEmpty()) {
        return faults.empty;
    }
    i = end;
    return std::nullopt;
}

// Upper case with Unicode's tables, a lone surrogate kept as it is.
QString FoldUnicode(const QString& name) {
    // QString::toUpper turns a lone surrogate into U+FFFD, but only when it
    // has already changed a character before it, so "w" or "W" ahead of the
    // same surrogate would fold apart, and the surrogate would fold together
    // with a real U+FFFD. The parts between lone surrogates are upper-cased
    // on their own; the surrogates stay.
    QString folded;
    // Start of the part not yet copied to the result. For "a", a lone surrogate, "b", the
    // surrogate at 1 appends "A" and itself and moves start to 2; the tail then adds "B".
    qsizetype start = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        // Both halves of a proper pair are stepped over together, so the low half is not mistaken
        // for a lone surrogate.
        const bool paired =
            (c.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate());
        if (paired) {
            ++i;
            continue;
        }
        if (c.isSurrogate()) {
            folded += QStringView(name).sliced(start, i - start).toString().toUpper();
            folded += c;
            start = i + 1;
        }
    }
    // A lone surrogate sets start to at least 1, so 0 means there was none and the whole name can
    // be folded at once.
    if (start == 0) {
        return name.toUpper();
    }
    folded += QStringView(name).sliced(start).toString().toUpper();
    return folded;
}

}  // namespace

// The first block belongs to no section and takes the comments and blank lines ahead of the first
// header. It also means blocks_.back() is valid from the start, which parseLine and set rely on.
IniDocument::IniDocument() {
    blocks_.push_back(Block{});
}

IniDocument IniDocument::Parse(QByteArrayView bytes, std::vector<Problem>& problems) {
    IniDocument document;
    // Nothing of an oversized file is parsed: the caller gets an empty document and a problem with
    // line number 0, which no real line has.
    if (bytes.size() > kMaxFileBytes) {
        problems.push_back({0, ProblemKind::FileTooLarge});
        return document;
    }
    const char* data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype pos = 0;
    if (size >= 3 && std::memcmp(data, kByteOrderMark, 3) == 0) {
        document.byteOrderMark_ = true;
        pos = 3;
    }
    bool lineEndKnown = false;
    qsizetype lineNumber = 0;
    while (pos < size) {
        const void* newline = std::memchr(data + pos, '\n', static_cast<std::size_t>(size - pos));
        const qsizetype end = newline ? static_cast<const char*>(newline) - data : size;
        qsizetype length = end - pos;
        // The length test keeps an empty line from looking at the byte before it, which belongs to
        // the previous line.
        const bool carriageReturn = length > 0 && data[end - 1] == '\r';
        if (carriageReturn) {
            --length;
        }
        // The first line that ends in a newline decides the line end for the whole document;
        // serialize gives it to every line, so mixed endings become uniform.
        if (newline && !lineEndKnown) {
            document.crlf_ = carriageReturn;
            lineEndKnown = true;
        }
        document.parseLine(QByteArrayView(data + pos, length), ++lineNumber, problems);
        // Without a newline end is size, so this passes the end and stops the loop. A newline as
        // the last byte leaves pos equal to size, so no extra empty line is made.
        pos = end + 1;
    }
    return document;
}

// Adds one line, without its line end, to the last block, or opens a new block for a header. A
// line that fails is reported and not stored, so serialize will not write it. The byte checks come
// before decoding, because the decoded text is only used for names and values while the stored
// line stays the original bytes.
void IniDocument::parseLine(QByteArrayView bytes, qsizetype lineNumber,
                            std::vector<Problem>& problems) {
    const auto fail = [&](ProblemKind kind) { problems.push_back({lineNumber, kind}); };
    const auto size = static_cast<std::size_t>(bytes.size());
    if (bytes.size() > kMaxLineBytes) {
        return fail(ProblemKind::LineTooLong);
    }
    if (std::memchr(bytes.data(), '\0', size)) {
        return fail(ProblemKind::NulByte);
    }
    if (!IsValidUtf8(bytes.data(), size)) {
        return fail(ProblemKind::InvalidUtf8);
    }
    if (std::memchr(bytes.data(), '\r', size)) {
        return fail(ProblemKind::StrayCarriageReturn);
    }

    // QString::fromUtf8 drops a byte order mark at the start of its text.
    // Only the file's start may hold one (Parse takes it off there);
    // anywhere else it is a character like any other, and kept.
    const QString line = bytes.startsWith(QByteArrayView(kByteOrderMark, 3))
                             ? QString(QStringDecoder(QStringDecoder::Utf8,
                                                      QStringDecoder::Flag::Stateless |
                                                          QStringDecoder::Flag::ConvertInitialBom)
                                           .decode(bytes))
                             : QString::fromUtf8(bytes);
    qsizetype i = SkipBlanks(line, 0);
    Block* block = &blocks_.back();
    if (i == line.size() || line[i] == u';' || line[i] == u'#') {
        block->lines.push_back(Line{bytes.toByteArray(), LineKind::Other, {}, {}});
        return;
    }

    if (line[i] == u'[') {
        QString name;
        i = SkipBlanks(line, i + 1);
        constexpr NameFaults kSectionFaults{ProblemKind::BadSectionHeader,
                                            ProblemKind::BadSectionHeader,
                                            ProblemKind::BadSectionHeader};
        if (const auto fault = ReadName(line, i, u']', kSectionFaults, name)) {
            return fail(*fault);
        }
        if (!OnlyCommentFollows(line, i + 1)) {
            return fail(ProblemKind::BadSectionHeader);
        }
        // A repeated header, in whatever case, leads to the section already known, so "[Main]" and
        // a later "[MAIN]" share one set of keys but keep separate blocks and header lines.
        int section = sectionIndex(name);
        if (section < 0) {
            section = newSection(name);
        }
        // The size before the push is the index the new block will get. The push may move all
        // blocks, so the block pointer must not be used after it.
        sections_[section].blocks.push_back(static_cast<int>(blocks_.size()));
        blocks_.push_back(Block{section, bytes.toByteArray(), {}});
        return;
    }

    if (block->section < 0) {
        return fail(ProblemKind::KeyOutsideSection);
    }
    QString key;
    constexpr NameFaults kKeyFaults{ProblemKind::BadQuotedText, ProblemKind::MissingEquals,
                                    ProblemKind::EmptyKey};
    if (const auto fault = ReadName(line, i, u'=', kKeyFaults, key)) {
        return fail(*fault);
    }
    QString value;
    i = SkipBlanks(line, i + 1);
    if (i < line.size() && line[i] == u'"') {
        if (!ReadIniQuoted(line, i, value) || !OnlyCommentFollows(line, i)) {
            return fail(ProblemKind::BadQuotedText);
        }
    } else {
        // An unquoted value runs to the end of the line, comment signs included: "a = b ; c" gives
        // "b ; c". Only after a quoted value does a comment end the line.
        value = TrimmedBlanks(QStringView(line).sliced(i));
    }

    Section& section = sections_[block->section];
    QString folded = Fold(key);
    // The index spans all blocks of the section, so the first copy wins even when the second
    // stands under a repeated header.
    if (section.keys.contains(folded)) {
        return;  // a later copy of a key has no effect; the rewrite leaves it out
    }
    // The line's index is its block's size before the push below, so these two steps must keep
    // their order.
    section.keys.insert(std::move(folded), LineRef{static_cast<int>(blocks_.size() - 1),
                                                   static_cast<int>(block->lines.size())});
    block->lines.push_back(
        Line{bytes.toByteArray(), LineKind::Entry, std::move(key), std::move(value)});
    ++keyCount_;
}

QByteArray IniDocument::serialize() const {
    const char* lineEnd = crlf_ ? "\r\n" : "\n";
    // An upper bound: each line counts two bytes for its end, enough for CRLF, so the output does
    // not have to grow while it is built.
    qsizetype estimate = byteOrderMark_ ? 3 : 0;
    for (const Block& block : blocks_) {
        estimate += block.header.size() + 2;
        for (const Line& line : block.lines) {
            estimate += line.text.size() + 2;
        }
    }
    QByteArray out;
    out.reserve(estimate);
    if (byteOrderMark_) {
        out += kByteOrderMark;
    }
    for (const Block& block : blocks_) {
        // The first block has no header line to write.
        if (block.section >= 0) {
            out += block.header;
            out += lineEnd;
        }
        for (const Line& line : block.lines) {
            if (line.kind != LineKind::Removed) {
                out += line.text;
                out += lineEnd;
            }
        }
    }
    return out;
}

// Returns a pointer into the stored line, or null when section or key is unknown. It holds only
// until the document is next changed, since set and remove can overwrite or move lines.
const QString* IniDocument::value(const QString& section, const QString& key) const {
    const int index = sectionIndex(section);
    if (index < 0) {
        return nullptr;
    }
    const auto& keys = sections_[index].keys;
    const auto found = keys.constFind(Fold(key));
    if (found == keys.constEnd()) {
        return nullptr;
    }
    return &blocks_[found->block].lines[found->line].value;
}

IniDocument::SetResult IniDocument::set(const QString& section, const QString& key,
                                        const QString& value) {
    int index = sectionIndex(section);
    if (index >= 0) {
        const auto found = sections_[index].keys.constFind(Fold(key));
        if (found != sections_[index].keys.constEnd()) {
            Line& line = blocks_[found->block].lines[found->line];
            // An equal value leaves the line as it was typed, with its spacing, quoting and
            // trailing comment; a different one rewrites the line from key and value alone.
            if (line.value == value) {
                return SetResult::Unchanged;
            }
            // Uses the key as the file spells it, not the caller's: setting "NAME" where the file
            // has "Name" keeps "Name".
            QByteArray text = EntryText(line.key, value);
            if (text.size() > kMaxLineBytes) {
                return SetResult::TooLong;
            }
            line.text = std::move(text);
            line.value = value;
            return SetResult::Changed;
        }
    }

    // Both the entry and a new section's header are measured before anything is added, so TooLong
    // leaves the document unchanged.
    QByteArray text = EntryText(key, value);
    if (text.size() > kMaxLineBytes) {
        return SetResult::TooLong;
    }
    if (index < 0) {
        QByteArray header = (u'[' + IniSpelling(section, IniTextRole::SectionName) + u']').toUtf8();
        if (header.size() > kMaxLineBytes) {
            return SetResult::TooLong;
        }
        // One blank line between the last section and the new one.
        const Block& last = blocks_.back();
        const bool emptyDocument = blocks_.size() == 1 && last.lines.empty();
        const bool endsWithBlank = !last.lines.empty() &&
                                   last.lines.back().kind == LineKind::Other &&
                                   last.lines.back().text.trimmed().isEmpty();
        if (!emptyDocument && !endsWithBlank) {
            blocks_.back().lines.push_back(Line{});
        }
        index = newSection(section);
        sections_[index].blocks.push_back(static_cast<int>(blocks_.size()));
        blocks_.push_back(Block{index, std::move(header), {}});
    }
    // After the section's last key, ahead of any comments and blank lines
    // that close it (they usually introduce what follows).
    Section& target = sections_[index];
    // With repeated headers the key goes under the last of them.
    const int blockIndex = target.blocks.back();
    std::vector<Line>& lines = blocks_[blockIndex].lines;
    auto position = static_cast<int>(lines.size());
    // For the lines "a=1", blank, "; note" this goes from 3 down to 1, so the new key lands right
    // after "a=1". A removed line stops the search as an entry does.
    while (position > 0 && lines[position - 1].kind == LineKind::Other) {
        --position;
    }
    // Only comments and blank lines are shifted by this insert. No index refers to those, so the
    // positions kept for other keys stay right.
    lines.insert(lines.begin() + position, Line{std::move(text), LineKind::Entry, key, value});
    target.keys.insert(Fold(key), LineRef{blockIndex, position});
    ++keyCount_;
    return SetResult::Changed;
}

bool IniDocument::remove(const QString& section, const QString& key) {
    const int index = sectionIndex(section);
    if (index < 0) {
        return false;
    }
    const auto found = sections_[index].keys.find(Fold(key));
    if (found == sections_[index].keys.end()) {
        return false;
    }
    Line& line = blocks_[found->block].lines[found->line];
    // The line is emptied but stays in place, because erasing it would shift the lines behind it
    // and make their indexed positions wrong.
    line = Line{{}, LineKind::Removed, {}, {}};
    sections_[index].keys.erase(found);
    --keyCount_;
    // Must come last: compact erases lines and refills the key indexes, after which neither the
    // line reference nor the iterator above would be valid.
    if (++removedLines_ > kRemovedLinesBeforeCompaction) {
        compact();
    }
    return true;
}

std::vector<IniDocument::Entry> IniDocument::entries() const {
    std::vector<Entry> out;
    out.reserve(static_cast<std::size_t>(keyCount_));
    for (const Block& block : blocks_) {
        for (const Line& line : block.lines) {
            if (line.kind == LineKind::Entry) {
                // Entries come in file order, not grouped by section, and carry the section name
                // as first spelled. The section index is valid here, since keys outside a section
                // are refused when parsing.
                out.push_back(Entry{sections_[block.section].name, line.key, line.value});
            }
        }
    }
    return out;
}

QByteArray IniDocument::EntryText(const QString& key, const QString& value) {
    return (IniSpelling(key, IniTextRole::Key) + u'=' + IniSpelling(value, IniTextRole::Value))
        .toUtf8();
}

// The folded form serves only as the lookup key for sections and keys; the spelling given is what
// gets stored and written. Everything that inserts or looks up must go through it, or names
// differing only in case would be missed.
QString IniDocument::Fold(const QString& name) {
    // Nearly every name is ASCII, and most are upper case already: those
    // are folded here, without Unicode's case tables, and without a copy
    // when nothing changes. The result is the same as toUpper's.
    bool lower = false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        // One character outside ASCII sends the whole name to the Unicode path, as the simple
        // subtraction below is right for a to z only.
        if (u >= 0x80) {
            return FoldUnicode(name);
        }
        lower = lower || (u >= u'a' && u <= u'z');
    }
    if (!lower) {
        return name;
    }
    QString folded = name;
    for (QChar& c : folded) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z') {
            c = QChar(static_cast<char16_t>(u - (u'a' - u'A')));
        }
    }
    return folded;
}

int IniDocument::sectionIndex(const QString& name) const {
    return sectionsByName_.value(Fold(name), -1);
}

// Does not look for an existing section of that name, so callers check sectionIndex first; a
// second insert would redirect the name to the new index. The caller must also add a block, since
// set takes the section's last one.
int IniDocument::newSection(const QString& name) {
    const auto index = static_cast<int>(sections_.size());
    sections_.push_back(Section{name, {}, {}});
    sectionsByName_.insert(Fold(name), index);
    return index;
}

void IniDocument::compact() {
    // Erasing placeholders shifts the lines behind them, so all positions are dropped and taken
    // anew. Block indexes do not change, as blocks are kept even when they end up empty.
    for (Section& section : sections_) {
        section.keys.clear();
    }
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        std::vector<Line>& lines = blocks_[b].lines;
        std::erase_if(lines, [](const Line& line) { return line.kind == LineKind::Removed; });
        for (std::size_t l = 0; l < lines.size(); ++l) {
            if (lines[l].kind == LineKind::Entry) {
                // Cannot collide within a section: parseLine and set let each folded key in only
                // once.
                sections_[blocks_[b].section].keys.insert(
                    Fold(lines[l].key), LineRef{static_cast<int>(b), static_cast<int>(l)});
            }
        }
    }
    removedLines_ = 0;
}

}  // namespace tovix
