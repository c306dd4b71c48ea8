#include "engine/find/FindFolding.h"

#include <algorithm>

namespace tovix {

namespace {

// The combining accents of Latin letters (U+0300 to U+036F). The voicing
// marks of kana (U+3099, U+309A) are not among them.
bool IsLatinAccent(char16_t c) {
    return c >= 0x0300 && c <= 0x036F;
}

char16_t FoldChar(char16_t c) {
    // Katakana ァ (U+30A1) to ヶ (U+30F6) and the iteration marks ヽヾ lie
    // 0x60 above their hiragana.
    if ((c >= 0x30A1 && c <= 0x30F6) || c == 0x30FD || c == 0x30FE) {
        return static_cast<char16_t>(c - 0x60);
    }
    if (c < 0x80) {
        return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 0x20) : c;
    }
    return QChar(c).toCaseFolded().unicode();
}

// What decides where a word begins.
enum class CharClass { Separator, Latin, Hiragana, Katakana, Kanji, Other };

CharClass ClassOf(QChar c) {
    const char16_t u = c.unicode();
    if (IsFoldedKana(u)) {
        return CharClass::Hiragana;
    }
    if (IsFoldedKana(FoldChar(u))) {
        return CharClass::Katakana;
    }
    if (IsKanji(u)) {
        return CharClass::Kanji;
    }
    if (c.isLetterOrNumber()) {
        return CharClass::Latin;
    }
    if (c.isSpace() || c.isPunct() || c.isSymbol()) {
        return CharClass::Separator;
    }
    return CharClass::Other;
}

bool BeginsWord(QChar before, CharClass beforeClass, QChar here, CharClass hereClass) {
    if (hereClass == CharClass::Separator) {
        return false;
    }
    if (beforeClass == CharClass::Separator) {
        return true;
    }
    if (beforeClass == CharClass::Latin && hereClass == CharClass::Latin) {
        return before.isLower() && here.isUpper();
    }
    // Okurigana belong to the kanji before them.
    if (beforeClass == CharClass::Kanji && hereClass == CharClass::Hiragana) {
        return false;
    }
    return beforeClass != hereClass;
}

QString Decomposed(QStringView text) {
    QString composed =
        text.left(kFoldedLength * 2).toString().normalized(QString::NormalizationForm_KD);
    composed.removeIf([](QChar c) { return IsLatinAccent(c.unicode()); });
    return composed.normalized(QString::NormalizationForm_C);
}

// Plain ASCII without upper-case letters folds to itself.
bool FoldsToItself(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x80 && !(c.unicode() >= u'A' && c.unicode() <= u'Z');
    });
}

}  // namespace

bool IsFoldedKana(char16_t c) {
    return (c >= 0x3041 && c <= 0x3096) || c == 0x309D || c == 0x309E || c == 0x30FC;
}

bool IsKanji(char16_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0xF900 && c <= 0xFAFF) || c == 0x3005;
}

QString FoldForFind(const QString& text) {
    if (text.size() <= kFoldedLength && FoldsToItself(text)) {
        return text;
    }
    QString folded = Decomposed(text);
    folded.truncate(kFoldedLength);
    for (qsizetype i = 0; i < folded.size(); ++i) {
        if (const char16_t c = FoldChar(folded.at(i).unicode()); c != folded.at(i).unicode()) {
            folded[i] = QChar(c);
        }
    }
    return folded;
}

FoldedText FoldWithWordStarts(const QString& text) {
    FoldedText result;
    result.text = text.size() <= kFoldedLength && FoldsToItself(text) ? text : Decomposed(text);
    result.text.truncate(kFoldedLength);
    QChar before;
    CharClass beforeClass = CharClass::Separator;
    for (qsizetype i = 0; i < result.text.size(); ++i) {
        const QChar here = result.text.at(i);
        // The long-vowel mark belongs to the kana before it.
        const CharClass hereClass = here == u'ー' && i > 0 ? beforeClass : ClassOf(here);
        if (i > 0 && BeginsWord(before, beforeClass, here, hereClass)) {
            result.wordStarts.push_back(static_cast<std::uint16_t>(i));
        }
        before = here;
        beforeClass = hereClass;
        // Written only where it changes, so a text that folds to itself stays
        // shared.
        if (const char16_t folded = FoldChar(here.unicode()); folded != here.unicode()) {
            result.text[i] = QChar(folded);
        }
    }
    return result;
}

bool FoldedText::isWordStart(qsizetype place) const {
    return place == 0 || std::binary_search(wordStarts.begin(), wordStarts.end(),
                                            static_cast<std::uint16_t>(place));
}

}  // namespace tovix
