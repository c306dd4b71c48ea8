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
    for (; at >= 0; at = text.text.indexOf(word, at + 1)) {
        if (text.isWordStart(at)) {
            return MatchPlace::WordStart;
        }
    }
    return MatchPlace::Inside;
}

FindCatalog::FindCatalog(std::vector<FindEntry> entries, const Readings& readings) {
    items_.reserve(entries.size());
    firstForm_.reserve(entries.size() + 1);
    for (FindEntry& entry : entries) {
        firstForm_.push_back(static_cast<std::uint32_t>(forms_.size()));
        for (const FindText& text : entry.texts) {
            if (!text.text.isEmpty()) {
                AddForms(text, readings);
            }
        }
        items_.push_back(std::move(entry.item));
    }
    firstForm_.push_back(static_cast<std::uint32_t>(forms_.size()));
    forms_.shrink_to_fit();
}

void FindCatalog::AddForms(const FindText& text, const Readings& readings) {
    const std::size_t first = firstForm_.back();
    const auto add = [&](FoldedText folded) {
        for (std::size_t i = first; i < forms_.size(); ++i) {
            if (forms_[i].folded.text == folded.text) {
                // The same text twice: found as the primary one, if either is.
                forms_[i].secondary = forms_[i].secondary && text.secondary;
                return;
            }
        }
        Form form;
        form.secondary = text.secondary;
        if (HoldsKana(folded.text)) {
            form.reading = ReadingOf(folded);
            form.reading.units.shrink_to_fit();
        }
        form.folded = std::move(folded);
        form.folded.wordStarts.shrink_to_fit();
        forms_.push_back(std::move(form));
    };
    add(FoldWithWordStarts(text.text));
    if (!HoldsKanji(text.text)) {
        return;
    }
    const auto list = readings.constFind(text.text);
    if (list == readings.constEnd()) {
        return;
    }
    for (const TextReading& reading : *list) {
        if (reading.kana.isEmpty()) {
            continue;
        }
        FoldedText folded = FoldWithWordStarts(reading.kana);
        for (const std::uint16_t start : reading.wordStarts) {
            if (start > 0 && start < folded.text.size()) {
                folded.wordStarts.push_back(start);
            }
        }
        std::sort(folded.wordStarts.begin(), folded.wordStarts.end());
        folded.wordStarts.erase(std::unique(folded.wordStarts.begin(), folded.wordStarts.end()),
                                folded.wordStarts.end());
        add(std::move(folded));
    }
}

std::optional<FindMatch> FindCatalog::BestMatch(std::size_t i, const FindQuery::Word& word) const {
    std::optional<FindMatch> best;
    for (std::uint32_t f = firstForm_[i]; f < firstForm_[i + 1]; ++f) {
        const Form& form = forms_[f];
        MatchPlace place = LiteralPlace(form.folded, word.folded);
        if (place != MatchPlace::Prefix && word.latin && !form.reading.isEmpty()) {
            place = std::min(place, MatchReading(form.reading, *word.latin));
        }
        if (place == MatchPlace::None) {
            continue;
        }
        const FindMatch match = MatchOf(place, form.secondary);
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
    const std::optional<FindMatch> first = BestMatch(i, query.words.front());
    if (!first) {
        return std::nullopt;
    }
    for (std::size_t w = 1; w < query.words.size(); ++w) {
        if (!BestMatch(i, query.words[w])) {
            return std::nullopt;
        }
    }
    return first;
}

}  // namespace tovix
