#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

namespace tovix {

// The one form in which typed words and the names they are looked for in
// are compared. Folding, in this order:
//   - compatibility forms (Unicode NFKD): full-width Latin letters, digits
//     and signs become their ASCII forms ("ＸＴＥＲＭ" -> "XTERM"), the
//     ideographic blank a blank, half-width katakana full-width ones
//     ("ﾃｷｽﾄ" -> "テキスト", "ｶﾞ" -> "ガ");
//   - the accents of Latin letters dropped ("é" -> "e", "ō" -> "o"); the
//     voicing marks of kana stay and are joined again (Unicode NFC);
//   - letter case folded ("XTerm" -> "xterm");
//   - katakana become hiragana ("テキスト" -> "てきすと", "ヴ" -> "ゔ");
//     the long-vowel mark "ー" stays.
// Nothing else changes: kanji, punctuation and blanks are kept as they are.
QString FoldForFind(const QString& text);

// A folded text with the places where its words begin. A word begins at
// the start, after a blank or a punctuation mark ("-", "_", ".", "/", "・",
// brackets ...), where a lower-case letter is followed by an upper-case one
// in the unfolded text ("LibreOffice": "Office"), and where the script
// changes between Latin letters or digits, kana and kanji
// ("Firefoxウェブ": "ウェブ"). Place 0 is always a beginning and is not
// listed.
struct FoldedText {
    QString text;
    std::vector<std::uint16_t> wordStarts;  // ascending, each > 0

    bool isWordStart(qsizetype place) const;
};

// Texts longer than kFoldedLength characters are cut there: a name is
// looked for in its beginning only.
constexpr qsizetype kFoldedLength = 255;
// A text that folds to itself is shared, not copied.
FoldedText FoldWithWordStarts(const QString& text);

// Kana (after folding: hiragana, the long-vowel mark and the small kana).
bool IsFoldedKana(char16_t c);
// CJK ideographs (kanji) and the iteration mark "々".
bool IsKanji(char16_t c);

}  // namespace tovix
