#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace tovix {

// One way a Japanese text is read aloud: its kanji given in kana, so that
// a name like "端末" is found by "tanmatsu" and "たんま".
struct TextReading {
    // The whole text in kana (katakana or hiragana) and the characters that
    // have no reading (Latin letters, digits, marks) as they are; empty when
    // no reading was found.
    QString kana;
    // Where in `kana` each word after the first begins (ascending, > 0).
    std::vector<std::uint16_t> wordStarts;
    friend bool operator==(const TextReading&, const TextReading&) = default;
};

// The ways one text may be read, the likeliest first (a name without
// context can be read more than one way: 表計算 ヒョウケイサン or
// オモテケイサン); empty when it could not be read.
using TextReadingList = std::vector<TextReading>;

// Finds readings of texts. An optional part of the desktop: where the
// program that reads them is not installed every answer is empty and the
// texts are found by their own letters only.
class TextReadings {
  public:
    virtual ~TextReadings() = default;

    // Whether readings can be found at all here.
    virtual bool available() const = 0;
    // The readings of each text, in their order; none for a text that
    // could not be read. Blocks until the reader has answered or a few
    // seconds have passed (then every text not read has none). May be
    // called from a thread other than the user interface's, one call at a
    // time.
    virtual std::vector<TextReadingList> Read(const QStringList& texts) = 0;
};

}  // namespace tovix
