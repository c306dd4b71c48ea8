#include "engine/find/KanaReading.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <bit>

namespace tovix {

namespace {

// One kana unit: its kana (one or two folded characters) and its
// spellings, the Hepburn one first.
struct KanaUnit {
    const char16_t* kana;
    std::array<const char*, 5> spellings;
};

// clang-format off
const KanaUnit kUnits[] = {
    {u"あ", {"a"}}, {u"い", {"i"}}, {u"う", {"u", "wu"}}, {u"え", {"e"}}, {u"お", {"o"}},
    {u"か", {"ka", "ca"}}, {u"き", {"ki"}}, {u"く", {"ku", "cu", "qu"}}, {u"け", {"ke"}},
    {u"こ", {"ko", "co"}},
    {u"が", {"ga"}}, {u"ぎ", {"gi"}}, {u"ぐ", {"gu"}}, {u"げ", {"ge"}}, {u"ご", {"go"}},
    {u"さ", {"sa"}}, {u"し", {"shi", "si", "ci"}}, {u"す", {"su"}}, {u"せ", {"se", "ce"}},
    {u"そ", {"so"}},
    {u"ざ", {"za"}}, {u"じ", {"ji", "zi"}}, {u"ず", {"zu"}}, {u"ぜ", {"ze"}}, {u"ぞ", {"zo"}},
    {u"た", {"ta"}}, {u"ち", {"chi", "ti"}}, {u"つ", {"tsu", "tu"}}, {u"て", {"te"}},
    {u"と", {"to"}},
    {u"だ", {"da"}}, {u"ぢ", {"ji", "di", "zi"}}, {u"づ", {"zu", "du", "dzu"}}, {u"で", {"de"}},
    {u"ど", {"do"}},
    {u"な", {"na"}}, {u"に", {"ni"}}, {u"ぬ", {"nu"}}, {u"ね", {"ne"}}, {u"の", {"no"}},
    {u"は", {"ha"}}, {u"ひ", {"hi"}}, {u"ふ", {"fu", "hu"}}, {u"へ", {"he"}}, {u"ほ", {"ho"}},
    {u"ば", {"ba"}}, {u"び", {"bi"}}, {u"ぶ", {"bu"}}, {u"べ", {"be"}}, {u"ぼ", {"bo"}},
    {u"ぱ", {"pa"}}, {u"ぴ", {"pi"}}, {u"ぷ", {"pu"}}, {u"ぺ", {"pe"}}, {u"ぽ", {"po"}},
    {u"ま", {"ma"}}, {u"み", {"mi"}}, {u"む", {"mu"}}, {u"め", {"me"}}, {u"も", {"mo"}},
    {u"や", {"ya"}}, {u"ゆ", {"yu"}}, {u"よ", {"yo"}},
    {u"ら", {"ra"}}, {u"り", {"ri"}}, {u"る", {"ru"}}, {u"れ", {"re"}}, {u"ろ", {"ro"}},
    {u"わ", {"wa"}}, {u"ゐ", {"wi", "i"}}, {u"ゑ", {"we", "e"}}, {u"を", {"wo", "o"}},
    {u"ん", {"n", "nn", "n'", "m"}},
    {u"ゔ", {"vu"}},
    {u"ぁ", {"xa", "la"}}, {u"ぃ", {"xi", "li"}}, {u"ぅ", {"xu", "lu"}}, {u"ぇ", {"xe", "le"}},
    {u"ぉ", {"xo", "lo"}}, {u"ゃ", {"xya", "lya"}}, {u"ゅ", {"xyu", "lyu"}},
    {u"ょ", {"xyo", "lyo"}}, {u"ゎ", {"xwa", "lwa"}}, {u"ゕ", {"xka", "lka"}},
    {u"ゖ", {"xke", "lke"}},
    // A kana with the small kana after it.
    {u"きゃ", {"kya"}}, {u"きゅ", {"kyu"}}, {u"きょ", {"kyo"}}, {u"きぇ", {"kye"}},
    {u"ぎゃ", {"gya"}}, {u"ぎゅ", {"gyu"}}, {u"ぎょ", {"gyo"}},
    {u"しゃ", {"sha", "sya"}}, {u"しゅ", {"shu", "syu"}}, {u"しょ", {"sho", "syo"}},
    {u"しぇ", {"she", "sye"}},
    {u"じゃ", {"ja", "zya", "jya"}}, {u"じゅ", {"ju", "zyu", "jyu"}},
    {u"じょ", {"jo", "zyo", "jyo"}}, {u"じぇ", {"je", "zye", "jye"}},
    {u"ちゃ", {"cha", "tya", "cya"}}, {u"ちゅ", {"chu", "tyu", "cyu"}},
    {u"ちょ", {"cho", "tyo", "cyo"}}, {u"ちぇ", {"che", "tye", "cye"}},
    {u"ぢゃ", {"ja", "dya"}}, {u"ぢゅ", {"ju", "dyu"}}, {u"ぢょ", {"jo", "dyo"}},
    {u"にゃ", {"nya"}}, {u"にゅ", {"nyu"}}, {u"にょ", {"nyo"}},
    {u"ひゃ", {"hya"}}, {u"ひゅ", {"hyu"}}, {u"ひょ", {"hyo"}},
    {u"びゃ", {"bya"}}, {u"びゅ", {"byu"}}, {u"びょ", {"byo"}},
    {u"ぴゃ", {"pya"}}, {u"ぴゅ", {"pyu"}}, {u"ぴょ", {"pyo"}},
    {u"みゃ", {"mya"}}, {u"みゅ", {"myu"}}, {u"みょ", {"myo"}},
    {u"りゃ", {"rya"}}, {u"りゅ", {"ryu"}}, {u"りょ", {"ryo"}},
    {u"てぃ", {"ti", "thi"}}, {u"てゅ", {"tyu", "thu"}}, {u"でぃ", {"di", "dhi"}},
    {u"でゅ", {"dyu", "dhu"}}, {u"とぅ", {"tu", "twu"}}, {u"どぅ", {"du", "dwu"}},
    {u"ふぁ", {"fa"}}, {u"ふぃ", {"fi"}}, {u"ふぇ", {"fe"}}, {u"ふぉ", {"fo"}},
    {u"ふゅ", {"fyu"}},
    {u"うぃ", {"wi"}}, {u"うぇ", {"we"}}, {u"うぉ", {"wo"}}, {u"いぇ", {"ye"}},
    {u"ゔぁ", {"va"}}, {u"ゔぃ", {"vi"}}, {u"ゔぇ", {"ve"}}, {u"ゔぉ", {"vo"}},
    {u"ゔゅ", {"vyu"}},
    {u"つぁ", {"tsa"}}, {u"つぃ", {"tsi"}}, {u"つぇ", {"tse"}}, {u"つぉ", {"tso"}},
    {u"くぁ", {"kwa", "qa"}}, {u"くぃ", {"kwi", "qi"}}, {u"くぇ", {"kwe", "qe"}},
    {u"くぉ", {"kwo", "qo"}}, {u"ぐぁ", {"gwa"}},
    {u"すぃ", {"si", "swi"}}, {u"ずぃ", {"zi", "zwi"}},
};
// clang-format on

// The codes of the units of a reading. Below 0x80: an ASCII character
// typed as itself. 0x80 + c: an ASCII mark c between words, typed as
// itself or as nothing; kSkip: any other mark between words, typed as
// nothing. From kUnitBase: a kana unit of the table.
constexpr std::uint16_t kSkip = 0x80;
constexpr std::uint16_t kUnitBase = 0x100;
constexpr std::uint16_t kSmallTsu = 0xFFE0;
constexpr std::uint16_t kOptionalU = 0xFFE1;  // "う" after an o or u sound
constexpr std::uint16_t kOptionalO = 0xFFE2;  // "お" after an o sound
constexpr std::uint16_t kLongVowel = 0xFFF0;  // + the vowel's index in kVowels, or 5 for none
constexpr std::uint16_t kWall = 0xFFFF;
constexpr char kVowels[] = "aiueo";

// At most this many spellings; the small tsu has the most.
constexpr std::size_t kMaxSpellings = 12;
struct Spellings {
    std::array<std::string_view, kMaxSpellings> list{};
    std::size_t count = 0;
    void add(std::string_view s) {
        if (count < kMaxSpellings &&
            std::find(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(count), s) ==
                list.begin() + static_cast<std::ptrdiff_t>(count)) {
            list[count++] = s;
        }
    }
    auto begin() const { return list.begin(); }
    auto end() const { return list.begin() + static_cast<std::ptrdiff_t>(count); }
};

// The ASCII characters, each a one-letter text of the literal units.
struct AsciiLetters {
    std::array<char, 128> letters{};
    constexpr AsciiLetters() {
        for (std::size_t c = 0; c < letters.size(); ++c) {
            letters[c] = static_cast<char>(c);
        }
    }
};
constexpr AsciiLetters kAscii;

std::string_view AsciiText(std::uint16_t c) {
    return std::string_view(&kAscii.letters[c & 0x7F], 1);
}

struct UnitTable {
    QHash<QString, std::uint16_t> byKana;
    // Every spelling of each unit: its own, and for a kana with a small
    // kana after it, each spelling of the two typed one after the other
    // ("しゃ": sha sya, then shixya silya ...).
    std::vector<std::vector<std::string>> spellings;

    UnitTable() {
        spellings.resize(std::size(kUnits));
        for (std::size_t i = 0; i < std::size(kUnits); ++i) {
            byKana.insert(QString::fromUtf16(kUnits[i].kana),
                          static_cast<std::uint16_t>(kUnitBase + i));
            for (const char* spelling : kUnits[i].spellings) {
                if (spelling) {
                    spellings[i].emplace_back(spelling);
                }
            }
        }
        for (std::size_t i = 0; i < std::size(kUnits); ++i) {
            const QString kana = QString::fromUtf16(kUnits[i].kana);
            if (kana.size() != 2) {
                continue;
            }
            const auto first = byKana.constFind(kana.left(1));
            const auto second = byKana.constFind(kana.right(1));
            if (first == byKana.constEnd() || second == byKana.constEnd()) {
                continue;
            }
            for (const std::string& a : spellings[*first - kUnitBase]) {
                for (const std::string& b : spellings[*second - kUnitBase]) {
                    spellings[i].push_back(a + b);
                }
            }
        }
    }
};

const UnitTable& Table() {
    static const UnitTable table;
    return table;
}

bool IsTableUnit(std::uint16_t code) {
    return code >= kUnitBase && code < kUnitBase + std::size(kUnits);
}

const KanaUnit& UnitOf(std::uint16_t code) {
    return kUnits[code - kUnitBase];
}

// The vowel a unit ends on: its index in kVowels, or -1 (ん, a letter).
int VowelOf(std::uint16_t code) {
    if (IsTableUnit(code)) {
        const std::string_view first = UnitOf(code).spellings[0];
        const char* found = std::char_traits<char>::find(kVowels, 5, first.back());
        return found ? static_cast<int>(found - kVowels) : -1;
    }
    if (code == kOptionalU) {
        return 2;
    }
    if (code == kOptionalO) {
        return 4;
    }
    if (code >= kLongVowel && code < kLongVowel + 5) {
        return code - kLongVowel;
    }
    return -1;
}

bool IsConsonant(char c) {
    return c >= 'a' && c <= 'z' && !std::char_traits<char>::find(kVowels, 5, c);
}

void AddSpellings(std::uint16_t code, std::uint16_t next, Spellings& out) {
    if (code < 0x80) {
        out.add(AsciiText(code));
    } else if (code < kUnitBase) {
        out.add(std::string_view());
        if (code > kSkip) {
            out.add(AsciiText(static_cast<std::uint16_t>(code - kSkip)));
        }
    } else if (IsTableUnit(code)) {
        for (const std::string& spelling : Table().spellings[code - kUnitBase]) {
            out.add(spelling);
        }
    } else if (code == kSmallTsu) {
        // The first consonant of what follows, doubled by typing it twice.
        Spellings following;
        if (next != kWall && next != kSmallTsu) {
            AddSpellings(next, kWall, following);
        }
        for (std::string_view s : following) {
            if (!s.empty() && IsConsonant(s.front())) {
                out.add(s.substr(0, 1));
            }
        }
        for (std::string_view s : {"xtsu", "ltsu", "xtu", "ltu"}) {
            out.add(s);
        }
    } else if (code == kOptionalU) {
        out.add("u");
        out.add(std::string_view());
    } else if (code == kOptionalO) {
        out.add("o");
        out.add(std::string_view());
    } else if (code >= kLongVowel && code <= kLongVowel + 5) {
        out.add(std::string_view());
        out.add("-");
        if (code < kLongVowel + 5) {
            out.add(std::string_view(kVowels + (code - kLongVowel), 1));
        }
    }
}

bool CanBeNothing(std::uint16_t code) {
    return (code >= kSkip && code < kUnitBase) || code == kOptionalU || code == kOptionalO ||
           (code >= kLongVowel && code <= kLongVowel + 5);
}

// The unit of the kana at text[i] (one or two characters), or nothing.
std::optional<std::uint16_t> KanaUnitAt(QStringView text, qsizetype i, qsizetype& length) {
    const UnitTable& table = Table();
    if (i + 1 < text.size()) {
        const auto found = table.byKana.constFind(text.mid(i, 2).toString());
        if (found != table.byKana.constEnd()) {
            length = 2;
            return *found;
        }
    }
    const auto found = table.byKana.constFind(text.mid(i, 1).toString());
    if (found != table.byKana.constEnd()) {
        length = 1;
        return *found;
    }
    return std::nullopt;
}

// Whether the kana at text[i] begins a unit of two ("うぃ").
bool StartsPair(QStringView text, qsizetype i) {
    qsizetype length = 0;
    return KanaUnitAt(text, i, length) && length == 2;
}

using Positions = std::uint64_t;
constexpr std::size_t kLongestTyped = 63;

// Whether the typed word matches from unit `start` on.
bool MatchesFrom(const std::vector<std::uint16_t>& units, std::size_t start,
                 std::string_view typed) {
    const std::size_t length = typed.size();
    Positions reached = 1;  // position 0 of the typed word
    for (std::size_t i = start; i < units.size() && reached != 0; ++i) {
        Spellings spellings;
        AddSpellings(units[i], i + 1 < units.size() ? units[i + 1] : kWall, spellings);
        Positions next = 0;
        for (Positions rest = reached; rest != 0; rest &= rest - 1) {
            const std::size_t at = static_cast<std::size_t>(std::countr_zero(rest));
            const std::string_view left = typed.substr(at);
            for (std::string_view s : spellings) {
                if (left.size() <= s.size()) {
                    if (!left.empty() && s.substr(0, left.size()) == left) {
                        return true;  // the typed word ends inside this unit
                    }
                    if (left.size() == s.size() && s == left) {
                        return true;
                    }
                } else if (left.substr(0, s.size()) == s) {
                    next |= Positions{1} << (at + s.size());
                }
            }
        }
        if (next & (Positions{1} << length)) {
            return true;
        }
        reached = next;
    }
    return false;
}

}  // namespace

bool HoldsKana(QStringView folded) {
    return std::any_of(folded.begin(), folded.end(),
                       [](QChar c) { return IsFoldedKana(c.unicode()); });
}

Reading ReadingOf(const FoldedText& folded) {
    Reading reading;
    const QString& text = folded.text;
    reading.units.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size();) {
        const char16_t c = text[i].unicode();
        if (folded.isWordStart(i) && i > 0 && !reading.units.empty()) {
            reading.wordStarts.push_back(static_cast<std::uint16_t>(reading.units.size()));
        }
        const std::uint16_t before = reading.units.empty() ? kWall : reading.units.back();
        qsizetype length = 1;
        std::uint16_t code = kWall;
        if (c == u'っ') {
            code = kSmallTsu;
        } else if (c == u'ー') {
            const int vowel = VowelOf(before);
            code = static_cast<std::uint16_t>(kLongVowel + (vowel >= 0 ? vowel : 5));
        } else if ((c == u'ゝ' || c == u'ゞ') && IsTableUnit(before)) {
            code = before;
        } else if (c == u'う' && (VowelOf(before) == 2 || VowelOf(before) == 4) &&
                   !StartsPair(text, i)) {
            code = kOptionalU;
        } else if (c == u'お' && VowelOf(before) == 4 && !StartsPair(text, i)) {
            code = kOptionalO;
        } else if (const std::optional<std::uint16_t> unit = KanaUnitAt(text, i, length)) {
            code = *unit;
        } else if (c < 0x80 && QChar(c).isLetterOrNumber()) {
            code = c;
        } else if (c < 0x80 && c > 0x20) {
            code = static_cast<std::uint16_t>(kSkip + c);
        } else if (QChar(c).isSpace() || QChar(c).isPunct() || QChar(c).isSymbol()) {
            code = kSkip;
        }
        reading.units.push_back(code);
        i += length;
    }
    // Word starts that fell on the same unit twice are listed once.
    reading.wordStarts.erase(std::unique(reading.wordStarts.begin(), reading.wordStarts.end()),
                             reading.wordStarts.end());
    return reading;
}

std::optional<std::string> TypedLatin(QStringView foldedWord) {
    std::string latin;
    bool letter = false;
    QString kana;
    const auto spellKana = [&] {
        if (!kana.isEmpty()) {
            latin += HepburnOf(ReadingOf(FoldedText{kana, {}}));
            kana.clear();
        }
    };
    for (const QChar ch : foldedWord) {
        const char16_t c = ch.unicode();
        if (IsFoldedKana(c)) {
            kana.append(ch);
            continue;
        }
        spellKana();
        if ((c >= u'a' && c <= u'z')) {
            letter = true;
            latin.push_back(static_cast<char>(c));
        } else if ((c >= u'0' && c <= u'9') || c == u'-' || c == u'\'') {
            latin.push_back(static_cast<char>(c));
        } else {
            return std::nullopt;
        }
    }
    spellKana();
    if (!letter || latin.size() > kLongestTyped) {
        return std::nullopt;
    }
    return latin;
}

MatchPlace MatchReading(const Reading& reading, std::string_view typed) {
    if (typed.empty() || typed.size() > kLongestTyped) {
        return MatchPlace::None;
    }
    MatchPlace best = MatchPlace::None;
    std::size_t nextWordStart = 0;
    const std::vector<std::uint16_t>& units = reading.units;
    std::size_t firstTypable = 0;
    while (firstTypable < units.size() && CanBeNothing(units[firstTypable])) {
        ++firstTypable;
    }
    for (std::size_t start = 0; start < units.size(); ++start) {
        const std::uint16_t code = units[start];
        if (code == kWall || CanBeNothing(code)) {
            continue;
        }
        while (nextWordStart < reading.wordStarts.size() &&
               reading.wordStarts[nextWordStart] < start) {
            ++nextWordStart;
        }
        // The first unit that can be typed at all is the beginning.
        const bool atBeginning = start == firstTypable;
        const bool atWord =
            nextWordStart < reading.wordStarts.size() && reading.wordStarts[nextWordStart] == start;
        const MatchPlace place = atBeginning ? MatchPlace::Prefix
                                 : atWord    ? MatchPlace::WordStart
                                             : MatchPlace::Inside;
        if (place >= best) {
            continue;
        }
        // The first letter decides most starts at once.
        Spellings spellings;
        AddSpellings(code, start + 1 < units.size() ? units[start + 1] : kWall, spellings);
        const bool firstLetterFits = std::any_of(
            spellings.begin(), spellings.end(),
            [&](std::string_view s) { return !s.empty() && s.front() == typed.front(); });
        if (firstLetterFits && MatchesFrom(units, start, typed)) {
            best = place;
            if (best == MatchPlace::Prefix) {
                break;
            }
        }
    }
    return best;
}

std::string HepburnOf(const Reading& reading) {
    std::string text;
    for (std::size_t i = 0; i < reading.units.size(); ++i) {
        const std::uint16_t code = reading.units[i];
        Spellings spellings;
        AddSpellings(code, i + 1 < reading.units.size() ? reading.units[i + 1] : kWall, spellings);
        if (code >= kLongVowel && code < kLongVowel + 5) {
            text += spellings.list[2];  // the vowel again
        } else if (code == kSmallTsu) {
            text += spellings.list[0];
        } else if (CanBeNothing(code)) {
            if (code > kSkip && code < kUnitBase) {
                text += AsciiText(static_cast<std::uint16_t>(code - kSkip));
            } else if (code == kOptionalU) {
                text += "u";
            } else if (code == kOptionalO) {
                text += "o";
            } else if (code == kSkip) {
                text += " ";
            }
        } else if (spellings.count > 0) {
            text += spellings.list[0];
        }
    }
    return text;
}

}  // namespace tovix
