#pragma once

#include <QHash>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/find/FindFolding.h"
#include "engine/find/FindItem.h"
#include "engine/find/FindQuery.h"
#include "engine/find/KanaReading.h"
#include "platform/TextReadings.h"

namespace tovix {

// How well an item matches a typed text: where its best text matches the
// first typed word (at the beginning, at a word's beginning, inside), a
// primary text before a secondary one at the same place. Lower is better.
using FindMatch = std::uint8_t;
constexpr FindMatch MatchOf(MatchPlace place, bool secondary) {
    return static_cast<FindMatch>(static_cast<int>(place) * 2 + (secondary ? 1 : 0));
}

// Where a folded word matches a folded text by its letters.
MatchPlace LiteralPlace(const FoldedText& text, const QString& word);

// One part of the index: items and the forms their texts are compared in
// (folded, and for kana and kanji their readings). Built whole, then only
// read, so it may be built on any thread and read on another.
class FindCatalog {
  public:
    // Readings of the texts that hold kanji, by the text; a text missing
    // here is found by its letters (and its kana) only.
    using Readings = QHash<QString, TextReadingList>;

    FindCatalog() = default;
    explicit FindCatalog(std::vector<FindEntry> entries, const Readings& readings = {});

    const std::vector<FindItem>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }

    // How well item i matches; nothing when some typed word matches none of
    // its texts, or nothing was typed.
    std::optional<FindMatch> Match(std::size_t i, const FindQuery& query) const;
    // Match for every item, each text compared once however many items
    // share it: `found(i, match)` for each item that matches, in order.
    void MatchEach(const FindQuery& query,
                   const std::function<void(std::size_t, FindMatch)>& found) const;

  private:
    // A text in the forms it is compared in. Texts that come more than once
    // (a keyword many applications share, a generic name) are kept once.
    struct Form {
        FoldedText folded;
        Reading reading;  // of its kana, or of the reading of its kanji
    };
    // An item's use of a form: its index, the top bit set for a secondary
    // text.
    static constexpr std::uint32_t kSecondary = 0x80000000u;
    class Builder;
    // Where a word matches each form, worked out once per form:
    // kUnknownPlace until it is.
    static constexpr std::uint8_t kUnknownPlace = 0xFF;
    MatchPlace PlaceOf(std::uint32_t form, const FindQuery::Word& word,
                       std::vector<std::uint8_t>* places) const;
    std::optional<FindMatch> BestMatch(std::size_t i, const FindQuery::Word& word,
                                       std::vector<std::uint8_t>* places) const;

    std::vector<FindItem> items_;
    std::vector<Form> forms_;
    std::vector<std::uint32_t> uses_;      // per item, the forms it is found by
    std::vector<std::uint32_t> firstUse_;  // per item, and one past the last
};

}  // namespace tovix
