#pragma once

#include <QHash>
#include <QString>
#include <cstdint>
#include <optional>

namespace tovix {

class SettingsStore;

// The registered command words of the store's 200 slots, looked up by the
// word: the slots are read once per state of the store (see
// SettingsStore::revision), not at every resolution. Holds nothing the
// store does not: every answer is the one a scan of the slots would give.
class RegisteredWords {
  public:
    explicit RegisteredWords(SettingsStore& store) : store_(store) {}

    // The first slot whose stored command word is word, both compared in
    // their width-folded forms (FoldedWidth: "ＡＢＣ" is "ABC"; the letter
    // case counts), or 0 when none is. A slot without a word has the empty
    // one.
    int FirstSlotOf(const QString& word);

  private:
    SettingsStore& store_;
    std::optional<std::uint64_t> revision_;  // of the store when slots_ was read
    QHash<QString, int> slots_;              // by the stored word's width-folded form
};

}  // namespace tovix
