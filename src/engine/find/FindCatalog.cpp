/*
 * Builds a compact index of findable items and ranks them against a typed query. The constructor
 * feeds each entry's texts to the builder, which stores each distinct text or kanji reading as a
 * shared form and records per item which forms it uses. Matching walks an item's slice of those
 * uses, compares each form by letters and then by reading, and keeps the lowest score. The first
 * typed word sets the score; further words only decide whether the item stays in.
 */
#include "engine/find/FindCatalog.h"

#include <algorithm>

namespace tovix {

namespace {

bool HoldsKanji(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return IsKanji(c.unicode()); });
}

}  // namespace

MatchPlace LiteralPlace(const FoldedText& text, const QString& word) {
    qsizetype at = text.text.indexOf(word);
    if (at < 0) {
        return MatchPlace::None;
    }
    if (at == 0) {
        return MatchPlace::Prefix;
    }
    // Searching on from at + 1 also tries overlapping occurrences. A word found first in the
    // middle of another can still rank as WordStart through a later occurrence; only when none
    // qualifies is it Inside.
    for (; at >= 0; at = text.text.indexOf(word, at + 1)) {
        if (text.isWordStart(at)) {
            return MatchPlace::WordStart;
        }
    }
    return MatchPlace::Inside;
}

// Builds the forms of each text once; an item refers to them.
class FindCatalog::Builder {
  public:
    Builder(FindCatalog& catalog, const Readings& readings)
        : catalog_(catalog), readings_(readings) {}

    // A text with kanji gets its written form and, in addition, one form for each known reading
    // that has kana, all with the same secondary flag. This lets the item be found by either
    // spelling.
    void Add(const FindText& text) {
        Use(FormOfText(text.text), text.secondary);
        if (!HoldsKanji(text.text)) {
            return;
        }
        const auto list = readings_.constFind(text.text);
        if (list == readings_.constEnd()) {
            return;
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            if (!(*list)[i].kana.isEmpty()) {
                Use(FormOfReading(text.text, i, (*list)[i]), text.secondary);
            }
        }
    }

  private:
    // The item's use of a form; a form it uses already (the same letters
    // twice) counts once, as a primary text if either is.
    void Use(std::uint32_t form, bool secondary) {
        std::vector<std::uint32_t>& uses = catalog_.uses_;
        const QString& letters = catalog_.forms_[form].folded.text;
        // The current item's uses begin at the last entry of firstUse_, which the constructor
        // pushes before adding the item's texts. Without that order the search for duplicates
        // would run into the previous item's uses.
        for (std::size_t u = catalog_.firstUse_.back(); u < uses.size(); ++u) {
            if (catalog_.forms_[uses[u] & ~kSecondary].folded.text == letters) {
                // Clearing the bit promotes the earlier use to primary; a secondary duplicate
                // never demotes a primary one.
                if (!secondary) {
                    uses[u] &= ~kSecondary;
                }
                return;
            }
        }
        uses.push_back(secondary ? (form | kSecondary) : form);
    }

    std::uint32_t FormOfText(const QString& text) {
        const auto known = byText_.constFind(text);
        if (known != byText_.constEnd()) {
            return *known;
        }
        const std::uint32_t form = NewForm(FoldWithWordStarts(text));
        byText_.insert(text, form);
        return form;
    }

    std::uint32_t FormOfReading(const QString& text, std::size_t which,
                                const TextReading& reading) {
        // The index of the reading is part of the key because one text can have several readings,
        // each needing its own form. The separator keeps the index apart from a text that begins
        // with digits.
        const QString key = QString::number(which) + u'\x01' + text;
        const auto known = byReading_.constFind(key);
        if (known != byReading_.constEnd()) {
            return *known;
        }
        FoldedText folded = FoldWithWordStarts(reading.kana);
        // Adds the reading's own word starts to those found by folding. Position 0 is left out
        // because a match there already counts as Prefix, and positions at or past the end of the
        // folded text are dropped.
        for (const std::uint16_t start : reading.wordStarts) {
            if (start > 0 && start < folded.text.size()) {
                folded.wordStarts.push_back(start);
            }
        }
        // std::unique removes only neighbouring duplicates, so the merged starts must be sorted
        // first: 3, 7 with 5, 3 appended becomes 3, 5, 7.
        std::sort(folded.wordStarts.begin(), folded.wordStarts.end());
        folded.wordStarts.erase(std::unique(folded.wordStarts.begin(), folded.wordStarts.end()),
                                folded.wordStarts.end());
        const std::uint32_t form = NewForm(std::move(folded));
        byReading_.insert(key, form);
        return form;
    }

    std::uint32_t NewForm(FoldedText folded) {
        Form form;
        // The reading is derived before folded is moved into the form below. Forms without kana
        // keep an empty reading, which PlaceOf uses to skip the reading comparison.
        if (HoldsKana(folded.text)) {
            form.reading = ReadingOf(folded);
            form.reading.units.shrink_to_fit();
            form.reading.wordStarts.shrink_to_fit();
        }
        form.folded = std::move(folded);
        form.folded.wordStarts.shrink_to_fit();
        catalog_.forms_.push_back(std::move(form));
        // The index must stay below the top bit, which uses_ reserves for kSecondary.
        return static_cast<std::uint32_t>(catalog_.forms_.size() - 1);
    }

    FindCatalog& catalog_;
    const Readings& readings_;
    QHash<QString, std::uint32_t> byText_;
    QHash<QString, std::uint32_t> byReading_;
};

FindCatalog::FindCatalog(std::vector<FindEntry> entries, const Readings& readings) {
    items_.reserve(entries.size());
    firstUse_.reserve(entries.size() + 1);
    Builder builder(*this, readings);
    for (FindEntry& entry : entries) {
        // Marks where this item's uses begin, even if it turns out to have none. Items with 2, 0
        // and 3 uses yield 0, 2, 2 and the closing 5, so item i always spans firstUse_[i] up to
        // firstUse_[i + 1].
        firstUse_.push_back(static_cast<std::uint32_t>(uses_.size()));
        for (const FindText& text : entry.texts) {
            if (!text.text.isEmpty()) {
                builder.Add(text);
            }
        }
        items_.push_back(std::move(entry.item));
    }
    firstUse_.push_back(static_cast<std::uint32_t>(uses_.size()));
    forms_.shrink_to_fit();
    uses_.shrink_to_fit();
}

MatchPlace FindCatalog::PlaceOf(std::uint32_t form, const FindQuery::Word& word,
                                std::vector<std::uint8_t>* places) const {
    // The cache belongs to one query word: places must be a separate vector for each word, with
    // one element per form. A null pointer means no caching, as when Match tests a single item.
    if (places && (*places)[form] != kUnknownPlace) {
        return static_cast<MatchPlace>((*places)[form]);
    }
    const Form& shape = forms_[form];
    MatchPlace place = LiteralPlace(shape.folded, word.folded);
    // A literal Prefix cannot be improved, so the reading is consulted only for lesser places.
    // Taking the minimum relies on better places having lower values and None the highest.
    if (place != MatchPlace::Prefix && word.latin && !shape.reading.isEmpty()) {
        place = std::min(place, MatchReading(shape.reading, *word.latin));
    }
    if (places) {
        (*places)[form] = static_cast<std::uint8_t>(place);
    }
    return place;
}

std::optional<FindMatch> FindCatalog::BestMatch(std::size_t i, const FindQuery::Word& word,
                                                std::vector<std::uint8_t>* places) const {
    std::optional<FindMatch> best;
    for (std::uint32_t u = firstUse_[i]; u < firstUse_[i + 1]; ++u) {
        const MatchPlace place = PlaceOf(uses_[u] & ~kSecondary, word, places);
        if (place == MatchPlace::None) {
            continue;
        }
        const FindMatch match = MatchOf(place, (uses_[u] & kSecondary) != 0);
        // The place outweighs the secondary flag: a place of value 1 scores 2 in a primary text
        // and 3 in a secondary one, both ahead of the next place's 4. A score of 0 cannot be
        // beaten, which ends the loop early.
        if (!best || match < *best) {
            best = match;
            if (match == 0) {
                break;
            }
        }
    }
    return best;
}

std::optional<FindMatch> FindCatalog::Match(std::size_t i, const FindQuery& query) const {
    if (query.isEmpty() || i >= items_.size()) {
        return std::nullopt;
    }
    const std::optional<FindMatch> first = BestMatch(i, query.words.front(), nullptr);
    if (!first) {
        return std::nullopt;
    }
    // The remaining words may match in different texts of the item, and their scores are
    // discarded.
    for (std::size_t w = 1; w < query.words.size(); ++w) {
        if (!BestMatch(i, query.words[w], nullptr)) {
            return std::nullopt;
        }
    }
    return first;
}

void FindCatalog::MatchEach(const FindQuery& query,
                            const std::function<void(std::size_t, FindMatch)>& found) const {
    if (query.isEmpty()) {
        return;
    }
    // One byte per form and word. The table is local to the call, so the const catalog itself
    // stays unchanged while it is searched.
    std::vector<std::vector<std::uint8_t>> places(
        query.words.size(), std::vector<std::uint8_t>(forms_.size(), kUnknownPlace));
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const std::optional<FindMatch> first = BestMatch(i, query.words.front(), &places[0]);
        if (!first) {
            continue;
        }
        bool all = true;
        for (std::size_t w = 1; w < query.words.size() && all; ++w) {
            all = BestMatch(i, query.words[w], &places[w]).has_value();
        }
        if (all) {
            found(i, *first);
        }
    }
}

}  // namespace tovix
