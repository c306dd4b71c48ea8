#include "windows/pickers/PickerListing.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "windows/pickers/FilePattern.h"

namespace tovix {

namespace {

// A name's letters folded as QString::compare(Qt::CaseInsensitive) folds
// them, one value per UTF-16 unit (a low surrogate after a high one stands
// for the whole character, folded), each value written as UTF-8 writes a
// character (also a lone surrogate's), so that comparing the bytes
// compares the names caselessly. A name never holds a NUL: its first 16
// bytes, padded with zeros, compare as the whole key does as far as they
// reach. They sit beside the name's place, and sorting mostly never looks
// further; the bytes past them are kept in one buffer.
struct SortKey {
    std::uint64_t head[2] = {0, 0};
    std::uint32_t tailAt = 0;  // the bytes past the first 16, in the buffer
    std::uint32_t length = 0;  // all its bytes
    std::uint32_t name = 0;    // the name's place in the list
};

class KeyWriter {
  public:
    KeyWriter(SortKey& key, std::string& tails) : key_(key), tails_(tails) {
        key_.tailAt = static_cast<std::uint32_t>(tails_.size());
    }
    ~KeyWriter() {
        key_.head[0] = BigEndian(head_);
        key_.head[1] = BigEndian(head_ + 8);
        key_.length = length_;
    }
    KeyWriter(const KeyWriter&) = delete;
    KeyWriter& operator=(const KeyWriter&) = delete;

    void put(unsigned char byte) {
        if (length_ < sizeof head_) {
            head_[length_] = byte;
        } else {
            tails_.push_back(static_cast<char>(byte));
        }
        ++length_;
    }
    // As UTF-8 writes it.
    void value(char32_t v) {
        if (v < 0x80) {
            put(static_cast<unsigned char>(v));
        } else if (v < 0x800) {
            put(static_cast<unsigned char>(0xC0 | (v >> 6)));
            put(static_cast<unsigned char>(0x80 | (v & 0x3F)));
        } else if (v < 0x10000) {
            put(static_cast<unsigned char>(0xE0 | (v >> 12)));
            put(static_cast<unsigned char>(0x80 | ((v >> 6) & 0x3F)));
            put(static_cast<unsigned char>(0x80 | (v & 0x3F)));
        } else {
            put(static_cast<unsigned char>(0xF0 | (v >> 18)));
            put(static_cast<unsigned char>(0x80 | ((v >> 12) & 0x3F)));
            put(static_cast<unsigned char>(0x80 | ((v >> 6) & 0x3F)));
            put(static_cast<unsigned char>(0x80 | (v & 0x3F)));
        }
    }

  private:
    static std::uint64_t BigEndian(const unsigned char* bytes) {
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i) {
            v = (v << 8) | bytes[i];
        }
        return v;
    }

    SortKey& key_;
    std::string& tails_;
    unsigned char head_[16] = {};
    std::uint32_t length_ = 0;
};

void WriteKey(const QString& name, SortKey& key, std::string& tails) {
    KeyWriter writer(key, tails);
    char16_t last = 0;
    for (const QChar c : name) {
        const char16_t unit = c.unicode();
        if (unit < 0x80) {
            // ASCII folds to its lower case.
            writer.put(
                static_cast<unsigned char>(unit >= 'A' && unit <= 'Z' ? unit + ('a' - 'A') : unit));
        } else {
            char32_t ucs4 = unit;
            if (QChar::isLowSurrogate(unit) && QChar::isHighSurrogate(last)) {
                ucs4 = QChar::surrogateToUcs4(last, unit);
            }
            writer.value(QChar::toCaseFolded(ucs4));
        }
        last = unit;
    }
}

constexpr std::uint32_t kHeadBytes = 16;

}  // namespace

void SortAsPersonReads(QStringList& names) {
    std::string tails;
    std::vector<SortKey> keys(static_cast<std::size_t>(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i) {
        SortKey& key = keys[static_cast<std::size_t>(i)];
        WriteKey(names[i], key, tails);
        key.name = static_cast<std::uint32_t>(i);
    }
    std::sort(keys.begin(), keys.end(), [&](const SortKey& a, const SortKey& b) {
        if (a.head[0] != b.head[0]) {
            return a.head[0] < b.head[0];
        }
        if (a.head[1] != b.head[1]) {
            return a.head[1] < b.head[1];
        }
        // Equal as far as the heads reach: the bytes past them, when both
        // have some, then the shorter first.
        if (a.length > kHeadBytes && b.length > kHeadBytes) {
            const std::size_t n = std::min(a.length, b.length) - kHeadBytes;
            if (const int c = std::memcmp(tails.data() + a.tailAt, tails.data() + b.tailAt, n);
                c != 0) {
                return c < 0;
            }
        }
        if (a.length != b.length) {
            return a.length < b.length;
        }
        return names[a.name] < names[b.name];
    });
    QStringList sorted;
    sorted.reserve(names.size());
    for (const SortKey& key : keys) {
        sorted.append(std::move(names[key.name]));
    }
    names = std::move(sorted);
}

QStringList ListedNames(const std::vector<FileSystem::Entry>& entries, bool folders,
                        const QStringList& patterns) {
    QStringList names;
    for (const FileSystem::Entry& entry : entries) {
        if (entry.isDirectory != folders || entry.name.startsWith(u'.')) {
            continue;
        }
        if (!folders && !MatchesPatterns(entry.name, patterns)) {
            continue;
        }
        names.append(entry.name);
    }
    SortAsPersonReads(names);
    return names;
}

QStringList MatchingNames(const QStringList& sortedFiles, const QStringList& patterns) {
    // A pattern of stars alone takes every name.
    if (patterns.isEmpty() ||
        std::any_of(patterns.begin(), patterns.end(), [](const QString& pattern) {
            return std::all_of(pattern.begin(), pattern.end(), [](QChar c) { return c == u'*'; });
        })) {
        return sortedFiles;
    }
    QStringList names;
    for (const QString& name : sortedFiles) {
        if (MatchesPatterns(name, patterns)) {
            names.append(name);
        }
    }
    return names;
}

}  // namespace tovix
