#pragma once

#include <QHash>
#include <cstddef>
#include <cstdint>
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

  private:
    struct Form {
        FoldedText folded;
        Reading reading;  // of its kana, or of the reading of its kanji
        bool secondary = false;
    };
    void AddForms(const FindText& text, const Readings& readings);
    std::optional<FindMatch> BestMatch(std::size_t i, const FindQuery::Word& word) const;

    std::vector<FindItem> items_;
    std::vector<Form> forms_;
    std::vector<std::uint32_t> firstForm_;  // per item, and one past the last
};

}  // namespace tovix
