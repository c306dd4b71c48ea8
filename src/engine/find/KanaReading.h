#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/find/FindFolding.h"

namespace tovix {

// How a name written in kana is typed in Latin letters: the name as a row
// of units, each with every spelling it may be typed with, so that a word
// typed without the input method finds it ("tekisuto", "tekisutoedhita"
// and "tekisutoeditaa" all find "テキストエディタ").
//
// The units and their spellings:
//   - a kana, or a kana with the small kana that follows it ("しゃ", "ティ"),
//     spelt the Hepburn way first, then as typed with an input method: "し"
//     shi si ci, "つ" tsu tu, "ち" chi ti, "ふ" fu hu, "じ" ji zi, "しゃ"
//     sha sya, "ちゃ" cha tya cya, "じゃ" ja zya jya, "ティ" thi ti,
//     "ん" n nn n' m, "を" wo o ...;
//   - "っ" as the first letter of what follows ("kitte", "macchi",
//     "matchi") or on its own (xtu ltu xtsu ltsu);
//   - "ー" as nothing, "-" or the vowel it lengthens ("ko-hi-", "kohi",
//     "koohii"); a "う" after an o or u sound and an "お" after an o sound
//     as themselves or as nothing ("toukyou", "tokyo");
//   - a Latin letter or digit as itself; a blank or a mark between words as
//     nothing or (a mark of ASCII) as itself, so that "webuburauza" finds
//     "ウェブ・ブラウザ";
//   - anything else (a kanji with no reading given) as a wall no typed word
//     reaches over.
// The typed word must match from the beginning of one unit on, and may
// end inside the spelling of a unit ("tekis" finds "てきす" and beyond).
struct Reading {
    std::vector<std::uint16_t> units;
    std::vector<std::uint16_t> wordStarts;  // unit indexes > 0, ascending

    bool isEmpty() const { return units.empty(); }
};

// The reading of a folded text (see FindFolding.h): where a word of the
// text begins, so does a word of the reading.
Reading ReadingOf(const FoldedText& folded);

// Whether the folded text holds any kana, so that a reading is worth
// making.
bool HoldsKana(QStringView folded);

// The Latin letters a typed word (folded) stands for: ASCII letters,
// digits, "-" and "'" as they are, kana in their first (Hepburn) spelling
// ("てきsu" -> "tekisu"). Nothing when the word holds anything else, or no
// Latin letter at all (kana alone are compared as kana).
std::optional<std::string> TypedLatin(QStringView foldedWord);

// Where the typed Latin word (lower case) matches the reading first:
// at its beginning, at the beginning of one of its words, or inside one.
enum class MatchPlace : std::uint8_t { Prefix = 0, WordStart = 1, Inside = 2, None = 3 };
MatchPlace MatchReading(const Reading& reading, std::string_view typed);

// The first spelling of every unit, joined: the Hepburn romaji of the
// reading ("てきすとえでぃた" -> "tekisutoedita"). For the tables of the
// tests and for showing.
std::string HepburnOf(const Reading& reading);

}  // namespace tovix
