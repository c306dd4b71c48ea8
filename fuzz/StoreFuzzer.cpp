// Feeds arbitrary settings files and arbitrary writes to the store's parser
// and writer. Any crash, sanitizer report or broken invariant below is a
// finding:
// - what the parser kept, written out and parsed again, parses without a
//   problem, holds the same entries and writes out byte for byte the same;
// - every value set reads back exactly, under any letter case of its
//   section and key, and a removed key is gone;
// - no line written is longer than the reader accepts, and a refused
//   write changes nothing. (The refusal at the line limit itself is a unit
//   test: values of a megabyte are too slow to fuzz.)
//
// Input: two bytes give the length of the file part; the file part follows;
// the rest are writes, each an operation byte (even: set, odd: remove)
// and then texts of one length byte and that many
// UTF-16 code units (two bytes each, so lone surrogates and control characters come too).
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "FuzzCheck.h"
#include "settings/IniDocument.h"

namespace tovix {
namespace {

class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return pos_ >= size_; }
    std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    QByteArray bytes(std::size_t count) {
        count = std::min(count, size_ - std::min(pos_, size_));
        QByteArray out(reinterpret_cast<const char*>(data_ + pos_), static_cast<qsizetype>(count));
        pos_ += count;
        return out;
    }
    QString text() {
        const std::size_t length = byte();
        QString out;
        for (std::size_t i = 0; i < length && !empty(); ++i) {
            const char16_t unit = static_cast<char16_t>(byte() | (byte() << 8));
            out.append(QChar(unit));
        }
        return out;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// Parsed again, the written file must need nothing left out and must come
// out the same.
void checkWritten(const IniDocument& document) {
    const QByteArray written = document.serialize();
    REQUIRE(written.size() <= IniDocument::kMaxFileBytes);
    for (const QByteArray& line : written.split('\n')) {
        REQUIRE(line.size() <= IniDocument::kMaxLineBytes + 1);  // a CR before the LF
    }
    std::vector<IniDocument::Problem> problems;
    const IniDocument again = IniDocument::Parse(written, problems);
    REQUIRE(problems.empty());
    REQUIRE(again.entries() == document.entries());
    REQUIRE(again.keyCount() == document.keyCount());
    REQUIRE(again.serialize() == written);
}

// The same name with the case of its ASCII letters turned over.
QString otherCase(QString name) {
    for (QChar& c : name) {
        if (c >= u'a' && c <= u'z') {
            c = QChar(c.unicode() - u'a' + u'A');
        } else if (c >= u'A' && c <= u'Z') {
            c = QChar(c.unicode() - u'A' + u'a');
        }
    }
    return name;
}

}  // namespace
}  // namespace tovix

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tovix;
    Input input(data, size);
    const std::size_t fileLength = input.byte() | (input.byte() << 8);
    const QByteArray file = input.bytes(fileLength);

    std::vector<IniDocument::Problem> problems;
    IniDocument document = IniDocument::Parse(file, problems);
    for (const IniDocument::Problem& problem : problems) {
        REQUIRE(problem.line >= 0);
    }
    // Every entry kept reads back under its own names.
    for (const IniDocument::Entry& entry : document.entries()) {
        const QString* value = document.value(entry.section, entry.key);
        REQUIRE(value != nullptr);
    }
    checkWritten(document);

    // The writes, against a model of what each key must hold (by its
    // folded names, with the spelling last used).
    struct Expected {
        QString section;
        QString key;
        std::optional<QString> value;
    };
    std::map<std::pair<QString, QString>, Expected> model;
    for (int writes = 0; !input.empty() && writes < 64; ++writes) {
        const bool remove = input.byte() % 2 == 1;
        const QString section = input.text();
        const QString key = input.text();
        Expected& expected =
            model[std::make_pair(IniDocument::Fold(section), IniDocument::Fold(key))];
        expected.section = section;
        expected.key = key;
        const QString* before = document.value(section, key);
        const std::optional<QString> old = before ? std::optional<QString>(*before) : std::nullopt;
        if (remove) {
            REQUIRE(document.remove(section, key) == old.has_value());
            expected.value = std::nullopt;
            continue;
        }
        const QString value = input.text();
        const IniDocument::SetResult result = document.set(section, key, value);
        const QString* after = document.value(otherCase(section), otherCase(key));
        if (result == IniDocument::SetResult::TooLong) {
            REQUIRE(after ? old && *after == *old : !old);
            expected.value = old;
            continue;
        }
        REQUIRE(after != nullptr && *after == value);
        REQUIRE((result == IniDocument::SetResult::Unchanged) == (old && *old == value));
        expected.value = value;
    }
    for (const auto& entry : model) {
        const Expected& expected = entry.second;
        const QString* stored = document.value(expected.section, expected.key);
        REQUIRE(expected.value ? stored && *stored == *expected.value : stored == nullptr);
    }
    checkWritten(document);
    return 0;
}
