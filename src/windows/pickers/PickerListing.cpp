#include "windows/pickers/PickerListing.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "windows/pickers/FilePattern.h"

namespace tovix {

namespace {

// Appends the value as UTF-8 does (also for a lone surrogate's value), so
// that comparing the bytes compares the values.
void AppendOrdered(std::string& bytes, char32_t value) {
    if (value < 0x80) {
        bytes.push_back(static_cast<char>(value));
    } else if (value < 0x800) {
        bytes.push_back(static_cast<char>(0xC0 | (value >> 6)));
        bytes.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    } else if (value < 0x10000) {
        bytes.push_back(static_cast<char>(0xE0 | (value >> 12)));
        bytes.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
        bytes.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    } else {
        bytes.push_back(static_cast<char>(0xF0 | (value >> 18)));
        bytes.push_back(static_cast<char>(0x80 | ((value >> 12) & 0x3F)));
        bytes.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
        bytes.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    }
}

// A name's letters folded as QString::compare(Qt::CaseInsensitive) folds
// them, one value per UTF-16 unit (a low surrogate after a high one stands
// for the whole character, folded), written so that comparing the bytes
// compares the names caselessly. A name never holds a NUL, so the first 16
// bytes, padded with zeros, compare as the key does as far as they reach;
// they are kept beside the name's place, and sorting mostly never looks
// further.
struct SortKey {
    std::uint64_t head[2] = {0, 0};
    std::uint32_t at = 0;      // where the whole key starts in the buffer
    std::uint32_t length = 0;  // its bytes
    std::uint32_t name = 0;    // the name's place in the list
};

void AppendFolded(std::string& bytes, const QString& name) {
    char16_t last = 0;
    for (const QChar c : name) {
        const char16_t unit = c.unicode();
        char32_t ucs4 = unit;
        if (QChar::isLowSurrogate(unit) && QChar::isHighSurrogate(last)) {
            ucs4 = QChar::surrogateToUcs4(last, unit);
        }
        last = unit;
        AppendOrdered(bytes, QChar::toCaseFolded(ucs4));
    }
}

std::uint64_t BigEndian(const char* bytes, std::size_t n) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        value = (value << 8) | (i < n ? static_cast<unsigned char>(bytes[i]) : 0u);
    }
    return value;
}

}  // namespace

void SortAsPersonReads(QStringList& names) {
    std::string bytes;
    std::vector<SortKey> keys(static_cast<std::size_t>(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i) {
        SortKey& key = keys[static_cast<std::size_t>(i)];
        key.at = static_cast<std::uint32_t>(bytes.size());
        AppendFolded(bytes, names[i]);
        key.length = static_cast<std::uint32_t>(bytes.size() - key.at);
        key.name = static_cast<std::uint32_t>(i);
    }
    for (SortKey& key : keys) {
        const char* own = bytes.data() + key.at;
        key.head[0] = BigEndian(own, key.length);
        key.head[1] = BigEndian(own + std::min<std::size_t>(key.length, 8),
                                key.length > 8 ? key.length - 8 : 0);
    }
    std::sort(keys.begin(), keys.end(), [&](const SortKey& a, const SortKey& b) {
        if (a.head[0] != b.head[0]) {
            return a.head[0] < b.head[0];
        }
        if (a.head[1] != b.head[1]) {
            return a.head[1] < b.head[1];
        }
        if (a.length > 16 || b.length > 16) {
            const std::size_t n = std::min(a.length, b.length);
            if (const int c = std::memcmp(bytes.data() + a.at, bytes.data() + b.at, n); c != 0) {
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
    QStringList names;
    for (const QString& name : sortedFiles) {
        if (MatchesPatterns(name, patterns)) {
            names.append(name);
        }
    }
    return names;
}

}  // namespace tovix
